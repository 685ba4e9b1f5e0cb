#include "Settings.h"
#include "SettingsMedium.h"
#include "IniFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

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
        QTest::newRow("last extension only") << "/opt/korvid.x.bin"
                                             << "/opt/korvid.x.ini";
        QTest::newRow("dot in a folder") << "/opt/tools.d/korvid"
                                         << "/opt/tools.d/korvid.ini";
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

    void DetectionPrecision_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("no section") << QString() << 2048;
        QTest::newRow("hexadecimal") << "[MP3]\nFileDetectionPrecision=0x1000\n" << 4096;
        QTest::newRow("not a number") << "[MP3]\nFileDetectionPrecision=abc\n" << 2048;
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
        QTest::newRow("read-only mount") << true << true << qulonglong(0xEF53) << false;
        QTest::newRow("iso 9660") << true << false << qulonglong(Iso9660FileSystem) << false;
        QTest::newRow("udf") << true << false << qulonglong(UdfFileSystem) << false;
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
        const TVolumeQuery query = [&](const QString& folder) {
            asked << folder;
            TVolumeFacts facts;
            facts.Examined = true;
            return facts;
        };
        QVERIFY(SettingsStorageAllowed(QStringLiteral("/opt/tools/korvid.ini"), query));
        QCOMPARE(asked, QStringList{QStringLiteral("/opt/tools")});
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
        const TVolumeFacts facts = QueryVolume(dir.path());
        ::umount(target.constData());
        QVERIFY(facts.Examined);
        QVERIFY(facts.ReadOnly);
        QVERIFY(!StorageAllowedOn(facts));
    }
};

QTEST_GUILESS_MAIN(TSettingsTest)
#include "SettingsTest.moc"
