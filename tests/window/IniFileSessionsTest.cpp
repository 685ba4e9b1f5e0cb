// A settings file read and saved session after session must settle: the
// same sections, keys and values each time, the same bytes once laid out.
// Cases found by fuzzing the settings reader.

#include "TestFiles.h"
#include "window/settings/IniFile.h"
#include "window/settings/Settings.h"

#include <QTemporaryDir>
#include <QTest>

class TIniFileSessionsTest : public QObject {
    Q_OBJECT

private slots:
    void AnUnclosedSectionLineNeitherMovesKeysNorGrows_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("between sections")
            << QByteArray("[MP3]\nFileDetectionPrecision=100\n[main form\nLeft=10\n[Other]\nx=1\n");
        QTest::newRow("indented, at the end")
            << QByteArray("[MP3]\nFileDetectionPrecision=100\n  \t[main form\r\nLeft=10\r\n");
        QTest::newRow("first line, after a byte-order mark")
            << QByteArray("\xEF\xBB\xBF[main form\n[MP3]\nFileDetectionPrecision=100\n");
    }
    void AnUnclosedSectionLineNeitherMovesKeysNorGrows() {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        QVERIFY(WriteTestFile(path, text));
        QByteArray previous;
        for (int session = 0; session < 3; ++session) {
            TIniFile ini;
            QCOMPARE(ini.Load(path), TIniFile::TLoadResult::Loaded);
            QCOMPARE(ReadDetectionPrecision(ini), 100);
            // The broken line is skipped: no section takes its name, and the
            // keys after it stay in the section above.
            for (const QString& section : ini.Sections())
                QVERIFY2(!section.contains(QLatin1Char('\n')), qPrintable(section));
            QVERIFY(!ini.HasSection(QStringLiteral("main form")));
            if (text.contains("Left=10"))
                QCOMPARE(ini.ReadString(QStringLiteral("MP3"), QStringLiteral("Left")),
                         QStringLiteral("10"));
            QVERIFY(ini.Save(path));
            const QByteArray saved = ReadTestFile(path);
            // The user's text stays, as a comment.
            QVERIFY(saved.contains(";[main form"));
            if (session > 0) QCOMPARE(saved, previous);
            previous = saved;
        }
    }
};

QTEST_GUILESS_MAIN(TIniFileSessionsTest)
#include "IniFileSessionsTest.moc"
