/*
 * Drives TIniFile with real files in a temporary directory made by each file test, and
 * ParseIniInteger with literal texts. The tests that save judge the result on disk, by raw bytes,
 * mode bits, inode or directory listing, and not by what the saving object still holds.
 * Permissions do not bind root, so the two refusal tests do their save in an unprivileged child
 * and bring its verdict back to the parent. The umask belongs to the whole process, so the test
 * that changes it puts it back before its first check.
 */
#include "window/settings/IniFile.h"
#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TIniFileTest : public QObject {
    Q_OBJECT

private slots:
    void ForeignSectionsKeysAndCommentsSurvive() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        MustWriteTestFile(path, "; the user's own notes\n[MP3]\nFileDetectionPrecision=$800\n"
                                "[Player]\nVolume=7\n[main form]\nLeft=5\nSomethingElse=x\n");
        TIniFile ini;
        QCOMPARE(ini.Load(path), TIniFile::TLoadResult::Loaded);
        // Names compare without regard to case, as INI files always have.
        QCOMPARE(ini.ReadString(QStringLiteral("mp3"), QStringLiteral("filedetectionprecision")),
                 QStringLiteral("$800"));
        // Section and key already exist, so the value 5 gives way to 10 and no second section
        // appears: Sections() below still lists three names, in the file's order.
        ini.WriteString(QStringLiteral("main form"), QStringLiteral("Left"), QStringLiteral("10"));
        QVERIFY(ini.Save(path));

        // A second object reads the file back, so these checks cannot pass on values the first one
        // merely kept in memory.
        TIniFile again;
        QCOMPARE(again.Load(path), TIniFile::TLoadResult::Loaded);
        QCOMPARE(again.ReadString(QStringLiteral("MP3"), QStringLiteral("FileDetectionPrecision")),
                 QStringLiteral("$800"));
        QCOMPARE(again.ReadString(QStringLiteral("Player"), QStringLiteral("Volume")),
                 QStringLiteral("7"));
        QCOMPARE(again.ReadString(QStringLiteral("main form"), QStringLiteral("Left")),
                 QStringLiteral("10"));
        QCOMPARE(again.ReadString(QStringLiteral("main form"), QStringLiteral("SomethingElse")),
                 QStringLiteral("x"));
        QVERIFY(ReadFileBytes(path).contains("; the user's own notes"));
        // key=value without blanks, as other INI readers expect.
        QVERIFY(ReadFileBytes(path).contains("Left=10\n"));
        QCOMPARE(again.Sections(), (QStringList{QStringLiteral("MP3"), QStringLiteral("Player"),
                                                QStringLiteral("main form")}));
    }

    void MissingAndUnreadableFilesAreToldApart() {
        QTemporaryDir dir;
        TIniFile ini;
        QCOMPARE(ini.Load(dir.filePath(QStringLiteral("none.ini"))),
                 TIniFile::TLoadResult::Missing);
        QString error;
        // A directory exists but is no settings file, so it gives Failed with a reason that begins
        // with the path. An absent file gives Missing, which a caller can treat as a first start.
        QCOMPARE(ini.Load(dir.path(), &error), TIniFile::TLoadResult::Failed);
        QVERIFY2(error.startsWith(dir.path()), qPrintable(error));
    }

    // A FIFO with no writer would block a plain open for good.
    void AFifoIsRefusedWithoutWaiting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
            QSKIP("cannot make a FIFO here");
        TIniFile ini;
        QString error;
        QCOMPARE(ini.Load(path, &error), TIniFile::TLoadResult::Failed);
        QVERIFY2(error.startsWith(path + QStringLiteral(": not a regular file")),
                 qPrintable(error));
    }

    void SaveReplacesTheFileWholeAndLeavesNoTemporaryFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        MustWriteTestFile(path, "[A]\nx=1\n");
        // Under the common umask 022 a new file would get 0644, so 0640 shows whether the old mode
        // was carried over.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        // This object never loads the file and knows section B alone. Save writes what the object
        // holds and merges nothing, so [A] must be gone afterwards.
        TIniFile ini;
        ini.WriteString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("2"));
        QVERIFY(ini.Save(path));
        QCOMPARE(ReadFileBytes(path), QByteArray("[B]\ny=2\n"));
        // Hidden entries are listed too, or a leftover temporary file whose name starts with a dot
        // would go unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("korvid.ini")});
        // The permissions of the replaced file are kept.
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        // The mask 07777 drops the file type bits of st_mode and keeps the permission bits with
        // setuid, setgid and sticky.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
    }

    // A new settings file is an ordinary one: what the umask leaves of 0666,
    // the umask read without being changed.
    void ANewFileGetsWhatTheUmaskLeaves_data() {
        QTest::addColumn<uint>("mask");
        QTest::addColumn<uint>("mode");
        // Each mode is 0666 with the mask's bits cleared: 0666 & ~0022 is 0644, 0666 & ~0077 is
        // 0600, 0666 & ~0002 is 0664.
        QTest::newRow("022") << 0022u << 0644u;
        QTest::newRow("077") << 0077u << 0600u;
        QTest::newRow("002") << 0002u << 0664u;
    }

    void ANewFileGetsWhatTheUmaskLeaves() {
        QFETCH(uint, mask);
        QFETCH(uint, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        TIniFile ini;
        ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
        // Only Save runs under the changed umask. Its result waits in a bool because a failing
        // QVERIFY returns at once, which would leave the mask set for the tests that follow.
        const mode_t old = ::umask(mask);
        const bool saved = ini.Save(path);
        // Setting a umask returns the one before it, so this call restores the old mask and also
        // tells whether Save left the test's mask alone.
        const mode_t during = ::umask(old);
        QVERIFY(saved);
        QCOMPARE(uint(during), mask);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        QCOMPARE(uint(info.st_mode & 07777), mode);
    }

    void SaveThroughALinkKeepsTheLink() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.ini"));
        const QString link = dir.filePath(QStringLiteral("korvid.ini"));
        MustWriteTestFile(target, "[A]\nx=1\n");
        QVERIFY(QFile::link(target, link));
        TIniFile ini;
        ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3"));
        QVERIFY(ini.Save(link));
        // A rename onto the link's own path would put a regular file in its place and leave
        // real.ini at x=1. This check and the next rule out both.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadFileBytes(target), QByteArray("[A]\nx=3\n"));
    }

    void FailedSaveNamesThePathAndKeepsTheOldFile() {
        QTemporaryDir dir;
        TIniFile ini;
        ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
        QString error;
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/korvid.ini"));
        // Save does not create the absent parent folders; it fails and gives the system's reason
        // after the path.
        QVERIFY(!ini.Save(missing, &error));
        QVERIFY2(error.startsWith(missing) && error.contains(QStringLiteral("No such file")),
                 qPrintable(error));

        // A folder in the way of the rename: the folder stays, nothing is left behind.
        const QString folder = dir.filePath(QStringLiteral("taken.ini"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
        QVERIFY(!ini.Save(folder, &error));
        // The same string still held the first failure's message, which starts with another path,
        // so this passes only if the second failure wrote its own.
        QVERIFY2(error.startsWith(folder), qPrintable(error));
        QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());
        // The filter lists files and not folders, so taken.ini itself does not count and the list
        // must be empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void WriteProtectedFolderRefusesTheSave() {
        // Root writes anywhere: the refusal is tried as "nobody" in a child.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvid.ini"));
        MustWriteTestFile(path, "[MP3]\nFileDetectionPrecision=100\n");
        // QTemporaryDir makes its folder for the owner alone. With 0755 another user can enter it
        // but not write there, so the refusal comes from the missing write permission.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody) QSKIP("needs root to drop privileges to nobody");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The group goes first: once the user is no longer root, the process may not change
            // its group.
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
            TIniFile ini;
            ini.WriteString(QStringLiteral("main form"), QStringLiteral("Left"),
                            QStringLiteral("1"));
            QString error;
            // The exit status carries the outcome: 0 saved, 1 refused with the expected reason, 2
            // refused for another, 3 privileges not dropped. Using _exit skips the destructors, so
            // the child does not try to remove the directory the parent still needs, nor run on
            // into the next tests.
            const bool saved = ini.Save(path, &error);
            ::_exit(saved ? 0 : (error.contains(QStringLiteral("Permission denied")) ? 1 : 2));
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The exit status has a meaning only if the child ended by itself and not by a signal.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QCOMPARE(ReadFileBytes(path), QByteArray("[MP3]\nFileDetectionPrecision=100\n"));
    }

    void AFileTheUserMadeReadOnlyIsNotReplaced() {
        // The folder is the user's, so a temporary file renamed over the
        // settings would replace them; the user made the file read-only, so
        // it stays. Root writes anything: the user is "nobody" in a child.
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString folder = dir.filePath(QStringLiteral("config"));
        const QString path = folder + QStringLiteral("/korvid.ini");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray original = "[MP3]\nFileDetectionPrecision=100\n";
        MustWriteTestFile(path, original);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) QSKIP("no user \"nobody\" to be");
            // The folder changes hands as well as the file. If root kept it, the folder would
            // refuse the save and the file's own mode would go untested.
            for (const QString& mine : {folder, path})
                QVERIFY(::chown(QFile::encodeName(mine).constData(), nobody->pw_uid,
                                nobody->pw_gid) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        struct stat before {};
        // A file renamed over the settings could have the same bytes and mode but would bring
        // another inode, so the inode is noted for comparison.
        QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
        // The child's work returns an empty string for success and otherwise says what went wrong;
        // that text arrives in child.Message.
        const fixtures::ChildOutcome child = fixtures::RunUnprivileged([&]() -> std::string {
            TIniFile ini;
            if (ini.Load(path) != TIniFile::TLoadResult::Loaded) return "cannot read the file";
            ini.WriteString(QStringLiteral("main form"), QStringLiteral("Left"),
                            QStringLiteral("1"));
            QString error;
            if (ini.Save(path, &error)) return "the read-only file was replaced";
            if (!error.startsWith(path) || !error.contains(QStringLiteral("Permission denied")))
                return "the reason given: " + error.toStdString();
            return {};
        });
        // A child that could not be run proves nothing about Save, so the test is skipped with the
        // reason and not failed.
        if (!child.Ran) QSKIP(child.Message.c_str());
        QVERIFY2(child.Message.empty(), child.Message.c_str());
        struct stat after {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode & 07777, mode_t(0444));
        QCOMPARE(ReadFileBytes(path), original);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"korvid.ini"});
    }

    // The fallback handed to the parser is 2048, so the rows with malformed or oversized text
    // expect that number.
    void ParseIniInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "4096" << 4096;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading zeros stay decimal") << "010" << 10;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("0x hexadecimal") << "0x1000" << 4096;
        QTest::newRow("0X hexadecimal") << "0X1f" << 31;
        QTest::newRow("dollar hexadecimal") << "$800" << 2048;
        // Eight hexadecimal digits fill 32 bits and are read as a signed value: 4294967295 -
        // 4294967296 = -1. A ninth digit, as in 0x100000000, gives the fallback, and decimal
        // numbers never wrap.
        QTest::newRow("hexadecimal wraps at 32 bits") << "$FFFFFFFF" << -1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the plain literal
        // with a minus would have a wider type than the column.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("too large") << "2147483648" << 2048;
        QTest::newRow("too long hexadecimal") << "0x100000000" << 2048;
        QTest::newRow("letters") << "abc" << 2048;
        QTest::newRow("empty") << "" << 2048;
        QTest::newRow("bare 0x") << "0x" << 2048;
        QTest::newRow("bare dollar") << "$" << 2048;
        QTest::newRow("trailing letters") << "12ab" << 2048;
        QTest::newRow("inner blank") << "1 2" << 2048;
        QTest::newRow("exponent") << "1e3" << 2048;
        QTest::newRow("hexadecimal digits without prefix") << "ff" << 2048;
        QTest::newRow("two signs") << "--1" << 2048;
    }

    void ParseIniInteger() {
        QFETCH(QString, text);
        QFETCH(int, value);
        // The leading :: reaches the free function; without it the name would mean this test
        // method.
        QCOMPARE(::ParseIniInteger(text, 2048), value);
    }
};

// Nothing here needs a window, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TIniFileTest)
#include "IniFileTest.moc"
