/*
 * Checks where the settings file goes, whether it may be stored there and how one number is read
 * from it. Some tests work on plain values: an executable's path becomes an ini path, and a
 * TSettingsPlace decides between the program's own folder and the user's configuration folder.
 * Others hand made-up volume facts to the storage rule, and the rest go to the real system with
 * temporary folders, a child process and a mount. A method ending in _data fills the rows that the
 * method of the same name fetches by column name. The class holds no state, so no test depends on
 * another.
 */
#include "window/settings/Settings.h"
#include "ChildProcess.h"
#include "TestFiles.h"
#include "window/settings/IniFile.h"
#include "window/settings/SettingsMedium.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

class TSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void SettingsFileName_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("settings");
        QTest::newRow("no extension") << "/usr/bin/korvid"
                                      << "/usr/bin/korvid.ini";
        QTest::newRow("build folder") << "/src/build/korvid"
                                      << "/src/build/korvid.ini";
        QTest::newRow("extension replaced") << "/opt/korvid.bin"
                                            << "/opt/korvid.ini";
        // Only the part after the last dot is replaced: korvid.x.bin keeps korvid.x and gets .ini.
        QTest::newRow("last extension only") << "/opt/korvid.x.bin"
                                             << "/opt/korvid.x.ini";
        // The dot has to be looked for in the file name alone. Cutting at the last dot of the
        // whole path would give /opt/tools.ini here.
        QTest::newRow("dot in a folder") << "/opt/tools.d/korvid"
                                         << "/opt/tools.d/korvid.ini";
        // A leading dot hides the file and starts no extension. Replacing from it would leave a
        // file called just ".ini".
        QTest::newRow("hidden name") << "/home/u/.korvid"
                                     << "/home/u/.korvid.ini";
        QTest::newRow("another name") << "/usr/bin/tageditor"
                                      << "/usr/bin/tageditor.ini";
    }

    void SettingsFileName() {
        QFETCH(QString, executable);
        QFETCH(QString, settings);
        QCOMPARE(SettingsFileNameFor(executable), settings);
    }

    void SettingsLocation_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("settings");
        // Expected whenever configHome is empty or ignored. It must agree with the home folder
        // /home/ann that SettingsLocation() passes in.
        const QString config = QStringLiteral("/home/ann/.config/korvid/");
        QTest::newRow("its own writable folder") << "/home/ann/apps/korvid" << true << ""
                                                 << "/home/ann/apps/korvid.ini";
        QTest::newRow("a folder the user cannot write")
            << "/srv/tools/korvid" << false << "" << config + "korvid.ini";
        // The folder is writable here and is still not used: being below /usr outweighs the flag.
        QTest::newRow("installed in /usr, run by root")
            << "/usr/bin/korvid" << true << "" << config + "korvid.ini";
        QTest::newRow("installed in /usr/local")
            << "/usr/local/bin/korvid" << false << "" << config + "korvid.ini";
        QTest::newRow("installed in /opt")
            << "/opt/korvid/bin/korvid" << true << "" << config + "korvid.ini";
        // The comparison goes by whole path parts. /optical begins with the letters of /opt but
        // does not lie below it, so the file stays beside the program.
        QTest::newRow("a folder that only starts like /opt") << "/optical/korvid" << true << ""
                                                             << "/optical/korvid.ini";
        QTest::newRow("XDG_CONFIG_HOME") << "/usr/bin/korvid" << false << "/home/ann/cfg"
                                         << "/home/ann/cfg/korvid/korvid.ini";
        // A relative folder would change with the working directory, so the result is the same as
        // with no value at all.
        QTest::newRow("a relative XDG_CONFIG_HOME is ignored")
            << "/usr/bin/korvid" << false << "cfg" << config + "korvid.ini";
        // The file name follows the executable while the folder stays korvid, so both programs
        // share the folder but not the file.
        QTest::newRow("another name keeps its own file")
            << "/usr/bin/korvid-test" << false << "" << config + "korvid-test.ini";
    }

    void SettingsLocation() {
        QFETCH(QString, executable);
        QFETCH(bool, writable);
        QFETCH(QString, configHome);
        QFETCH(QString, settings);
        const TSettingsPlace place{executable, writable, configHome, QStringLiteral("/home/ann")};
        QCOMPARE(SettingsFileLocation(place), settings);
    }

    void AnExecutableInAFolderTheUserCannotWrite() {
        // Root may write any folder: the user is "nobody" in a child, and
        // the folder is root's.
        QTemporaryDir dir;
        // QTemporaryDir makes its folder for the owner only. Another user must be able to pass
        // through it, or the child could not reach bin at all.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString executable = dir.filePath(QStringLiteral("bin/korvid"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        MustWriteTestFile(executable);
        // An ordinary user owns the folder just made, so its write permission is taken away. For
        // root the mode would change nothing, as root may write regardless; there the change of
        // user does the work.
        if (::geteuid() != 0)
            QVERIFY(::chmod(QFile::encodeName(dir.filePath("bin")).constData(), 0555) == 0);
        // The child answers with a text, and an empty one means success. QVERIFY cannot be used
        // inside, since it leaves by a plain return and this lambda has to return a string.
        const fixtures::ChildOutcome child = fixtures::RunUnprivileged([&]() -> std::string {
            const TSettingsPlace place = SettingsPlaceOf(executable);
            if (place.FolderWritable) return "the folder counts as writable";
            const QString settings = SettingsFileLocation(place);
            // Only the end of the path is compared, because the folder before it depends on the
            // user and the environment.
            if (settings.startsWith(dir.path()) || !settings.endsWith("/korvid/korvid.ini"))
                return "settings at " + settings.toStdString();
            return {};
        });
        if (!child.Ran) QSKIP(child.Message.c_str());
        QVERIFY2(child.Message.empty(), child.Message.c_str());
        // The user's own folder keeps the file beside the program.
        QCOMPARE(SettingsFileLocation(SettingsPlaceOf(QDir::currentPath() + "/korvid")),
                 QDir::currentPath() + "/korvid.ini");
        ::chmod(QFile::encodeName(dir.filePath("bin")).constData(), 0755);
    }

    void MissingSettingsFoldersAreMadeForTheOwnerOnly() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("config/korvid/korvid.ini"));
        QString error;
        QVERIFY2(MakeSettingsFolder(file, &error), qPrintable(error));
        // One call makes both levels, and the outer folder must be as private as the inner one.
        // The mask 0777 drops the file type bits that st_mode also holds.
        for (const char* folder : {"config", "config/korvid"}) {
            struct stat facts {};
            QVERIFY(::stat(QFile::encodeName(dir.filePath(folder)).constData(), &facts) == 0);
            QCOMPARE(facts.st_mode & 0777, mode_t(0700));
        }
        // Only the folders are made, not the settings file itself.
        QVERIFY(!QFileInfo::exists(file));
        MustWriteTestFile(dir.filePath(QStringLiteral("plain")));
        // "plain" is a file, so no folder can be made below it. The message has to begin with the
        // path that could not be made.
        QVERIFY(
            !MakeSettingsFolder(dir.filePath(QStringLiteral("plain/korvid/korvid.ini")), &error));
        QVERIFY2(error.startsWith(dir.filePath(QStringLiteral("plain/korvid"))), qPrintable(error));
    }

    void DetectionPrecision_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // 2048 is the default. It also comes back when the key is absent or its text is no number.
        QTest::newRow("no section") << QString() << 2048;
        QTest::newRow("hexadecimal") << "[MP3]\nFileDetectionPrecision=0x1000\n" << 4096;
        QTest::newRow("not a number") << "[MP3]\nFileDetectionPrecision=abc\n" << 2048;
        // The reader checks no range, so its callers must not take the value to be positive.
        QTest::newRow("passed on unchecked") << "[MP3]\nFileDetectionPrecision=-1\n" << -1;
        QTest::newRow("other key only") << "[MP3]\nPrecision=100\n" << 2048;
        QTest::newRow("case of the names") << "[mp3]\nfiledetectionprecision=512\n" << 512;
    }

    void DetectionPrecision() {
        QFETCH(QString, text);
        QFETCH(int, value);
        TIniFile ini;
        QVERIFY(ini.FromText(text));
        QCOMPARE(ReadDetectionPrecision(ini), value);
    }

    void StorageAllowed_data() {
        QTest::addColumn<bool>("examined");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<qulonglong>("type");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("ext4") << true << false << qulonglong(0xEF53) << true;
        QTest::newRow("nfs") << true << false << qulonglong(0x6969) << true;
        QTest::newRow("tmpfs") << true << false << qulonglong(0x01021994) << true;
        // The type is that of the ext4 row, so the read-only flag alone turns the answer.
        QTest::newRow("read-only mount") << true << true << qulonglong(0xEF53) << false;
        QTest::newRow("iso 9660") << true << false << qulonglong(Iso9660FileSystem) << false;
        QTest::newRow("udf") << true << false << qulonglong(UdfFileSystem) << false;
        // The flag and the type would both pass. A volume that could not be examined is refused
        // all the same.
        QTest::newRow("not examined") << false << false << qulonglong(0xEF53) << false;
    }

    void StorageAllowed() {
        QFETCH(bool, examined);
        QFETCH(bool, readOnly);
        QFETCH(qulonglong, type);
        QFETCH(bool, allowed);
        TVolumeFacts facts;
        facts.Examined = examined;
        facts.ReadOnly = readOnly;
        facts.FileSystemType = static_cast<unsigned long>(type);
        QCOMPARE(StorageAllowedOn(facts), allowed);
    }

    void DriveTestExaminesTheSettingsFolder() {
        QStringList asked;
        // Takes the place of the real query: it notes each folder asked about and reports an
        // examined volume, leaving the other facts at their defaults.
        const TVolumeQuery query = [&](const QString& folder) {
            asked << folder;
            TVolumeFacts facts;
            facts.Examined = true;
            return facts;
        };
        QTemporaryDir dir;
        QVERIFY(SettingsStorageAllowed(dir.filePath(QStringLiteral("korvid.ini")), query));
        QCOMPARE(asked, QStringList{dir.path()});
        // A settings folder not made yet: the volume it will be made on.
        asked.clear();
        // Neither config nor config/korvid exists, so the search climbs to the nearest folder that
        // does, dir.path(), and the query is called just once.
        QVERIFY(SettingsStorageAllowed(dir.filePath(QStringLiteral("config/korvid/korvid.ini")),
                                       query));
        QCOMPARE(asked, QStringList{dir.path()});
        // With no query to ask, nothing can be examined and the answer is no.
        QVERIFY(!SettingsStorageAllowed(QStringLiteral("/opt/korvid.ini"), TVolumeQuery()));
    }

    void QueryVolumeOnThisSystem() {
        QTemporaryDir dir;
        const TVolumeFacts facts = QueryVolume(dir.path());
        QVERIFY2(facts.Examined, qPrintable(facts.Reason));
        QVERIFY(!facts.ReadOnly);
        QVERIFY(StorageAllowedOn(facts));

        const TVolumeFacts missing = QueryVolume(dir.filePath(QStringLiteral("gone")));
        QVERIFY(!missing.Examined);
        QVERIFY2(missing.Reason.contains(QStringLiteral("gone")), qPrintable(missing.Reason));
    }

    void QueryVolumeSeesAReadOnlyMount() {
        QTemporaryDir dir;
        const QByteArray target = QFile::encodeName(dir.path());
        if (::mount("korvid-test", target.constData(), "tmpfs", MS_RDONLY, nullptr) != 0)
            QSKIP("mounting a read-only tmpfs is not permitted here");
        // Unmounting comes before the checks on purpose: a failing QVERIFY returns at once and
        // would leave the mount on a folder that QTemporaryDir is about to remove.
        const TVolumeFacts facts = QueryVolume(dir.path());
        ::umount(target.constData());
        QVERIFY(facts.Examined);
        QVERIFY(facts.ReadOnly);
        QVERIFY(!StorageAllowedOn(facts));
    }
};

// This main makes a QCoreApplication only, so the tests need no display and must not create
// widgets.
QTEST_GUILESS_MAIN(TSettingsTest)
#include "SettingsTest.moc"
