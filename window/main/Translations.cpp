/*
 * Picks one language from those the user asks for and installs the translators for it into the
 * running application. Install drives the rest: it lists the files in the program's folder, has
 * ChooseTranslation match them against the wishes, reads them and hands them to Add in the order
 * that decides which one Qt asks first. The object owns what it installed and takes it out again
 * when destroyed.
 */
#include "window/main/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace {

const QString Prefix = QStringLiteral("korvid_");
const QString Suffix = QStringLiteral(".qm");
const QString SourceLanguage = QStringLiteral("en");

// "de-DE" and "de_DE" alike, as the files name them: "de_DE".
QString FileLanguage(QString language) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    return language;
}

// Expects the underscore form that FileLanguage gives: "en_GB" counts as English, "en-GB" would
// not. The underscore in the last test keeps out other codes that merely begin with "en".
bool IsSource(const QString& language) {
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           language == SourceLanguage || language.startsWith(SourceLanguage + QLatin1Char('_'));
}

} // namespace

QString ChooseTranslation(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& asked : uiLanguages) {
        const QString language = FileLanguage(asked);
        if (IsSource(language)) return {};
        // Region first, then the language alone: "de_AT" finds "de".
        QString candidate = language;
        while (!candidate.isEmpty()) {
            if (available.contains(candidate)) return candidate;
            // Drops the last part each time round: "zh_Hant_TW", "zh_Hant", "zh". With no
            // underscore left, or only a leading one, the name becomes empty and ends the loop.
            const qsizetype cut = candidate.lastIndexOf(QLatin1Char('_'));
            candidate = cut > 0 ? candidate.left(cut) : QString();
        }
    }
    return {};
}

QStringList AvailableTranslations(const QString& folder) {
    QStringList languages;
    const QStringList files =
        QDir(folder).entryList({Prefix + QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // For "korvid_pt_BR.qm" this is mid(7, 5), "pt_BR". The asterisk also matches nothing at
        // all, so "korvid_.qm" gets this far and is dropped as empty.
        const QString language =
            file.mid(Prefix.size(), file.size() - Prefix.size() - Suffix.size());
        if (!language.isEmpty() && language != SourceLanguage) languages << language;
    }
    return languages;
}

QString OwnTranslationFolder(const QString& programFolder) {
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/korvid/translations"));
    if (QFileInfo(installed).isDir()) return installed;
    return QDir::cleanPath(programFolder + QStringLiteral("/translations"));
}

TTranslations::TTranslations() = default;

TTranslations::~TTranslations() {
    // An application already gone took its translators with it.
    if (!QCoreApplication::instance()) return;
    for (const std::unique_ptr<QTranslator>& translator : Installed)
        QCoreApplication::removeTranslator(translator.get());
}

std::unique_ptr<QTranslator> TTranslations::Read(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // The file itself, never a shorter name tried in its place.
    if (!translator->load(QDir(folder).filePath(name + Suffix))) return nullptr;
    return translator;
}

// Qt does not take ownership of a translator, so Installed keeps it alive. Null is accepted, which
// lets Install pass on a failed Read unchecked.
void TTranslations::Add(std::unique_ptr<QTranslator> translator) {
    if (translator && QCoreApplication::installTranslator(translator.get()))
        Installed.push_back(std::move(translator));
}

QString TTranslations::Install(const QStringList& uiLanguages, const QString& ownFolder,
                               const QString& qtFolder) {
    const QString language = ChooseTranslation(uiLanguages, AvailableTranslations(ownFolder));
    // Read before anything is installed: if the chosen file does not load, Qt's texts for that
    // language stay out too, and the window does not mix two languages.
    std::unique_ptr<QTranslator> own =
        language.isEmpty() ? nullptr : Read(Prefix + language, ownFolder);
    // The translator installed last is asked first: the program's own
    // texts in the chosen language, then their English plural forms, then
    // Qt's texts.
    if (own) Add(Read(QStringLiteral("qtbase_") + language, qtFolder));
    Add(Read(Prefix + SourceLanguage, ownFolder));
    if (!own) return {};
    Add(std::move(own));
    return language;
}
