// Deleting: the desktop's trash for a new account and on a second volume,
// the folders never deleted for good, and permanent deletions that stop
// part-way, meet another file system or are cancelled.

#include "window/files/Trash.h"
#include "ChildProcess.h"
#include "OwnMounts.h"
#include "SourcePlurals.h"
#include "TestFiles.h"
#include "window/common/PosixPath.h"
#include "window/files/PermanentDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the trash and the permanent deletion on real files and compares the returned outcome with
// what is then on disk. main prepares a temporary home and working folder before the application
// object exists, and init gives each test a fresh folder of its own. The home is shared by the
// tests, so what one puts in its trash is there for the next, and the test of the new account has
// to run first. Tests that need a second file system mount one or skip, and the one about
// permissions deletes in a child process without root's powers.
ino_t Inode(const QString& path) {
    struct stat facts {};
    return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_ino : 0;
}

// Hands path to "nobody" (as root; otherwise the test already runs as a
// user without root's powers and keeps its own files).
bool GiveToNobody(const QString& path) {
    if (::geteuid() != 0) return true;
    // A system without this user makes the function return false, before chown would read the
    // missing entry.
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr &&
           ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test. Slots ending in _data supply the rows of the test they are named after.
class TTrashTest : public QObject {
    Q_OBJECT

public:
    TTrashTest(QString home, QString work) : Home(std::move(home)), Work(std::move(work)) {}

private:
    const QString Home; // a new account's home, without .local/share
    const QString Work; // the working folder, which must stay empty
    // Replaced by init; the old folder is deleted with its contents at that moment, and the last
    // one when the test object goes.
    std::unique_ptr<QTemporaryDir> Dir;

    // Valid only after init has made Dir.
    QString At(const QString& name) const { return Dir->filePath(name); }

private slots:
    // The counts read as the program words them: "1 file", "2 files".
    void initTestCase() { InstallSourcePlurals(); }
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
    }

    // Work is the current folder of the process, so a file written by mistake under a relative
    // path shows up here and fails the test that wrote it.
    void cleanup() { QCOMPARE(FolderNames(Work), QStringList()); }

    void ANewAccountGetsItsTrashMade() {
        // Holds only while no earlier test has trashed anything into this home.
        QVERIFY(!QFileInfo::exists(Home + "/.local"));
        QCOMPARE(HomeTrashFolder(), Home + "/.local/share/Trash");
        MustWriteTestFile(At("a.mp3"), "a");
        QVERIFY(QDir().mkpath(At("folder/inner")));
        // A file, a folder with contents and a missing path: the missing one must be reported as a
        // failure without keeping the others from the trash.
        const TTrashOutcome outcome = MoveToTrash({At("a.mp3"), At("folder"), At("gone.mp3")});
        QCOMPARE(outcome.Trashed, (QStringList{At("a.mp3"), At("folder")}));
        QVERIFY(outcome.NoTrash.empty());
        QCOMPARE(outcome.Failures.size(), std::size_t(1));
        QCOMPARE(outcome.Failures.front().Path, At("gone.mp3"));
        QVERIFY(FolderNames(Dir->path()).isEmpty());
        const QString trash = Home + "/.local/share/Trash";
        QCOMPARE(FolderNames(trash + "/files"), (QStringList{"a.mp3", "folder"}));
        // By the desktop's trash rules the item lies in files and its record, the same name with
        // .trashinfo, in info.
        QCOMPARE(FolderNames(trash + "/info"),
                 (QStringList{"a.mp3.trashinfo", "folder.trashinfo"}));
        QVERIFY(QFileInfo(trash + "/files/folder/inner").isDir());
    }

    void AnotherVolumeKeepsItsOwnTrash() {
        QVERIFY(QDir().mkpath(At("volume")));
        TScopedMount mount(At("volume"), "ramfs", "mode=0755");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        MustWriteTestFile(At("volume/song.mp3"), "s");
        // Taken before the move. A rename within one file system keeps the inode, while a copy
        // would get a new one.
        const ino_t inode = Inode(At("volume/song.mp3"));
        const TTrashOutcome outcome = MoveToTrash({At("volume/song.mp3")});
        QCOMPARE(outcome.Trashed, QStringList{At("volume/song.mp3")});
        // Moved within the volume, never copied to the home trash.
        const QString trash = At("volume/.Trash-%1").arg(::geteuid());
        QCOMPARE(Inode(trash + "/files/song.mp3"), inode);
        QVERIFY(QFileInfo::exists(trash + "/info/song.mp3.trashinfo"));
        QVERIFY(!QFileInfo::exists(Home + "/.local/share/Trash/files/song.mp3"));
    }

    void AnItemNoTrashTakesIsNamedWithTheReason() {
        // The desktop keeps no trash on system file systems such as tmpfs.
        QVERIFY(QDir().mkpath(At("volume")));
        TScopedMount mount(At("volume"), "tmpfs", "size=64k");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        MustWriteTestFile(At("volume/song.mp3"), "s");
        const TTrashOutcome outcome = MoveToTrash({At("volume/song.mp3")});
        QVERIFY(outcome.Trashed.isEmpty());
        // The item exists but has no trash to go to, so it is listed in NoTrash, unlike the
        // missing file above, which counts as a failure.
        QCOMPARE(outcome.NoTrash.size(), std::size_t(1));
        QCOMPARE(outcome.NoTrash.front().Path, At("volume/song.mp3"));
        QVERIFY(!outcome.NoTrash.front().Reason.isEmpty());
        // The file is still there with its contents: no trash must not turn into a deletion.
        QCOMPARE(ReadTestFile(At("volume/song.mp3")), QByteArray("s"));
    }

    // The trash is handed a name's own bytes: a name that is not UTF-8
    // goes whole, and its record holds the bytes it came from.
    void NamesThatAreNotUtf8GoByTheirBytes_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        // In UTF-8 the byte E9 must be followed by continuation bytes; here a dot follows, so the
        // name is not valid UTF-8.
        QTest::newRow("a Latin-1 file") << QByteArray("caf\xE9.mp3") << false;
        QTest::newRow("a windows-1251 folder") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << true;
    }
    void NamesThatAreNotUtf8GoByTheirBytes() {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        // The path is put together as bytes and used with POSIX calls, since a plain QString
        // conversion could lose the name.
        const QByteArray path = QFile::encodeName(Dir->path()) + '/' + name;
        const QByteArray inner = "/\xFF.mp3";
        if (folder) {
            QCOMPARE(::mkdir(path.constData(), 0755), 0);
            QVERIFY(WriteRawFile(path + inner, {'x'}));
        } else {
            QVERIFY(WriteRawFile(path, {'x'}));
        }
        // PathFromNative gives the QString form that MoveToTrash can turn back into the same
        // bytes; the outcome must name the item in that form too.
        const TTrashOutcome outcome = MoveToTrash({PathFromNative(path)});
        QCOMPARE(outcome.Trashed, QStringList{PathFromNative(path)});
        QVERIFY(outcome.NoTrash.empty() && outcome.Failures.empty());
        QCOMPARE(::access(path.constData(), F_OK), -1);
        const QByteArray trash = QFile::encodeName(Home) + "/.local/share/Trash";
        // For the folder the file inside it is read, which shows that the contents came along
        // under their own raw name.
        QCOMPARE(ReadRawFile(trash + "/files/" + name + (folder ? inner : QByteArray())),
                 QByteArray("x"));
        // The record keeps the bytes percent-encoded with the slashes left as they are: caf, E9,
        // .mp3 becomes caf%E9.mp3. The newlines on both sides make the whole value count.
        QVERIFY(ReadRawFile(trash + "/info/" + name + ".trashinfo")
                    .contains("\nPath=" + path.toPercentEncoding("/") + '\n'));
        // QTemporaryDir cannot name these to remove them.
        std::error_code ignored;
        // These calls take the raw bytes, and the error_code form reports a failure instead of
        // throwing.
        std::filesystem::remove_all((trash + "/files/" + name).toStdString(), ignored);
        std::filesystem::remove((trash + "/info/" + name + ".trashinfo").toStdString(), ignored);
    }

    void ACancelLeavesTheRestInPlace() {
        MustWriteTestFile(At("a.mp3"));
        MustWriteTestFile(At("b.mp3"));
        // The callback is asked before an item is moved. It answers false at b.mp3, so a.mp3 is
        // already in the trash and b.mp3 is listed as untouched.
        const TTrashOutcome outcome = MoveToTrash(
            {At("a.mp3"), At("b.mp3")}, [&](const QString& item) { return item != At("b.mp3"); });
        QCOMPARE(outcome.Trashed, QStringList{At("a.mp3")});
        QCOMPARE(outcome.Untouched, QStringList{At("b.mp3")});
        QVERIFY(QFileInfo::exists(At("b.mp3")));
    }

    void NeverForGood_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the home folder") << "users/ann" << true;
        QTest::newRow("the folder that holds it") << "users" << true;
        // A link in the middle of a path is resolved, so this names the real home folder. In the
        // row "to-ann" the link is the last part, and deleting it would remove just the link.
        QTest::newRow("the home folder through a link") << "to-users/ann" << true;
        QTest::newRow("the trash") << "users/ann/.local/share/Trash" << true;
        // Neither the home folder nor above it, but deleting it would take the trash along.
        QTest::newRow("a folder that holds the trash") << "users/ann/.local" << true;
        QTest::newRow("a folder inside the trash") << "users/ann/.local/share/Trash/files" << false;
        QTest::newRow("a link to the home folder") << "to-ann" << false;
        QTest::newRow("a file in the home folder") << "users/ann/song.mp3" << false;
        QTest::newRow("another folder") << "other" << false;
    }

    void NeverForGood() {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        QVERIFY(QDir().mkpath(At("users/ann/.local/share/Trash/files")));
        QVERIFY(QDir().mkpath(At("other")));
        MustWriteTestFile(At("users/ann/song.mp3"));
        QVERIFY(QFile::link(At("users"), At("to-users")));
        QVERIFY(QFile::link(At("users/ann"), At("to-ann")));
        // The protected folders are passed in, so the made-up home under Dir is tested and not the
        // one of the process.
        const TProtectedFolders folders{At("users/ann"), {At("users/ann/.local/share/Trash")}};
        // An empty refusal means that the deletion may go ahead.
        QCOMPARE(!PermanentDeleteRefusal(At(path), folders).isEmpty(), refused);
    }

    void NeverForGoodTheTrashOfAVolume() {
        QVERIFY(QDir().mkpath(At("volume")));
        TScopedMount mount(At("volume"), "ramfs", "mode=0755");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        const QString trash = At("volume/.Trash-%1").arg(::geteuid());
        QVERIFY(QDir().mkpath(trash + "/files"));
        QVERIFY(QDir().mkpath(At("volume/music")));
        // No trash folder is named here, so the volume's own trash has to be recognised without
        // help from the caller.
        const TProtectedFolders folders{Home, {}};
        QVERIFY(!PermanentDeleteRefusal(At("volume"), folders).isEmpty());
        QVERIFY(!PermanentDeleteRefusal(trash, folders).isEmpty());
        // An ordinary folder beside the trash shows that the volume as a whole is not barred.
        QVERIFY(PermanentDeleteRefusal(At("volume/music"), folders).isEmpty());
    }

    void PermanentDeleteRemovesTrees() {
        QVERIFY(QDir().mkpath(At("f/g")));
        MustWriteTestFile(At("f/g/x"), "x");
        MustWriteTestFile(At("keep"), "k");
        QVERIFY(QFile::link(At("keep"), At("f/link"))); // a link is removed, not followed
        const TDeleteOutcome outcome = DeletePermanently({At("f")});
        QCOMPARE(outcome.Items.size(), std::size_t(1));
        QVERIFY(outcome.Items.front().Gone);
        QCOMPARE(outcome.Items.front().Removed, 4); // x, g, the link and f itself
        QVERIFY(DeleteReport(outcome).isEmpty());
        // keep is still there, so the link to it was removed without touching its target.
        QCOMPARE(FolderNames(Dir->path()), QStringList{"keep"});
    }

    // QTemporaryDir makes its folder private to its owner. The rights to read and enter it are
    // opened first, or the child running as another user could not reach album.
    void APartialDeletionSaysWhatWentAndWhatStayed() {
        // album/a.mp3 and album/cd1/x.mp3 may go; album/cd1/lock/y.mp3 may
        // not, for lock is not the user's. Root would delete it all.
        QVERIFY(QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
        QVERIFY(QDir().mkpath(At("album/cd1/lock")));
        MustWriteTestFile(At("album/a.mp3"));
        MustWriteTestFile(At("album/cd1/x.mp3"));
        MustWriteTestFile(At("album/cd1/lock/y.mp3"));
        // lock and y.mp3 are left out on purpose: under root they stay root's, so the child may
        // not change them.
        for (const char* mine : {"album", "album/a.mp3", "album/cd1", "album/cd1/x.mp3"})
            QVERIFY(GiveToNobody(At(mine)));
        // Removing a file needs write permission on its folder, not on the file. lock can be read
        // and entered but not written, so y.mp3 is found and cannot be removed.
        QVERIFY(QFile::setPermissions(At("album/cd1/lock"), QFile::ReadOwner | QFile::ExeOwner |
                                                                QFile::ReadOther |
                                                                QFile::ExeOther));
        const QString album = At("album");
        // The child's verdict comes back as text: empty when the checks hold, otherwise what went
        // wrong.
        const fixtures::ChildOutcome child = fixtures::RunUnprivileged([&]() -> std::string {
            const TDeleteOutcome outcome = DeletePermanently({album});
            const TDeletedItem& item = outcome.Items.at(0);
            // Removed counts a.mp3 and x.mp3. Left names y.mp3 alone, the entry that could not go,
            // and not lock, cd1 and album, which stay because of it.
            if (item.Gone || item.Removed != 2 || item.Left.size() != 1 ||
                item.Left[0].Path != album + "/cd1/lock/y.mp3")
                return "unexpected outcome:\n" + DeleteReport(outcome).toStdString();
            const QString report = DeleteReport(outcome);
            if (!report.contains(album + ": 2 entries in it were deleted") ||
                !report.contains(album + "/cd1/lock/y.mp3: " + ErrnoTextFor(EACCES)))
                return "the report says:\n" + report.toStdString();
            return {};
        });
        // A child that could not be started skips the test; one that ran and brought back a
        // message fails it.
        if (!child.Ran) QSKIP(child.Message.c_str());
        QVERIFY2(child.Message.empty(), child.Message.c_str());
        QCOMPARE(FolderNames(At("album")), QStringList{"cd1"});
        QCOMPARE(FolderNames(At("album/cd1")), QStringList{"lock"});
        QCOMPARE(FolderNames(At("album/cd1/lock")), QStringList{"y.mp3"});
        // Write permission is given back so that the temporary folder can be cleared away by a
        // user without root's powers.
        QVERIFY(QFile::setPermissions(At("album/cd1/lock"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void ADeletionStaysOnItsFileSystem() {
        QVERIFY(QDir().mkpath(At("f/mnt")));
        MustWriteTestFile(At("f/other.mp3"));
        TScopedMount mount(At("f/mnt"), "ramfs", "mode=0755");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        // Written after the mount, so it lies on the other file system and not in the folder
        // beneath.
        MustWriteTestFile(At("f/mnt/inner.mp3"));
        const TDeleteOutcome outcome = DeletePermanently({At("f")});
        const TDeletedItem& item = outcome.Items.at(0);
        QVERIFY(!item.Gone);
        // The one removed entry is other.mp3. The mount point is reported as left, its contents
        // are not listed, and f stays because it is not empty.
        QCOMPARE(item.Removed, 1);
        QCOMPARE(item.Left.size(), std::size_t(1));
        QCOMPARE(item.Left.front().Path, At("f/mnt"));
        QVERIFY(DeleteReport(outcome).contains(At("f/mnt") + ": another file system"));
        QCOMPARE(FolderNames(At("f/mnt")), QStringList{"inner.mp3"});
        QVERIFY(!QFileInfo::exists(At("f/other.mp3")));
    }

    void ACancelledDeletionSaysWhatIsLeft() {
        MustWriteTestFile(At("a.mp3"));
        QVERIFY(QDir().mkpath(At("b")));
        for (const char* name : {"b/1.mp3", "b/2.mp3", "b/3.mp3"})
            MustWriteTestFile(At(name));
        MustWriteTestFile(At("c.mp3"));
        // The count runs across the items: a.mp3 makes it 1, the first file in b makes it 2, and 2
        // < 2 is false, so the deletion stops inside b.
        const TDeleteOutcome outcome =
            DeletePermanently({At("a.mp3"), At("b"), At("c.mp3")},
                              [](qint64 removed, const QString&) { return removed < 2; });
        QVERIFY(outcome.Cancelled);
        // c.mp3 was not begun, so it has no item of its own and appears under Untouched.
        QCOMPARE(outcome.Items.size(), std::size_t(2));
        QVERIFY(outcome.Items[0].Gone);
        QVERIFY(!outcome.Items[1].Gone);
        QCOMPARE(outcome.Items[1].Removed, 1);
        QCOMPARE(outcome.Untouched, QStringList{At("c.mp3")});
        const QString report = DeleteReport(outcome);
        QVERIFY(report.startsWith(QLatin1String("The permanent deletion was cancelled.")));
        QVERIFY(report.contains(QStringLiteral("Deleted for good:\n%1").arg(At("a.mp3"))));
        QVERIFY(report.contains(At("b") + ": 1 entry in it was deleted"));
        QVERIFY(report.contains(QStringLiteral("Not touched:\n%1").arg(At("c.mp3"))));
        // Which of the three files went depends on the order the folder is read in, so only the
        // number left is checked.
        QCOMPARE(FolderNames(At("b")).size(), 2);
    }

private:
    // Gives the system's own wording in the current locale, so the report is compared without a
    // fixed English text.
    static QString ErrnoTextFor(int error) { return QString::fromLocal8Bit(strerror(error)); }
};

int main(int argc, char** argv) {
    // While the process has one thread: mounts of its own.
    const QString mounts = UseOwnMounts();
    // A non-empty text is the reason why mounting is not possible; the other tests still run.
    if (!mounts.isEmpty()) qInfo("Tests that mount a file system skip: %s", qPrintable(mounts));
    // A new account: a home without .local/share and no XDG_DATA_HOME, set
    // before anything reads them; and a working folder that nothing may
    // fill.
    QTemporaryDir home;
    QTemporaryDir work;
    qputenv("HOME", QFile::encodeName(home.path()));
    // If it were set, the trash would be looked for there and not under the temporary HOME, and
    // the tests could fill the real user's trash.
    qunsetenv("XDG_DATA_HOME");
    // Without the empty working folder the check in cleanup would mean nothing, so the program
    // ends with an error before a test runs.
    if (!QDir::setCurrent(work.path())) return 2;
    QCoreApplication app(argc, argv);
    // Declared last, so it is destroyed first, along with its Dir, while home and work still
    // exist.
    TTrashTest test(home.path(), work.path());
    return QTest::qExec(&test, argc, argv);
}

#include "TrashTest.moc"
