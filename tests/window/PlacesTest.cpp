// The places box: the mount table read without touching any volume, the
// volumes a user browses picked from it, and volumes mounted and
// unmounted while the window runs coming and going.

#include "window/shell/Places.h"
#include "OwnMounts.h"
#include "window/shell/ShellCombo.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drops the captions and keeps the order, so one comparison checks both which places are there and
// how they are sorted.
QStringList Paths(const std::vector<TPlace>& places) {
    QStringList paths;
    for (const TPlace& place : places)
        paths << place.Path;
    return paths;
}

// Reads the path stored with each entry, not the text shown. A labelled volume shows more than its
// path, so comparing shown text would miss it.
QStringList Listed(const TShellCombo& combo) {
    QStringList paths;
    for (int i = 0; i < combo.count(); ++i)
        paths << combo.itemData(i).toString();
    return paths;
}

// One mountinfo line: a mount of the whole file system unless root says
// otherwise.
QByteArray Line(const char* point, const char* type, const char* source, const char* root = "/") {
    // Number, parent and device are the same in each line, so rows differ only by point, type,
    // source and root. Line("/mnt/a", "ext4", "/dev/sde1") gives "30 1 8:1 / /mnt/a rw,relatime
    // shared:1 - ext4 /dev/sde1 rw". Nothing is escaped here: a point with a blank would have to
    // be passed with \040.
    return QByteArray("30 1 8:1 ") + root + ' ' + point + " rw,relatime shared:1 - " + type + ' ' +
           source + " rw\n";
}

} // namespace

class TPlacesTest : public QObject {
    Q_OBJECT

private slots:
    void ParseMountInfo_() {
        // The optional fields before the lone dash vary, none for /proc and two for the vfat line,
        // so type and source have to be found from the dash and not by counting fields.
        const QByteArray text =
            "22 28 0:21 / /proc rw,nosuid - proc proc rw\n"
            "40 28 8:17 / /media/ann/My\\040Music rw master:3 shared:9 - vfat /dev/sdb1 rw\n"
            "a line that is not a mount\n"
            "41 28 0:50 /sub /srv/x rw - nfs4 server:/export rw\n";
        const std::vector<TMount> mounts = ParseMountInfo(text);
        // Four lines give three mounts: the malformed one is dropped and the line after it is
        // still read.
        QCOMPARE(mounts.size(), std::size_t(3));
        // The table writes a blank in a path as the octal escape \040, and the parser has to turn
        // it back.
        QCOMPARE(mounts[1].Point, QStringLiteral("/media/ann/My Music"));
        QCOMPARE(mounts[1].Type, QStringLiteral("vfat"));
        QCOMPARE(mounts[1].Source, QStringLiteral("/dev/sdb1"));
        QCOMPARE(mounts[2].Root, QStringLiteral("/sub"));
        QCOMPARE(mounts[2].Source, QStringLiteral("server:/export"));
    }

    void PlacesOf__data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("volumes");
        // The table has /mnt/data ahead of /media/nas, while the expected list is in path order.
        // "/" is not named here because PlacesOf_ puts it in front for every row.
        QTest::newRow("disks, removable media and shares")
            << Line("/", "ext4", "/dev/sda1") + Line("/mnt/data", "xfs", "/dev/sda3") +
                   Line("/run/media/ann/USB", "vfat", "/dev/sdb1") +
                   // A share whose server is gone is listed all the same:
                   // nothing asks it anything.
                   Line("/media/nas", "nfs4", "nas:/music") + Line("/srv/smb", "cifs", "//pc/share")
            << QStringList{"/media/nas", "/mnt/data", "/run/media/ann/USB", "/srv/smb"};
        // The squashfs line has a device, /dev/loop0, as its source and still gives no volume, so
        // a device name alone does not make a mount worth listing.
        QTest::newRow("the system's own file systems")
            << Line("/proc", "proc", "proc") + Line("/sys/fs/cgroup", "cgroup2", "cgroup2") +
                   Line("/run/user/1000", "tmpfs", "tmpfs") + Line("/dev/shm", "tmpfs", "tmpfs") +
                   Line("/snap/core/1", "squashfs", "/dev/loop0") +
                   Line("/run/user/1000/doc", "fuse.portal", "portal") +
                   Line("/var/lib/docker/overlay2/x/merged", "overlay", "overlay")
            << QStringList();
        // Both lines have a root other than "/", yet only the btrfs one is a volume: a subvolume
        // is normally mounted that way, while on ext4 such a root means a folder shown a second
        // time.
        QTest::newRow("a bind mount of a folder, a btrfs subvolume")
            << Line("/srv/music", "ext4", "/dev/sda1", "/home/ann/music") +
                   Line("/data", "btrfs", "/dev/sdc1", "/@data")
            << QStringList{"/data"};
        // Two devices mounted on /mnt/b make one entry. /home/ann is a mount too, but it already
        // stands as the home place and must not come twice.
        QTest::newRow("each once, in path order, the home folder apart")
            << Line("/mnt/b", "ext4", "/dev/sdd1") + Line("/mnt/a", "ext4", "/dev/sde1") +
                   Line("/mnt/b", "ext4", "/dev/sdf1") + Line("/home/ann", "ext4", "/dev/sdg1")
            << QStringList{"/mnt/a", "/mnt/b"};
    }

    void PlacesOf_() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, volumes);
        const std::vector<TPlace> places =
            PlacesOf(ParseMountInfo(table), QStringLiteral("/home/ann"));
        // Root and home lead the list even in rows whose table has no line for them. This check
        // also makes sure that index 1 exists for the next one.
        QCOMPARE(Paths(places), QStringList({"/", "/home/ann"}) + volumes);
        QCOMPARE(places[1].Caption, QStringLiteral("Home (/home/ann)"));
    }

    void LabelsNameTheirDisks() {
        // Labels are looked up by the mount's source: /dev/sdb1 has one and gets "Music" before
        // its path, /dev/sdc1 has none and shows the bare path.
        const std::vector<TPlace> places =
            PlacesOf(ParseMountInfo(Line("/media/ann/disk", "ext4", "/dev/sdb1") +
                                    Line("/mnt/other", "ext4", "/dev/sdc1")),
                     QStringLiteral("/home/ann"), {{QStringLiteral("/dev/sdb1"), "Music"}});
        QCOMPARE(places.at(2).Caption, QStringLiteral("Music (/media/ann/disk)"));
        QCOMPARE(places.at(3).Caption, QStringLiteral("/mnt/other"));
    }

    void TheBoxFollowsMountsAndUnmounts() {
        QTemporaryDir dir;
        const QString volume = dir.filePath(QStringLiteral("volume"));
        QVERIFY(QDir().mkpath(volume));
        const QString home = QDir::homePath();
        TShellCombo combo(SystemPlaces(home));
        combo.ShowFolder(home);
        TMountWatcher watcher;
        // The watcher is declared last and so destroyed first; the box and the home path captured
        // by reference outlive it.
        connect(&watcher, &TMountWatcher::Changed, &combo,
                [&] { combo.SetPlaces(SystemPlaces(home)); });
        // The folder exists by now but nothing is mounted on it. Without this check the wait below
        // could pass without any mount.
        QVERIFY(!Listed(combo).contains(volume));
        {
            // The mount lasts as long as this block, and the wait after the brace counts on it
            // being gone by then. ramfs needs no device behind it.
            TScopedMount mount(volume, "ramfs", "mode=0755");
            if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
            // The wait runs the event loop, which the watcher needs to deliver its signal; a plain
            // check would look too early.
            QTRY_VERIFY(Listed(combo).contains(volume));
            QCOMPARE(combo.CurrentPlace(), home); // still showing where it was
        }
        QTRY_VERIFY(!Listed(combo).contains(volume));
        QCOMPARE(combo.CurrentPlace(), home);
    }
};

// Written out instead of QTEST_MAIN because UseOwnMounts has to run before QApplication, which may
// start threads.
int main(int argc, char** argv) {
    // While the process has one thread: mounts of its own.
    const QString mounts = UseOwnMounts();
    // An empty text means the process has its own mounts. Otherwise the text is the reason, and
    // the run goes on with the tests that need no mount.
    if (!mounts.isEmpty()) qInfo("Tests that mount a file system skip: %s", qPrintable(mounts));
    QApplication app(argc, argv);
    TPlacesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlacesTest.moc"
