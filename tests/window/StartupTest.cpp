// Start-up, settings and shutdown in a temporary folder: what is read, what
// is written, when storing is switched off, and what comes back. The sizes
// are the design's, for its 8-point font, which these tests use.

#include "TestFiles.h"
#include "WindowFixture.h"
#include "analysis/MPEGAudio.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

namespace {

// Opens and closes the real main window over a settings file in a temporary folder, then compares
// that file with what the window showed. The window reads its settings at the start and writes
// them at close, so a test prepares the file first and reads it back afterwards through a TIniFile
// of its own. The fixture also decides what the settings drive looks like and records the dialogs,
// which lets tests switch storing off and count error reports. The keys listed here are in the
// order in which the form's section must hold them.
const QStringList StoredProps = {
    QStringLiteral("ShellList.Path"),       QStringLiteral("ShellList.ViewStyle"),
    QStringLiteral("bcFileMask.Text"),      QStringLiteral("ShellList.Filter"),
    QStringLiteral("pnTree.Width"),         QStringLiteral("pnInspector.Width"),
    QStringLiteral("ShellList.TagColumns"), QStringLiteral("ShellList.ColumnWidths"),
    QStringLiteral("ShellList.SortColumn"), QStringLiteral("ShellList.SortOrder")};

} // namespace

// Each test builds its own fixture, so no settings pass from one to the next. A restart is played
// by opening a second window on the same fixture.
class TStartupTest : public QObject {
    Q_OBJECT

private slots:
    void NoSettingsFileGivesTheDefaultsAndWritesOneAtClose() {
        TWindowFixture fixture;
        auto window = fixture.Open();
        QVERIFY(window);
        QVERIFY(window->StoringSettings());
        QCOMPARE(window->GetMpegAudio()->FileDetectionPrecision, 2048);
        QVERIFY(!window->GetMpegAudio()->AutoLoad);
        QCOMPARE(window->GetEditState(), esNone);
        // Starting writes nothing.
        QVERIFY(!QFile::exists(fixture.SettingsFile()));
        // The drive is asked about once, and by the folder, since the settings file does not exist
        // yet.
        QCOMPARE(fixture.Queried, QStringList{QFileInfo(fixture.SettingsFile()).absolutePath()});

        // The inspector is as wide as its values need in this font.
        const QSize shown = window->size();
        // The panes are tree, list and inspector, so index 2 is the inspector. The width is taken
        // before closing and compared with the stored one, as it depends on the font.
        const int inspector = window->ClientSplitter->sizes().at(2);
        QVERIFY(window->close());
        QVERIFY(!window->GetMpegAudio()); // released at shutdown
        TIniFile ini;
        // Loaded also proves that closing made the file.
        QCOMPARE(ini.Load(fixture.SettingsFile()), TIniFile::TLoadResult::Loaded);
        // The detection default of 2048 was in use but is not written out, so the section stays
        // absent until the user adds it.
        QVERIFY(!ini.HasSection(QStringLiteral("MP3")));
        QStringList expected = {QStringLiteral("Left"), QStringLiteral("Top"),
                                QStringLiteral("Width"), QStringLiteral("Height"),
                                QStringLiteral("Maximized")};
        expected += StoredProps;
        // Five placement keys followed by the ten properties. The lists are compared whole, so a
        // missing, extra or moved key fails here; a newly stored property has to be added to
        // StoredProps at its place.
        QCOMPARE(ini.Keys(QStringLiteral("main form")), expected);
        const auto read = [&](const char* key) {
            return ini.ReadString(QStringLiteral("main form"), QString::fromLatin1(key));
        };
        QCOMPARE(read("ShellList.Path"), fixture.Home() + QLatin1Char('/'));
        // The view style is stored as its number, not by name.
        QCOMPARE(read("ShellList.ViewStyle"), QStringLiteral("3"));
        QCOMPARE(read("bcFileMask.Text"), QStringLiteral("*.mp?"));
        QCOMPARE(read("ShellList.Filter"), QStringLiteral("*.mp?"));
        QCOMPARE(read("pnTree.Width"), QStringLiteral("180"));
        QCOMPARE(read("pnInspector.Width"), QString::number(inspector));
        QCOMPARE(read("ShellList.TagColumns"), QStringLiteral("0"));
        // The widths are one value joined by commas: 13 columns, so 12 commas.
        QCOMPARE(read("ShellList.ColumnWidths").split(QLatin1Char(',')).size(), 13);
        QCOMPARE(read("ShellList.SortColumn"), QStringLiteral("0"));
        QCOMPARE(read("ShellList.SortOrder"), QStringLiteral("0"));
        QCOMPARE(read("Width"), QString::number(shown.width()));
        QCOMPARE(read("Height"), QStringLiteral("431"));
        QCOMPARE(read("Maximized"), QStringLiteral("0"));
        // The bars are stored in a section of their own, apart from the form's keys.
        QVERIFY(ini.HasKey(QStringLiteral("BarManager"), QStringLiteral("State")));
        QVERIFY(ini.HasKey(QStringLiteral("BarManager"), QStringLiteral("tbEdit.Hidden")));
        QVERIFY(fixture.Dialogs.Calls.empty());
    }

    void AFirstStartMakesTheSettingsFolderAtClose() {
        // Installed copies keep their settings in a folder of their own
        // below ~/.config, which a new account does not have yet.
        TWindowFixture fixture;
        TMainEnvironment environment = fixture.Environment();
        // Two levels are named, config and korvid, and the test makes neither; closing has to
        // create the path.
        environment.SettingsFileName =
            fixture.Root.filePath(QStringLiteral("config/korvid/korvid.ini"));
        // Built directly instead of through Open, because this test needs an environment with a
        // changed settings path.
        auto window = std::make_unique<TfmMain>(environment);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->StoringSettings());
        QVERIFY(window->close());
        QVERIFY(fixture.Dialogs.Calls.empty());
        TIniFile ini;
        QCOMPARE(ini.Load(environment.SettingsFileName), TIniFile::TLoadResult::Loaded);
        QVERIFY(ini.HasSection(QStringLiteral("main form")));
    }

    void DetectionPrecision_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("precision");
        // Hexadecimal with the C prefix: 1 times 16 to the third is 4096.
        QTest::newRow("0x1000") << QByteArray("[MP3]\nFileDetectionPrecision=0x1000\n") << 4096;
        // Text that is no number gives the default of 2048, just as an absent key does in the last
        // row.
        QTest::newRow("abc") << QByteArray("[MP3]\nFileDetectionPrecision=abc\n") << 2048;
        // A dollar sign also marks hexadecimal, so $100 is 1 times 16 squared, 256, and not 100.
        QTest::newRow("dollar") << QByteArray("[MP3]\nFileDetectionPrecision=$100\n") << 256;
        QTest::newRow("no key") << QByteArray("[MP3]\n") << 2048;
    }

    void DetectionPrecision() {
        QFETCH(QByteArray, settings);
        QFETCH(int, precision);
        TWindowFixture fixture;
        // The file must be in place before the window opens, because the value is read at the
        // start.
        MustWriteTestFile(fixture.SettingsFile(), settings);
        auto window = fixture.Open(false);
        QCOMPARE(window->GetMpegAudio()->FileDetectionPrecision, precision);
    }

    void TheUsersOwnSectionsSurviveShutdown() {
        TWindowFixture fixture;
        // Holds four things the window does not own: a set value, a comment, a foreign section and
        // an unknown key inside the form's own section. Writing must add to this text, not replace
        // it.
        MustWriteTestFile(fixture.SettingsFile(),
                          "[MP3]\nFileDetectionPrecision=0x1000\n; kept\n[Other]\nKey=Value\n"
                          "[main form]\nUnknown=1\n");
        auto window = fixture.Open();
        QVERIFY(window->close());
        TIniFile ini;
        QCOMPARE(ini.Load(fixture.SettingsFile()), TIniFile::TLoadResult::Loaded);
        QCOMPARE(ini.ReadString(QStringLiteral("MP3"), QStringLiteral("FileDetectionPrecision")),
                 QStringLiteral("0x1000"));
        QCOMPARE(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Key")),
                 QStringLiteral("Value"));
        QCOMPARE(ini.ReadString(QStringLiteral("main form"), QStringLiteral("Unknown")),
                 QStringLiteral("1"));
        // The window's keys join the unknown one in the same section.
        QVERIFY(ini.HasKey(QStringLiteral("main form"), QStringLiteral("ShellList.Path")));
        // Looked for in the raw bytes, since a comment is not a key that could be read back.
        QVERIFY(ReadFileBytes(fixture.SettingsFile()).contains("; kept"));
    }

    void EditsMadeWhileRunningSurviveShutdown() {
        // The file is read again at shutdown: a key added meanwhile stays.
        TWindowFixture fixture;
        auto window = fixture.Open();
        // The window started without a file and holds 2048. Writing from what was known at the
        // start would lose this 4096.
        MustWriteTestFile(fixture.SettingsFile(), "[MP3]\nFileDetectionPrecision=4096\n");
        QVERIFY(window->close());
        TIniFile ini;
        ini.Load(fixture.SettingsFile());
        QCOMPARE(ini.ReadString(QStringLiteral("MP3"), QStringLiteral("FileDetectionPrecision")),
                 QStringLiteral("4096"));
    }

    // Four separate reasons not to store. The first two rows share a file system type and differ
    // in their flags; the last two can be examined and written to, so there the type alone must
    // decide.
    void DriveTestSwitchesStoringOff_data() {
        QTest::addColumn<bool>("examined");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<qulonglong>("type");
        QTest::newRow("cannot be examined") << false << false << qulonglong(0xEF53);
        QTest::newRow("read-only mount") << true << true << qulonglong(0xEF53);
        QTest::newRow("iso 9660") << true << false << qulonglong(0x9660);
        QTest::newRow("udf") << true << false << qulonglong(0x15013346);
    }

    void DriveTestSwitchesStoringOff() {
        QFETCH(bool, examined);
        QFETCH(bool, readOnly);
        QFETCH(qulonglong, type);
        TWindowFixture fixture;
        // The volume is set up before the window opens, because the window asks about it at the
        // start.
        fixture.Volume.Examined = examined;
        fixture.Volume.ReadOnly = readOnly;
        fixture.Volume.FileSystemType = static_cast<unsigned long>(type);
        const QString elsewhere = fixture.Root.filePath(QStringLiteral("elsewhere"));
        // The stored folder really exists. If the list does not show it, that is because the
        // section was skipped and not because the folder was missing.
        QVERIFY(QDir().mkpath(elsewhere));
        // A stored form and a stored bar layout with the Cut button hidden.
        const QByteArray stored =
            "[main form]\nShellList.Path=" + elsewhere.toUtf8() +
            "\nShellList.ViewStyle=1\npnTree.Width=250\n"
            "[BarManager]\nVersion=1\ntbEdit.Hidden=bbCut\n[MP3]\nFileDetectionPrecision=99\n";
        MustWriteTestFile(fixture.SettingsFile(), stored);

        auto window = fixture.Open();
        QVERIFY(!window->StoringSettings());
        // The form's section is not restored: the design state shows.
        QCOMPARE(window->ShellList->Path(), fixture.Home() + QLatin1Char('/'));
        QCOMPARE(window->ShellList->ViewStyle(), int(TShellList::vsReport));
        // 180 is the design's width; the stored 250 must not get through.
        QCOMPARE(window->ClientSplitter->sizes().first(), 180);
        // The bar layout and the detection bound are read all the same.
        QVERIFY(!window->BarManager->ItemShown(QStringLiteral("tbEdit"), QStringLiteral("bbCut")));
        QCOMPARE(window->GetMpegAudio()->FileDetectionPrecision, 99);

        // Changes the layout so that closing would have something new to write if storing were on.
        window->BarManager->SetItemShown(QStringLiteral("tbEdit"), QStringLiteral("bbCopy"), false);
        QVERIFY(window->close());
        // Nothing is written.
        QCOMPARE(ReadFileBytes(fixture.SettingsFile()), stored);
        QVERIFY(fixture.Dialogs.Calls.empty());
    }

    void AFailedWriteIsReportedAndShutdownGoesOn() {
        TWindowFixture fixture;
        // A folder stands where the settings file would go.
        QVERIFY(QDir().mkpath(fixture.SettingsFile() + QStringLiteral("/inside")));
        auto window = fixture.Open();
        QVERIFY(window->close());
        // One failed shutdown gives one report, not one for each section or key.
        QCOMPARE(int(fixture.Dialogs.Calls.size()), 1);
        QCOMPARE(fixture.Dialogs.Calls[0].Kind, TRecordingDialogs::TKind::Error);
        const QString text = fixture.Dialogs.Calls[0].Text;
        // Only the beginning is fixed; what follows the file name is left open.
        QVERIFY2(text.startsWith(QStringLiteral("Unable to write to ") + fixture.SettingsFile()),
                 qPrintable(text));
        QVERIFY(!window->GetMpegAudio()); // shutdown went on
        QVERIFY(QFileInfo(fixture.SettingsFile() + QStringLiteral("/inside")).isDir());
    }

    void AFileThatCannotBeReadIsNotOverwritten() {
        // Unreadable by shutdown (root reads every file, so a loop of links
        // stands in for it): writing would lose what the file holds.
        TWindowFixture fixture;
        // Opened before the links exist, so the start finds no settings file and the trouble
        // begins at shutdown.
        auto window = fixture.Open();
        const QString loop =
            QFileInfo(fixture.SettingsFile()).absolutePath() + QStringLiteral("/loop.ini");
        // The first argument is the target and the second the new link. This one leads from the
        // settings file to loop.ini and the next leads back, so opening either of them can never
        // reach a file.
        QVERIFY(QFile::link(loop, fixture.SettingsFile()));
        QVERIFY(QFile::link(fixture.SettingsFile(), loop));
        QVERIFY(window->close());
        QCOMPARE(int(fixture.Dialogs.Calls.size()), 1);
        QVERIFY(fixture.Dialogs.Calls[0].Text.startsWith(QStringLiteral("Unable to write to ") +
                                                         fixture.SettingsFile()));
        // The link still points to loop.ini, so no new file has taken its place.
        QCOMPARE(QFileInfo(fixture.SettingsFile()).symLinkTarget(), loop);
    }

    void RestoringBringsBackPlacementAndTheSixProperties() {
        TWindowFixture fixture;
        const QString music = fixture.Home() + QStringLiteral("/Music");
        QVERIFY(QDir().mkpath(music));
        {
            auto window = fixture.Open();
            // Set on the link only; after the restart both the link and the list must show this
            // folder.
            window->ShellLink->SetPath(music);
            window->ShellList->SetViewStyle(TShellList::vsList);
            window->BarManager->Combo(QStringLiteral("bcFileMask"))
                ->SetText(QStringLiteral("*.mp3;*.mp2"));
            // The mask's text and the list's filter are two stored keys, so both are set here and
            // both are checked later.
            window->ShellList->SetFilter(QStringLiteral("*.mp3;*.mp2"));
            // The sizes add up to 800, and the window is then made 900 wide. The outer panes must
            // still come back as 230 and 275, so the middle one takes up the difference.
            window->ClientSplitter->setSizes({230, 295, 275});
            window->setGeometry(40, 50, 900, 500);
            window->BarManager->SetItemShown(QStringLiteral("tbEdit"), QStringLiteral("bbPaste"),
                                             false);
            window->BarManager->Bar(QStringLiteral("tbView"))->hide();
            // The block ends after this, so the first window is gone before the second one reads
            // the file.
            QVERIFY(window->close());
        }
        auto window = fixture.Open();
        // The list gives its path with a slash at the end, the link without one.
        QCOMPARE(window->ShellList->Path(), music + QLatin1Char('/'));
        QCOMPARE(window->ShellLink->Path(), music);
        QCOMPARE(window->ShellList->ViewStyle(), int(TShellList::vsList));
        QCOMPARE(window->BarManager->Combo(QStringLiteral("bcFileMask"))->Text(),
                 QStringLiteral("*.mp3;*.mp2"));
        QCOMPARE(window->ShellList->Filter(), QStringLiteral("*.mp3;*.mp2"));
        QCOMPARE(window->geometry(), QRect(40, 50, 900, 500));
        QCOMPARE(window->ClientSplitter->sizes().first(), 230);
        QCOMPARE(window->ClientSplitter->sizes().last(), 275);
        QVERIFY(
            !window->BarManager->ItemShown(QStringLiteral("tbEdit"), QStringLiteral("bbPaste")));
        // Hiding is stored item by item: Paste stays away while Copy, on the same bar, is still
        // there.
        QVERIFY(window->BarManager->ItemShown(QStringLiteral("tbEdit"), QStringLiteral("bbCopy")));
        QVERIFY(!window->BarManager->Bar(QStringLiteral("tbView"))->isVisible());
    }

    void MaximisedWindowComesBackMaximised() {
        TWindowFixture fixture;
        {
            auto window = fixture.Open();
            // Set before maximising, because this is the size that must be stored: 700 and not the
            // width of the screen. Otherwise leaving the maximised state after a restart would
            // have no normal size to return to.
            window->setGeometry(30, 30, 700, 400);
            window->showMaximized();
            // Retried, since a window system may maximise the window some time after the call.
            QTRY_VERIFY(window->isMaximized());
            QVERIFY(window->close());
        }
        TIniFile ini;
        ini.Load(fixture.SettingsFile());
        QCOMPARE(ini.ReadString(QStringLiteral("main form"), QStringLiteral("Maximized")),
                 QStringLiteral("1"));
        QCOMPARE(ini.ReadString(QStringLiteral("main form"), QStringLiteral("Width")),
                 QStringLiteral("700"));
        auto window = fixture.Open();
        QVERIFY(window->isMaximized());
    }

    void UnusableStoredValuesKeepTheDesign() {
        TWindowFixture fixture;
        const QString gone = fixture.Home() + QStringLiteral("/Music/Gone");
        QVERIFY(QDir().mkpath(fixture.Home() + QStringLiteral("/Music")));
        // Each value is unusable in its own way: a folder that was never made, a style number that
        // is not accepted, words where numbers belong, a layout that cannot be decoded and an item
        // that does not exist. None of them may stop the start or spoil the others.
        MustWriteTestFile(
            fixture.SettingsFile(),
            "[main form]\nShellList.Path=" + gone.toUtf8() +
                "\nShellList.ViewStyle=7\npnTree.Width=wide\nLeft=x\n"
                "[BarManager]\nVersion=1\nState=not-a-layout\ntbEdit.Hidden=bbNothing\n");
        auto window = fixture.Open();
        // A folder removed since shows its nearest remaining parent.
        QCOMPARE(window->ShellLink->Path(), fixture.Home() + QStringLiteral("/Music"));
        QCOMPARE(window->ShellList->ViewStyle(), int(TShellList::vsReport));
        QCOMPARE(window->ClientSplitter->sizes().first(), 180);
        // The expected size comes from a second window with a fixture of its own and no settings
        // file. Both temporaries live until the statement ends, so the fixture outlasts its
        // window.
        QCOMPARE(window->size(), TWindowFixture().Open()->size());
        // The unknown name bbNothing must hide nothing, so all items of the bar are still shown.
        for (const QString& item : window->BarManager->BarItems(QStringLiteral("tbEdit")))
            QVERIFY(window->BarManager->ItemShown(QStringLiteral("tbEdit"), item));
    }

    void AnotherExecutableNameUsesItsOwnSettings() {
        TWindowFixture fixture;
        TMainEnvironment environment = fixture.Environment();
        environment.SettingsFileName = fixture.Root.filePath(QStringLiteral("bin/tageditor.ini"));
        MustWriteTestFile(environment.SettingsFileName, "[MP3]\nFileDetectionPrecision=777\n");
        {
            TfmMain window(environment);
            // Checked before the window is shown: the settings are already read in the
            // constructor.
            QCOMPARE(window.GetMpegAudio()->FileDetectionPrecision, 777);
            window.show();
            QVERIFY(window.close());
        }
        // Neither the start nor the close may touch the usual settings file when another one is
        // named.
        QVERIFY(!QFile::exists(fixture.SettingsFile()));
        TIniFile ini;
        ini.Load(environment.SettingsFileName);
        QVERIFY(ini.HasSection(QStringLiteral("main form")));
    }
};

// Written out because the font has to be set between creating the application and running the
// tests.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont design = QApplication::font();
    // Only the point size changes; the family stays the system's. It must be set before the first
    // window is built, since fixed sizes such as the height of 431 depend on it.
    design.setPointSize(8);
    QApplication::setFont(design);
    TStartupTest test;
    // The result is the number of failed tests, so the process ends with zero only if all passed.
    return QTest::qExec(&test, argc, argv);
}
#include "StartupTest.moc"
