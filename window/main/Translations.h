#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

// The window's texts in the user's language: the program's own translation
// (korvid_<language>.qm) and Qt's (qtbase_<language>.qm, so that the
// standard dialogs' buttons read in the same language), chosen from the
// languages the desktop asks for. QLocale::system().uiLanguages() gives
// those in order, from LANGUAGE, else LC_ALL, LC_MESSAGES or LANG.
//
// English is the language of the source texts. Its own file,
// korvid_en.qm, holds only the plural forms ("%n file(s)" read as "1 file",
// "2 files") and is loaded under every language, beneath the chosen one.

// The translation for `uiLanguages` (as QLocale writes them: "de-DE", "de",
// "ru"): the first language that has one among `available` (the suffixes of
// the files: "de", "ru", "pt_BR"), tried with its region and then without
// it. English, or "C", ends the search with the source texts: a user who
// puts English before German wants English. Empty: the source texts.
QString ChooseTranslation(const QStringList& uiLanguages, const QStringList& available);

// The languages that `folder` holds a translation for: the suffixes of its
// korvid_*.qm files, English (the plural forms) left out.
QStringList AvailableTranslations(const QString& folder);

// Where the program's own translations are for a program in
// `programFolder`: the installed layout's <prefix>/share/korvid/translations
// beside <prefix>/bin, else the build folder's translations/ beside the
// built program.
QString OwnTranslationFolder(const QString& programFolder);

// The translators of one run, installed into the application for as long
// as this lives.
class TTranslations {
public:
    TTranslations();
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Installs the English plural forms from `ownFolder`, then the
    // translation ChooseTranslation picks and Qt's own for the same
    // language from `qtFolder`. Returns the language chosen; empty for the
    // source texts. A file missing or unreadable is left out: the texts it
    // would have given stay English.
    QString Install(const QStringList& uiLanguages, const QString& ownFolder,
                    const QString& qtFolder);

private:
    std::vector<std::unique_ptr<QTranslator>> Installed;
    static std::unique_ptr<QTranslator> Read(const QString& name, const QString& folder);
    void Add(std::unique_ptr<QTranslator> translator);
};
