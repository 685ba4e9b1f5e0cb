// Which translation a start loads: the first language the desktop asks for
// that has one (English before it keeps the source texts), where the
// program finds its files, and what is left English when a file is missing
// or broken.

#include "window/main/Translations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the choice of a language as a plain function over lists, then the search for files in
// temporary folders, and last the effect of an installed TTranslations, read back through texts a
// user would see. Installed translators are shared by the whole application, so the tests that
// install them let their TTranslations go out of scope, and the next test starts in English again.
// The last three tests need the built .qm files in the build folder, and the German one also needs
// Qt's own German texts.
bool Copy(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite, so an old target goes first. A failed removal is ignored,
    // for a missing target is the usual case.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The macro must be a string literal: it is joined to "/" at compile time.
QString Built(const QString& name) {
    return QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR "/") + name;
}

// Builds a new box for each call, so the text comes from the translators installed at that moment.
QString CancelText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

class TTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void TheFirstLanguageWithATranslationWins_data() {
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        const QStringList deRu{"de", "ru"};
        QTest::newRow("language and region") << QStringList{"de-DE", "de"} << deRu << "de";
        QTest::newRow("a region without its own file") << QStringList{"de-AT"} << deRu << "de";
        // The asked order decides, not the available one: pt stands first among the files, yet
        // pt-BR is asked first and matches pt_BR, dash against underscore.
        QTest::newRow("a region with its own file")
            << QStringList{"pt-BR", "pt"} << QStringList{"pt", "pt_BR"} << "pt_BR";
        QTest::newRow("the first that has one") << QStringList{"fr-FR", "fr", "ru"} << deRu << "ru";
        QTest::newRow("in the order asked") << QStringList{"ru", "de"} << deRu << "ru";
        // en-GB ends the search before de is looked at; the empty result means the source texts
        // stay.
        QTest::newRow("English first keeps English")
            << QStringList{"en-GB", "de"} << deRu << QString();
        QTest::newRow("English later does not") << QStringList{"de", "en"} << deRu << "de";
        QTest::newRow("the C locale") << QStringList{"C"} << deRu << QString();
        QTest::newRow("none translated") << QStringList{"fr", "it"} << deRu << QString();
        QTest::newRow("nothing asked") << QStringList{} << deRu << QString();
        // "dev" begins with "de", so a match on leading letters would wrongly load German.
        QTest::newRow("a prefix is no language") << QStringList{"dev"} << deRu << QString();
    }

    void TheFirstLanguageWithATranslationWins() {
        QFETCH(QStringList, asked);
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QCOMPARE(ChooseTranslation(asked, available), chosen);
    }

    void TheFolderSaysWhichLanguagesItHolds() {
        QTemporaryDir folder;
        // Empty files are enough, since the names alone are judged. Left out are korvid_en.qm, the
        // source language, qtbase_ru.qm for its prefix and korvid_ru.ts for its suffix.
        for (const char* name :
             {"korvid_de.qm", "korvid_pt_BR.qm", "korvid_en.qm", "qtbase_ru.qm", "korvid_ru.ts"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(AvailableTranslations(folder.path()), (QStringList{"de", "pt_BR"}));
        QVERIFY(AvailableTranslations(folder.filePath(QStringLiteral("missing"))).isEmpty());
    }

    void TheProgramFindsItsFilesFromItsOwnPlace() {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        // Neither translation folder exists at the first check, so the path beside the program is
        // the fallback. Making the share folder is what changes the answer.
        QVERIFY(QDir().mkpath(bin));
        // The build folder: translations/ beside the program.
        QCOMPARE(OwnTranslationFolder(bin), bin + QStringLiteral("/translations"));
        // Installed: share/korvid/translations beside bin/.
        QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("share/korvid/translations"))));
        QCOMPARE(OwnTranslationFolder(bin),
                 prefix.filePath(QStringLiteral("share/korvid/translations")));
    }

    void EnglishFirstLoadsOnlyThePluralForms() {
        TTranslations translations;
        QCOMPARE(translations.Install({QStringLiteral("en-US"), QStringLiteral("de")},
                                      QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 QString());
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
        // The source text says "item(s)"; "items" for a count of 2 shows that the English plural
        // file was loaded although Install returned an empty name.
        QCOMPARE(QCoreApplication::translate(
                     "TShellOperations", "Move the %n selected item(s) to the trash?", nullptr, 2),
                 QStringLiteral("Move the 2 selected items to the trash?"));
    }

    void ABrokenTranslationLeavesEverythingEnglish() {
        QTemporaryDir folder;
        QVERIFY(Copy(Built(QStringLiteral("korvid_en.qm")), folder.filePath("korvid_en.qm")));
        QFile broken(folder.filePath(QStringLiteral("korvid_de.qm")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The name is right and the contents are not, so the language looks available and the
        // failure comes at loading.
        broken.write("not a translation");
        broken.close();
        {
            TTranslations translations;
            // Qt's real folder is passed, so its German could be loaded; otherwise the check of
            // the Cancel button would prove little.
            QCOMPARE(translations.Install({QStringLiteral("de")}, folder.path(),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                     QString());
            // Not half German: Qt's buttons stay English with the window.
            QCOMPARE(CancelText(), QStringLiteral("Cancel"));
        }
    }

    // The inner block ends the owner's life, so the second CancelText shows that its destructor
    // took the translators out again.
    void TranslatorsGoWithTheirOwner() {
        {
            TTranslations translations;
            QCOMPARE(translations.Install({QStringLiteral("de")},
                                          QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                     QStringLiteral("de"));
            QCOMPARE(CancelText(), QStringLiteral("Abbrechen"));
        }
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
    }
};

// The macro creates the application object, which the button box needs as a widget.
QTEST_MAIN(TTranslationsTest)
#include "TranslationsTest.moc"
