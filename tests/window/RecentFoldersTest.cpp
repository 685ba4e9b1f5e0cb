// File › Recent Folders: the escaped form that keeps a folder's bytes in the
// settings file, the list's order, and the window remembering folders,
// writing them at close and going back to one, a name that is not UTF-8
// included.

#include "window/settings/RecentFolders.h"
#include "TagWindowDriver.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/common/PosixPath.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/settings/Settings.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArrayList Folders(std::initializer_list<const char*> names) {
    QByteArrayList list;
    for (const char* name : names)
        list << QByteArray(name);
    return list;
}

QMenu* RecentMenu(const TfmMain& window) {
    return window.BarManager->Menu(QStringLiteral("bbRecentFolders"));
}

// The entries of the menu that lead to a folder.
QList<QAction*> Entries(const TfmMain& window) {
    // The menu may hold other actions, so entries are picked by object name. The result is a
    // snapshot: call this again after the list has changed instead of keeping the pointers.
    QList<QAction*> entries;
    for (QAction* action : RecentMenu(window)->actions())
        if (action->objectName().startsWith(QLatin1String("RecentFolder"))) entries << action;
    return entries;
}

} // namespace

class TRecentFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void Escaping_data() {
        // Each row is checked in both directions, so the text must be exactly what the writer
        // produces and not just something the reader accepts.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("/music/Album 1") << QStringLiteral("/music/Album 1");
        QTest::newRow("UTF-8 stays readable")
            << QByteArray("/m/Жанна Café") << QStringLiteral("/m/Жанна Café");
        // One character of four UTF-8 bytes, but two UTF-16 units in a QString. The pair has to be
        // handled as one character, or it would end up escaped.
        QTest::newRow("a character outside the BMP")
            << QByteArray("/m/\xF0\x9F\x8E\xB5") << QStringLiteral("/m/\U0001F3B5");
        // E9 opens a three-byte sequence in UTF-8 and nothing follows it, so the byte is written
        // as %E9.
        QTest::newRow("Latin-1 byte") << QByteArray("/m/caf\xE9") << QStringLiteral("/m/caf%E9");
        // C3 needs a continuation byte and "(" is none, so C3 is escaped alone and "(" stays. A9
        // is a continuation without a lead and is escaped as well.
        QTest::newRow("a broken sequence")
            << QByteArray("/m/\xC3(\xA9") << QStringLiteral("/m/%C3(%A9");
        // The three bytes of a surrogate, which UTF-8 never holds.
        QTest::newRow("an encoded surrogate")
            << QByteArray("/m/\xED\xB2\x80") << QStringLiteral("/m/%ED%B2%80");
        // The escape sign itself must be escaped, or a folder really named "a%20" would come back
        // as "a" and a blank.
        QTest::newRow("percent") << QByteArray("/m/100%") << QStringLiteral("/m/100%25");
        // A raw line break would end the value in the INI file. An escape takes exactly two
        // digits, so in "%0Ab" the "b" is a letter of the name again.
        QTest::newRow("line break and tab")
            << QByteArray("/m/a\nb\tc") << QStringLiteral("/m/a%0Ab%09c");
        // An INI reader drops blanks around a value.
        QTest::newRow("blanks at the ends") << QByteArray(" /m/x ") << QStringLiteral("%20/m/x%20");
    }

    void Escaping() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(EscapedPathBytes(bytes), text);
        QCOMPARE(PathBytesFromEscaped(text), bytes);
    }

    void TextTypedByHandStillMeansSomething() {
        // A percent sign without two hex digits after it stands for itself: at the end of the
        // text, before "zz", and in "%4" where only one digit is left.
        QCOMPARE(PathBytesFromEscaped(QStringLiteral("/m/50%")), QByteArray("/m/50%"));
        QCOMPARE(PathBytesFromEscaped(QStringLiteral("/m/%zz%4")), QByteArray("/m/%zz%4"));
        // Lower-case digits are read too, although the writer uses capitals.
        QCOMPARE(PathBytesFromEscaped(QStringLiteral("/m/%c3%a9")), QByteArray("/m/\xC3\xA9"));
    }

    void EveryByteComesBackFromTheSettingsFile() {
        // Every byte a name may hold, as one folder name, and a second
        // folder to keep the order honest.
        QByteArray name("/x/");
        // Zero and the slash are left out because no Unix file name can hold them. The other 254
        // values include the percent sign, quotes, line breaks and the signs an INI file gives a
        // meaning to.
        for (int byte = 1; byte < 256; ++byte)
            if (byte != '/') name += char(byte);
        const QByteArrayList folders = {name, QByteArray("/music")};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("korvid.ini"));
        {
            // The writing object is gone before a second one loads the file, so what is compared
            // can only have come from the disk.
            TIniFile ini;
            WriteRecentFolders(ini, folders);
            QVERIFY(ini.Save(file));
        }
        TIniFile ini;
        QCOMPARE(ini.Load(file), TIniFile::TLoadResult::Loaded);
        QCOMPARE(ReadRecentFolders(ini), folders);
    }

    void TheListKeepsTheNewestTen_data() {
        QTest::addColumn<QByteArrayList>("before");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArrayList>("after");
        // Lists run from newest to oldest, so the folder just used is expected in front.
        QTest::newRow("into an empty list")
            << QByteArrayList() << QByteArray("/a") << Folders({"/a"});
        // /c moves from third place to first and leaves no second copy behind; /a and /b keep
        // their order.
        QTest::newRow("a known one moves up")
            << Folders({"/a", "/b", "/c"}) << QByteArray("/c") << Folders({"/c", "/a", "/b"});
        // The slash is dropped before comparing and also from what is stored, so "/b/" finds "/b"
        // and the list holds "/b".
        QTest::newRow("a trailing slash is the same folder")
            << Folders({"/a", "/b"}) << QByteArray("/b/") << Folders({"/b", "/a"});
        // Dropping the slash here would leave an empty path.
        QTest::newRow("the root keeps its slash")
            << Folders({"/a"}) << QByteArray("/") << Folders({"/", "/a"});
        // Ten folders and a new one make eleven, so the last, /10, falls off.
        QTest::newRow("the oldest goes")
            << Folders({"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"})
            << QByteArray("/new")
            << Folders({"/new", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"});
    }

    void TheListKeepsTheNewestTen() {
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArrayList, after);
        QCOMPARE(WithRecentFolder(before, folder), after);
    }

    void ReadingSkipsEmptyAndRepeatedEntries() {
        TIniFile ini;
        // The empty Folder2 is passed over without ending the reading. "/b/" loses its slash, the
        // second /a is dropped, and Folder12, beyond the ten the list can hold, does not come
        // back.
        QVERIFY(ini.FromText(QStringLiteral("[Recent Folders]\nFolder1=/a\nFolder2=\n"
                                            "Folder3=/b/\nFolder4=/a\nFolder12=/late\n")));
        QCOMPARE(ReadRecentFolders(ini), Folders({"/a", "/b"}));
    }

    void TheWindowRemembersWhereFilesWereShownAndGoesBack() {
        TWindowFixture fixture;
        // A folder copied from an old disc: its name is Latin-1.
        const QByteArray odd = QFile::encodeName(fixture.Home()) + "/Caf\xE9";
        // The song is written under a plain name first, because the helper takes a QString, and
        // the folder is then renamed by its bytes. Encoding "Café" from a QString would give C3 A9
        // on a UTF-8 system, not the single byte E9 wanted here.
        const QString made = fixture.Home(QStringLiteral("made"));
        QVERIFY(QDir().mkpath(made));
        WriteMp3File(made + QStringLiteral("/song.mp3"), QStringLiteral("Song"));
        QCOMPARE(::rename(QFile::encodeName(made).constData(), odd.constData()), 0);
        // The QString form of the odd bytes, as SetPath takes it. The byte comparisons further
        // down show that nothing was lost on the way.
        const QString oddFolder = PathFromNative(odd);
        const QString plain = fixture.Home(QStringLiteral("plain"));
        QVERIFY(QDir().mkpath(plain));
        WriteMp3File(plain + QStringLiteral("/a.mp3"), QStringLiteral("A"));
        {
            // The first window lives in this block, so it is closed and destroyed before the
            // settings file is read and a second window opens.
            std::unique_ptr<TfmMain> window = fixture.Open();
            QVERIFY(window);
            QCOMPARE(Entries(*window).size(), 0);
            // Only passing through a folder does not make it recent.
            QVERIFY(window->ShellLink->SetPath(plain));
            QVERIFY(WaitForList(*window));
            QCOMPARE(Entries(*window).size(), 0);
            QTRY_VERIFY(window->ShellList->ItemIndex(QStringLiteral("a.mp3")).isValid());
            // Clicking a file is what makes its folder recent; going there alone left the menu
            // empty above.
            QVERIFY(ClickListItem(*window, QStringLiteral("a.mp3")));
            QVERIFY(window->ShellLink->SetPath(oddFolder));
            QVERIFY(WaitForList(*window));
            QTRY_VERIFY(window->ShellList->ItemIndex(QStringLiteral("song.mp3")).isValid());
            QVERIFY(ClickListItem(*window, QStringLiteral("song.mp3")));
            // The title can only be shown if the file was opened through the folder's real bytes.
            QCOMPARE(RowText(*window, TInfoRowId::irTitle), QStringLiteral("Song"));
            // The odd folder was clicked last and so comes first. The extra parentheses keep the
            // comma inside the braces from splitting the macro's arguments.
            QCOMPARE(window->GetRecentFolders(), (QByteArrayList{odd, NativePath(plain)}));
            QCOMPARE(Entries(*window).size(), 2);
            // Entries are numbered, and the ampersand makes the digit the key that picks the
            // entry.
            QVERIFY(Entries(*window).first()->text().startsWith(QLatin1String("&1 ")));
            window->close();
        }
        // The settings file holds the bytes in their escaped form.
        TIniFile ini;
        QCOMPARE(ini.Load(fixture.SettingsFile()), TIniFile::TLoadResult::Loaded);
        QCOMPARE(ini.ReadString(Settings::RecentFoldersSection, QStringLiteral("Folder1")),
                 EscapedPathBytes(odd));
        // Compared with a literal as well, since the check above relies on EscapedPathBytes and
        // would not notice a change in the escaped form itself.
        QVERIFY(ini.ReadString(Settings::RecentFoldersSection, QStringLiteral("Folder1"))
                    .endsWith(QLatin1String("/Caf%E9")));

        // The next start offers them, and the entry leads to that very folder.
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        // Starts from the home folder, so that the odd folder can be reached only through the menu
        // entry.
        QVERIFY(window->ShellLink->SetPath(fixture.Home()));
        QVERIFY(WaitForList(*window));
        const QList<QAction*> entries = Entries(*window);
        QCOMPARE(entries.size(), 2);
        entries.first()->trigger();
        // PathBytes ends with a slash, while the remembered folder has none.
        QCOMPARE(window->ShellList->PathBytes(), odd + '/');
        QTRY_COMPARE(window->ShellList->ItemCount(), 1);
        std::error_code ignored; // QTemporaryDir cannot name the folder
        // Removed by its bytes. The overload with an error code does not throw, so a failed
        // clean-up does not fail the test.
        std::filesystem::remove_all(odd.toStdString(), ignored);
    }

    void AFolderThatIsGoneLeavesTheList() {
        TWindowFixture fixture;
        const QString gone = fixture.Home(QStringLiteral("gone"));
        // The folder "gone" is never created. Both entries are in the file before the window
        // opens, as the list is read from there.
        MustWriteTestFile(fixture.SettingsFile(), "[Recent Folders]\nFolder1=" + gone.toUtf8() +
                                                      "\nFolder2=" + fixture.Home().toUtf8() +
                                                      "\n");
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        // Both are offered: a missing folder is not noticed at the start, only when its entry is
        // picked.
        QCOMPARE(Entries(*window).size(), 2);
        Entries(*window).first()->trigger();
        QVERIFY2(window->StatusBar->currentMessage().contains(gone),
                 qPrintable(window->StatusBar->currentMessage()));
        // Picking the entry takes the missing folder out of the list, and the one that exists
        // stays.
        QCOMPARE(window->GetRecentFolders(), QByteArrayList{NativePath(fixture.Home())});
        QCOMPARE(Entries(*window).size(), 1);
        // The failure is told in the status bar only; no dialog may stop the user for it.
        QVERIFY(fixture.Dialogs.Calls.empty());
    }
};

QTEST_MAIN(TRecentFoldersTest)
#include "RecentFoldersTest.moc"
