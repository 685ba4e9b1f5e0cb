// The logic under the file commands, without windows: the clipboard
// formats, free names, copying and moving with name clashes, links that
// lead a folder into itself, replacements that fail, names taken during a
// copy, cancelling, and the properties' facts.

#include "window/files/FileTransfer.h"
#include "OwnMounts.h"
#include "SourcePlurals.h"
#include "TestFiles.h"
#include "WriteFaults.h"
#include "window/common/PosixPath.h"
#include "window/files/FileClipboard.h"
#include "window/files/FileProperties.h"
#include "window/files/RenameCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Names that break anything that passes them through a shell or splits
// them on blanks.
const QStringList AwkwardNames = {
    QStringLiteral("two words.mp3"), QStringLiteral("it's \"quoted\".mp3"),
    QStringLiteral("-rf.mp3"),       QStringLiteral("line\nbreak.mp3"),
    QStringLiteral("100% $(x).mp3"), QStringLiteral("ünï ☃.mp3"),
};

// Gives the number of the file system that holds path, following links as stat does. A path that
// cannot be asked gives 0, so two such paths compare equal; MoveAcrossFileSystems then takes them
// for one file system and skips.
dev_t Device(const QString& path) {
    struct stat facts {};
    return ::stat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_dev : dev_t(0);
}

// Sets an extended attribute of path: 0 or the errno.
int SetAttribute(const QString& path, const char* name, const QByteArray& value) {
    // lsetxattr marks a link itself, not what it leads to, and the flags of 0 let it create the
    // attribute or overwrite one already there. The length is passed along, so a NUL inside the
    // value does not end it.
    return ::lsetxattr(QFile::encodeName(path).constData(), name, value.constData(),
                       std::size_t(value.size()), 0) == 0
               ? 0
               : errno;
}

// Reads an extended attribute of path itself, not of a link's target. Whatever makes the call
// fail, be it a missing attribute, a missing file or a file system without attributes, gives
// nullopt; an attribute that exists but is empty gives an empty array, so the two can be told
// apart.
std::optional<QByteArray> Attribute(const QString& path, const char* name) {
    // 64 KiB is the most Linux lets one attribute value hold, so a single call is enough and no
    // first call has to ask for the length.
    QByteArray value(65536, '\0');
    const ssize_t length = ::lgetxattr(QFile::encodeName(path).constData(), name, value.data(),
                                       std::size_t(value.size()));
    if (length < 0) return std::nullopt;
    // Cuts by the length the call returned, not at the first NUL, since the values compared here
    // may hold one.
    value.truncate(qsizetype(length));
    return value;
}

// An ACL as Linux keeps it in system.posix_acl_access (or _default): a
// version, then (tag, permissions, id) entries sorted by tag. It grants the
// user nobody (65534) reading beside the owner: for a file user::rw-
// user:65534:r-- group::r-- mask::r-- other::---, for a folder the same
// with x for all but others, so that its owner may still go in.
QByteArray AclWithNamedUser(bool folder) {
    QByteArray acl;
    const auto add32 = [&acl](quint32 value) {
        acl.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Each entry takes 8 bytes: 2 for the tag, 2 for the permissions, 4 for the id. With the 4
    // bytes of the version the five entries make 4 + 5 * 8 = 44 bytes. They must be added in the
    // order of their tags, as the kernel refuses an ACL that is out of order.
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        // For a folder 6 becomes 7 and 4 becomes 5, while the 0 of others stays 0 and so keeps
        // them out.
        if (folder && permissions != 0) permissions |= 1;
        acl.append(reinterpret_cast<const char*>(&tag), sizeof tag);
        acl.append(reinterpret_cast<const char*>(&permissions), sizeof permissions);
        add32(id);
    };
    // The id of entries that name nobody in particular: the owner, the group, the mask and others.
    const quint32 none = 0xFFFFFFFF;
    add32(2);
    entry(0x01, 6, none);  // user::rw-
    entry(0x02, 4, 65534); // user:nobody:r--
    entry(0x04, 4, none);  // group::r--
    // An ACL with a named user must have a mask. The mask also shows as the group bits of the
    // file's mode, so a file given this ACL has mode 0640 and a folder 0750.
    entry(0x10, 4, none);  // mask::r--
    entry(0x20, 0, none);  // other::---
    return acl;
}

} // namespace

// Tests TFileTransfer and the functions around it on real files in a temporary folder. init()
// gives each test, and each data row of a test, an empty Src and Dst, so no test sees what another
// left. Most transfers go from Src to Dst and are judged by the names and bytes found there
// afterwards, next to the TTransferResult. The callbacks AskClash and Progress stand in for the
// user and for other programs. Tests that need a file system of their own mount one and skip where
// that is not possible.
class TFileTransferTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Dir;
    // Both lie in Dir and so on one file system, where a rename can do a move. A test that wants
    // the copying road there has to set RenameMoves to false.
    QString Src, Dst;

private slots:
    // The counts read as the program words them: "1 file", "2 files".
    void initTestCase() { InstallSourcePlurals(); }
    // QtTest calls this before each test function and again before each of its data rows.
    // Assigning the new QTemporaryDir destroys the one before it, which removes its tree; the last
    // one goes with the test object.
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
        Src = Dir->filePath(QStringLiteral("src"));
        Dst = Dir->filePath(QStringLiteral("dst"));
        QVERIFY(QDir().mkpath(Src));
        QVERIFY(QDir().mkpath(Dst));
    }

    // Checks the bytes written for each format and then that reading them gives the same paths and
    // the same cut mark, once for a copy and once for a cut.
    void ClipboardFormats() {
        // The last name is Latin-1: its byte goes escaped as it is.
        const QStringList paths = {QStringLiteral("/m/a b.mp3"), QStringLiteral("/m/100%.mp3"),
                                   PathFromNative("/m/caf\xE9.mp3")};
        for (const bool cut : {false, true}) {
            std::unique_ptr<QMimeData> data(MakeFileMimeData(paths, cut));
            // In text/uri-list each line ends in CR LF, the last one too. The GNOME format below
            // differs: a first line with the verb, then plain LF between the lines and none at the
            // end.
            QCOMPARE(data->data(QStringLiteral("text/uri-list")),
                     QByteArray("file:///m/a%20b.mp3\r\nfile:///m/100%25.mp3\r\n"
                                "file:///m/caf%E9.mp3\r\n"));
            QCOMPARE(data->data(QStringLiteral("x-special/gnome-copied-files")),
                     QByteArray(cut ? "cut" : "copy") +
                         "\nfile:///m/a%20b.mp3\nfile:///m/100%25.mp3\nfile:///m/caf%E9.mp3");
            QCOMPARE(data->data(QStringLiteral("application/x-kde-cutselection")),
                     QByteArray(cut ? "1" : "0"));
            // Plain text is for people: the byte E9 becomes the replacement character here and
            // cannot be won back. The paths read below still match exactly, so they must come from
            // one of the formats with escapes.
            QCOMPARE(data->text(), QStringLiteral("/m/a b.mp3\n/m/100%.mp3\n/m/caf\uFFFD.mp3"));
            const TClipboardFiles back = ReadFileMimeData(data.get());
            QCOMPARE(back.Paths, paths);
            QCOMPARE(back.Cut, cut);
        }
    }

    // What other programs may put on the clipboard, one format at a time, so that no richer format
    // can help the reading out.
    void ClipboardFromOtherPrograms_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("cut");
        // The escaped line feed belongs to the second name. The list must be split into lines
        // before the escapes are decoded, or y and z.mp3 would come out as two entries.
        QTest::newRow("gnome cut") << "x-special/gnome-copied-files"
                                   << QByteArray("cut\nfile:///a/x.mp3\nfile:///a/y%0Az.mp3")
                                   << QStringList{"/a/x.mp3", "/a/y\nz.mp3"} << true;
        // Of the three lines only the last names a local file: the first is a comment, the second
        // has another scheme. The leading dash of -rf.mp3 is an ordinary part of the name.
        QTest::newRow("uri list, comments, CR LF, other schemes")
            << "text/uri-list"
            << QByteArray("# from a browser\r\nhttp://example.org/x.mp3\r\nfile:///a/-rf.mp3\r\n")
            << QStringList{"/a/-rf.mp3"} << false;
        // The lone byte E9 must survive as it is, while C3 A9 is the UTF-8 of one letter. The
        // second address also names localhost as its host, which means the same machine as no host
        // at all.
        QTest::newRow("an escaped byte that is not UTF-8")
            << "text/uri-list"
            << QByteArray("file:///a/caf%E9.mp3\r\nfile://localhost/a/%C3%A9\r\n")
            << QStringList{PathFromNative("/a/caf\xE9.mp3"), QStringLiteral("/a/\u00E9")} << false;
        // Of plain text only the line that is an absolute path counts; the other line is dropped
        // without spoiling the first.
        QTest::newRow("plain text paths") << "text/plain" << QByteArray("/a/x.mp3\nnot a path\n")
                                          << QStringList{"/a/x.mp3"} << false;
        QTest::newRow("text that names no file")
            << "text/plain" << QByteArray("hello") << QStringList() << false;
    }

    void ClipboardFromOtherPrograms() {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paths);
        QFETCH(bool, cut);
        QMimeData data;
        if (format == QLatin1String("text/plain"))
            data.setText(QString::fromUtf8(bytes));
        else
            data.setData(format, bytes);
        const TClipboardFiles files = ReadFileMimeData(&data);
        QCOMPARE(files.Paths, paths);
        QCOMPARE(files.Cut, cut);
    }

    // A plain URI list has no place to say whether the files were cut, so the mark comes in a
    // format of its own beside it, where 1 stands for a cut.
    void KdeCutMark() {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), "file:///a/x.mp3\r\n");
        data.setData(QStringLiteral("application/x-kde-cutselection"), "1");
        QVERIFY(ReadFileMimeData(&data).Cut);
    }

    // The number goes before the last extension. A dot at the very start begins a hidden name, not
    // an extension, and a folder has no extension, so "Vol. 1" keeps its dot and gets the number
    // at its end.
    void Numbered_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("second");
        QTest::newRow("file") << "song.mp3" << false << "song (2).mp3";
        QTest::newRow("two dots") << "a.b.mp3" << false << "a.b (2).mp3";
        QTest::newRow("no extension") << "README" << false << "README (2)";
        QTest::newRow("hidden file") << ".hidden" << false << ".hidden (2)";
        QTest::newRow("folder with dot") << "Vol. 1" << true << "Vol. 1 (2)";
    }

    void Numbered() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, second);
        QCOMPARE(NumberedName(name, 2, folder), second);
    }

    // With a.mp3 and a (2).mp3 taken, the first free number is 3. A name that nothing holds comes
    // back unchanged, without a number.
    void FreeNameSkipsTakenNumbers() {
        MustWriteTestFile(Dst + "/a.mp3", "1");
        MustWriteTestFile(Dst + "/a (2).mp3", "2");
        QCOMPARE(FreeName(Dst, QStringLiteral("a.mp3"), false), QStringLiteral("a (3).mp3"));
        QCOMPARE(FreeName(Dst, QStringLiteral("b.mp3"), false), QStringLiteral("b.mp3"));
    }

    // Copies the names and then moves them with the same TFileTransfer, so a run must leave
    // nothing behind that disturbs the next one.
    void CopyAndMoveAwkwardNames() {
        QStringList sources;
        for (const QString& name : AwkwardNames) {
            // Each file holds its own name as its content, so files swapped on the way would show
            // in the comparison below.
            MustWriteTestFile(Src + "/" + name, name.toUtf8());
            sources << Src + "/" + name;
        }
        TFileTransfer copy;
        TTransferResult result = copy.Run(sources, Dst, false);
        QVERIFY(result.Failures.empty());
        QCOMPARE(result.Created.size(), AwkwardNames.size());
        for (const QString& name : AwkwardNames) {
            QCOMPARE(ReadTestFile(Dst + "/" + name), name.toUtf8());
            QVERIFY(QFile::exists(Src + "/" + name));
        }
        const QString moved = Dir->filePath(QStringLiteral("moved"));
        QVERIFY(QDir().mkpath(moved));
        result = copy.Run(sources, moved, true);
        QVERIFY(result.Failures.empty());
        QVERIFY(FolderNames(Src).isEmpty());
        QCOMPARE(FolderNames(moved).size(), AwkwardNames.size());
    }

    void NamesThatAreNotUtf8AreNeverLost() {
        // A name that is not UTF-8 goes by its bytes, whether its folder
        // moves by copying or by a rename, and so does a file given alone.
        QVERIFY(QDir().mkpath(Src + "/album"));
        MustWriteTestFile(Src + "/album/t.mp3", "t");
        const QByteArray odd = "/caf\xe9 \xff.mp3";
        // The path is put together from bytes and opened with the system call, as encodeName on a
        // QString could not produce the lone bytes E9 and FF from ordinary text.
        const QByteArray raw = QFile::encodeName(Src + "/album") + odd;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "odd", 3), ssize_t(3));
        ::close(fd);
        TFileTransfer byCopy;
        byCopy.RenameMoves = false;
        TTransferResult result = byCopy.Run({Src + "/album"}, Dst, true);
        QVERIFY(result.Failures.empty());
        const QByteArray copied = QFile::encodeName(Dst + "/album") + odd;
        QCOMPARE(ReadRawFile(copied), QByteArray("odd"));
        // The move must have taken the original away as well; access gives -1 once nothing is left
        // at that name.
        QCOMPARE(::access(raw.constData(), F_OK), -1);
        const QString other = Dir->filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(other));
        // RenameMoves keeps its default here, and both folders lie in Dir, so the album can go as
        // a whole by a rename. The odd name inside must come through this road as it did through
        // the copying one.
        TFileTransfer byRename;
        result = byRename.Run({Dst + "/album"}, other, true);
        QVERIFY(result.Failures.empty());
        const QByteArray moved = QFile::encodeName(other + "/album") + odd;
        QCOMPARE(ReadRawFile(moved), QByteArray("odd"));
        // Here the odd name is the source itself instead of something found while walking a
        // folder. PathFromNative carries its bytes into the QString interface, and Created must
        // report the new path in that same form.
        result = byCopy.Run({PathFromNative(moved)}, Dst, false);
        QCOMPARE(result.Created, QStringList{PathFromNative(QFile::encodeName(Dst) + odd)});
        QCOMPARE(ReadRawFile(QFile::encodeName(Dst) + odd), QByteArray("odd"));
        // QTemporaryDir cannot name them either.
        ::unlink(moved.constData());
        ::unlink((QFile::encodeName(Dst) + odd).constData());
    }

    void CopyKeepsTimesAndModes() {
        MustWriteTestFile(Src + "/a.mp3", "abc");
        // Mode 0600 is narrower than what a new file usually gets. A copy that took the default
        // mode would be readable to others, which the last check of this test would notice.
        QVERIFY(QFile::setPermissions(Src + "/a.mp3", QFile::ReadOwner | QFile::WriteOwner));
        const QDateTime old = QDateTime::currentDateTime().addDays(-30);
        {
            QFile file(Src + "/a.mp3");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        TFileTransfer copy;
        copy.Run({Src + "/a.mp3"}, Dst, false);
        const QFileInfo copied(Dst + "/a.mp3");
        // Whole seconds are compared, so the test does not hang on how finely a file system stores
        // its times.
        QCOMPARE(copied.lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
        QCOMPARE(copied.permissions(), QFileInfo(Src + "/a.mp3").permissions());
        QVERIFY(!copied.permissions().testFlag(QFile::ReadOther));
    }

    void CopiesKeepExtendedAttributesAndAcls_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("move");
        QTest::newRow("a file copied") << false << false;
        QTest::newRow("a file moved to another file system") << false << true;
        QTest::newRow("a folder copied") << true << false;
        QTest::newRow("a folder moved to another file system") << true << true;
    }

    // Marks a file, or a folder and the file in it, with attributes and ACLs, sends it down the
    // copying road and compares what arrived. Without user attributes the test skips; without ACLs
    // it still runs, only leaving their checks out.
    void CopiesKeepExtendedAttributesAndAcls() {
        QFETCH(bool, folder);
        QFETCH(bool, move);
        // A value a text function would cut short: a NUL and a byte that is
        // not UTF-8.
        const QByteArray comment("x\0\xff y", 5);
        const QByteArray origin("https://music.test/a.mp3");
        // A throwaway file finds out what the file system can keep before the real items are made,
        // so that a lack of support is told as a skip and not as a failed copy.
        MustWriteTestFile(Src + "/probe", "p");
        if (const int error = SetAttribute(Src + "/probe", "user.probe", "1"); error != 0)
            QSKIP(qPrintable(QStringLiteral("the temporary folder's file system keeps no user "
                                            "extended attributes: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(error)))));
        const bool acls =
            SetAttribute(Src + "/probe", "system.posix_acl_access", AclWithNamedUser(false)) == 0;
        if (!acls) qInfo("the temporary folder's file system keeps no ACLs; they are not tried");
        QVERIFY(QFile::remove(Src + "/probe"));

        const QString item = Src + (folder ? "/album" : "/a.mp3");
        const QString file = folder ? item + "/t.mp3" : item;
        if (folder) QVERIFY(QDir().mkpath(item));
        MustWriteTestFile(file, "abc");
        QStringList marked = {file};
        if (folder) marked << item;
        for (const QString& path : marked) {
            QCOMPARE(SetAttribute(path, "user.xdg.comment", comment), 0);
            QCOMPARE(SetAttribute(path, "user.xdg.origin.url", origin), 0);
            // Only the folder itself gets the ACL with x. The track inside it, and a file sent
            // alone, get the plain one, because for a lone file path equals item but folder is
            // false.
            if (acls)
                QCOMPARE(SetAttribute(path, "system.posix_acl_access",
                                      AclWithNamedUser(folder && path == item)),
                         0);
        }
        // Only folders have a default ACL, the one that new entries in them inherit. It is set
        // after the track was written, so it has no part in the track's own ACL.
        if (folder && acls)
            QCOMPARE(SetAttribute(item, "system.posix_acl_default", AclWithNamedUser(false)), 0);
        // Taken after the ACL was set, since setting it changes the mode: with ACLs the file now
        // stands at 0640, whatever the umask made of it at first.
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(file).constData(), &before), 0);

        TFileTransfer transfer;
        transfer.RenameMoves = false; // the road of another file system
        const TTransferResult result = transfer.Run({item}, Dst, move);
        QVERIFY2(result.Failures.empty(),
                 qPrintable(FailureMessage(QStringLiteral("failures:"), result.Failures)));
        QCOMPARE(QFileInfo::exists(item), !move);

        const QString arrived = Dst + (folder ? "/album" : "/a.mp3");
        const QString arrivedFile = folder ? arrived + "/t.mp3" : arrived;
        QStringList copies = {arrivedFile};
        if (folder) copies << arrived;
        for (const QString& path : copies) {
            QCOMPARE(Attribute(path, "user.xdg.comment"), std::optional<QByteArray>(comment));
            QCOMPARE(Attribute(path, "user.xdg.origin.url"), std::optional<QByteArray>(origin));
            if (acls)
                QCOMPARE(Attribute(path, "system.posix_acl_access"),
                         std::optional<QByteArray>(AclWithNamedUser(path == arrived && folder)));
        }
        if (folder && acls)
            QCOMPARE(Attribute(arrived, "system.posix_acl_default"),
                     std::optional<QByteArray>(AclWithNamedUser(false)));
        // The mode agrees with the ACL's mask, as it did on the original.
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(arrivedFile).constData(), &after), 0);
        // The mask 07777 leaves out the bits for the kind of file and keeps the permissions with
        // the set-id and sticky bits.
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
        QCOMPARE(ReadTestFile(arrivedFile), QByteArray("abc"));
    }

    void ATargetWithoutExtendedAttributesStillGetsTheCopy() {
        // ramfs keeps no extended attributes at all: a copy there goes
        // without them, as a file manager's copy to such a disk does.
        const QString volume = Dir->filePath(QStringLiteral("ramfs"));
        QVERIFY(QDir().mkpath(volume));
        TScopedMount mount(volume, "ramfs");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        MustWriteTestFile(Src + "/a.mp3", "abc");
        // The source has to carry an attribute, or the copy would have nothing to lose and the
        // test would prove nothing.
        if (SetAttribute(Src + "/a.mp3", "user.xdg.comment", "kept") != 0)
            QSKIP("the temporary folder's file system keeps no user extended attributes");
        QVERIFY(QDir().mkpath(Src + "/album"));
        TFileTransfer transfer;
        const TTransferResult result =
            transfer.Run({Src + "/a.mp3", Src + "/album"}, volume, false);
        QVERIFY2(result.Failures.empty(),
                 qPrintable(FailureMessage(QStringLiteral("failures:"), result.Failures)));
        QCOMPARE(ReadTestFile(volume + "/a.mp3"), QByteArray("abc"));
        QVERIFY(QFileInfo(volume + "/album").isDir());
        // Shows that the attribute really was dropped, so the run above succeeded without it and
        // not because the mount kept it after all.
        QCOMPARE(Attribute(volume + "/a.mp3", "user.xdg.comment"), std::nullopt);
    }

    // The names are all that Dst holds afterwards, and kept is the content of its a.mp3. With
    // "keep both" that is still the old file, as the newcomer is the one that takes the number.
    void Clashes_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("replace") << int(TClashAnswer::Replace) << QStringList{"a.mp3"}
                                 << QByteArray("new");
        QTest::newRow("skip") << int(TClashAnswer::Skip) << QStringList{"a.mp3"}
                              << QByteArray("old");
        QTest::newRow("keep both") << int(TClashAnswer::KeepBoth)
                                   << QStringList{"a (2).mp3", "a.mp3"} << QByteArray("old");
        QTest::newRow("cancel") << int(TClashAnswer::Cancel) << QStringList{"a.mp3"}
                                << QByteArray("old");
    }

    void Clashes() {
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, kept);
        MustWriteTestFile(Src + "/a.mp3", "new");
        MustWriteTestFile(Dst + "/a.mp3", "old");
        for (const bool move : {false, true}) {
            // Each round starts from the same two files: the copy before it may have replaced the
            // target or made a numbered one, and neither may leak into the move.
            MustWriteTestFile(Dst + "/a.mp3", "old");
            QFile::remove(Dst + "/a (2).mp3");
            MustWriteTestFile(Src + "/a.mp3", "new");
            QStringList asked;
            TFileTransfer transfer;
            transfer.AskClash = [&](const QString&, const QString& target) {
                asked << target;
                return TClashChoice{TClashAnswer(answer), false};
            };
            const TTransferResult result = transfer.Run({Src + "/a.mp3"}, Dst, move);
            // Exactly one question, and it names the place in the target folder where the clash
            // is.
            QCOMPARE(asked, QStringList{Dst + "/a.mp3"});
            QCOMPARE(FolderNames(Dst), names);
            QCOMPARE(ReadTestFile(Dst + "/a.mp3"), kept);
            QCOMPARE(result.Cancelled, TClashAnswer(answer) == TClashAnswer::Cancel);
            // A moved file leaves its folder only when it arrived.
            const bool arrived = TClashAnswer(answer) == TClashAnswer::Replace ||
                                 TClashAnswer(answer) == TClashAnswer::KeepBoth;
            QCOMPARE(QFile::exists(Src + "/a.mp3"), !(move && arrived));
        }
    }

    void ApplyToAllAsksOnce() {
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            MustWriteTestFile(Src + "/" + name, "new");
            MustWriteTestFile(Dst + "/" + name, "old");
        }
        int asked = 0;
        TFileTransfer transfer;
        transfer.AskClash = [&](const QString&, const QString&) {
            ++asked;
            // The second value makes the answer hold for the clashes that follow. Three files
            // clash but only one question comes, and the three old files with three numbered ones
            // make the six names below.
            return TClashChoice{TClashAnswer::KeepBoth, true};
        };
        transfer.Run({Src + "/a.mp3", Src + "/b.mp3", Src + "/c.mp3"}, Dst, false);
        QCOMPARE(asked, 1);
        QCOMPARE(FolderNames(Dst).size(), 6);
    }

    // Tries the folder itself and a folder within it as the target. Both must be refused before
    // anything is made, for a move as well, since a move that began would pull the source out from
    // under itself.
    void FolderIntoItselfIsRefused() {
        QVERIFY(QDir().mkpath(Src + "/inner"));
        MustWriteTestFile(Src + "/x.mp3", "x");
        TFileTransfer transfer;
        for (const QString& target : {Src, Src + "/inner"}) {
            for (const bool move : {false, true}) {
                const TTransferResult result = transfer.Run({Src}, target, move);
                QCOMPARE(result.Failures.size(), std::size_t(1));
                QCOMPARE(result.Failures.front().Path, Src);
                QVERIFY(result.Created.isEmpty());
            }
        }
        QCOMPARE(FolderNames(Src), (QStringList{"inner", "x.mp3"}));
        QVERIFY(FolderNames(Src + "/inner").isEmpty());
    }

    void FolderIntoItselfThroughALinkIsRefused_data() {
        QTest::addColumn<QString>("into");
        QTest::newRow("a link to it") << "link";
        QTest::newRow("below a link to it") << "link/inner";
        // This path runs through the link self back to src, so it really means src/inner, a folder
        // within the source.
        QTest::newRow("its own link to itself") << "src/self/inner";
    }

    void FolderIntoItselfThroughALinkIsRefused() {
        // Compared as path texts these are other folders, and the copy
        // would nest into itself until the path grew too long.
        QFETCH(QString, into);
        QVERIFY(QDir().mkpath(Src + "/inner"));
        MustWriteTestFile(Src + "/x.mp3", "x");
        QVERIFY(QFile::link(Src, Dir->filePath(QStringLiteral("link"))));
        QVERIFY(QFile::link(Src, Src + "/self"));
        for (const bool move : {false, true}) {
            TFileTransfer transfer;
            const TTransferResult result = transfer.Run({Src}, Dir->filePath(into), move);
            QCOMPARE(result.Failures.size(), std::size_t(1));
            QCOMPARE(result.Failures.front().Path, Src);
            QVERIFY(result.Created.isEmpty());
        }
        // The moves were refused as well as the copies: nothing has left the source, and the link
        // self is still there as a link.
        QCOMPARE(FolderNames(Src), (QStringList{"inner", "self", "x.mp3"}));
        QVERIFY(FolderNames(Src + "/inner").isEmpty());
    }

    void CopyOntoItselfKeepsBoth_data() {
        QTest::addColumn<QString>("into");
        QTest::newRow("its own folder") << "src";
        QTest::newRow("a link to its folder") << "link";
    }

    void CopyOntoItselfKeepsBoth() {
        QFETCH(QString, into);
        MustWriteTestFile(Src + "/a.mp3", "a");
        QVERIFY(QFile::link(Src, Dir->filePath(QStringLiteral("link"))));
        TFileTransfer transfer;
        // Any question ends the program at once. A copy into its own folder has only one sensible
        // outcome, a numbered name, whether the folder is given directly or through a link.
        transfer.AskClash = [](const QString&, const QString&) -> TClashChoice {
            qFatal("no question for a copy onto itself");
        };
        transfer.Run({Src + "/a.mp3"}, Dir->filePath(into), false);
        QCOMPARE(FolderNames(Src), (QStringList{"a (2).mp3", "a.mp3"}));
        // A move onto itself does nothing.
        transfer.Run({Src + "/a.mp3"}, Dir->filePath(into), true);
        // The same two names as before: the move neither removed a.mp3 nor made an a (3).mp3.
        QCOMPARE(FolderNames(Src), (QStringList{"a (2).mp3", "a.mp3"}));
        QCOMPARE(ReadTestFile(Src + "/a.mp3"), QByteArray("a"));
    }

    void ANameTakenDuringTheCopyIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("kept");
        const QByteArray copied(3 << 20, 'n');
        QTest::newRow("skip") << int(TClashAnswer::Skip) << QStringList{"a.mp3"}
                              << QByteArray("theirs");
        QTest::newRow("keep both") << int(TClashAnswer::KeepBoth)
                                   << QStringList{"a (2).mp3", "a.mp3"} << QByteArray("theirs");
        QTest::newRow("replace") << int(TClashAnswer::Replace) << QStringList{"a.mp3"} << copied;
        QTest::newRow("cancel") << int(TClashAnswer::Cancel) << QStringList{"a.mp3"}
                                << QByteArray("theirs");
    }

    void ANameTakenDuringTheCopyIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, kept);
        MustWriteTestFile(Src + "/a.mp3", QByteArray(3 << 20, 'n')); // three chunks
        TFileTransfer transfer;
        // Another program makes the name while the first chunk is copied.
        transfer.Progress = [&](qint64 done, qint64, const QString&) {
            // The file appears only once some bytes are done, when the target name has already
            // been found free. The check for its existence makes this happen once, so a later call
            // does not write over what the transfer put there.
            if (done > 0 && !QFile::exists(Dst + "/a.mp3"))
                MustWriteTestFile(Dst + "/a.mp3", "theirs");
            return true;
        };
        QStringList asked;
        transfer.AskClash = [&](const QString&, const QString& target) {
            asked << target;
            return TClashChoice{TClashAnswer(answer), false};
        };
        const TTransferResult result = transfer.Run({Src + "/a.mp3"}, Dst, false);
        // The question must come although the name was free at the start, so the transfer has to
        // notice the clash when it gives the finished copy its name.
        QCOMPARE(asked, QStringList{Dst + "/a.mp3"});
        QCOMPARE(FolderNames(Dst), names); // and no temporary file left behind
        QCOMPARE(ReadTestFile(Dst + "/a.mp3"), kept);
        // Only "keep both" leaves two names. The numbered one must then hold the whole 3 MiB,
        // 3145728 bytes, while the other program's file keeps its own content.
        if (names.size() == 2) QCOMPARE(ReadTestFile(Dst + "/a (2).mp3"), QByteArray(3 << 20, 'n'));
        QCOMPARE(result.Cancelled, TClashAnswer(answer) == TClashAnswer::Cancel);
    }

    void AReplacementThatCannotBeMadeKeepsTheOriginal_data() {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QByteArray>("original");
        // An empty file frees no block when it goes, so a link whose long
        // target needs a block of its own still finds none.
        QTest::newRow("a link on a full disk") << true << QByteArray();
        QTest::newRow("a file on a full disk") << false << QByteArray("old");
    }

    // Replaces a song on a file system with no room left. The replacement has to fail, and the
    // original must still be there, so it may not be removed before the new file or link is
    // complete.
    void AReplacementThatCannotBeMadeKeepsTheOriginal() {
        QFETCH(bool, link);
        QFETCH(QByteArray, original);
        const QString volume = Dir->filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(volume));
        TScopedMount mount(volume, "tmpfs", "size=256k");
        if (!mount.Active()) QSKIP(qPrintable(mount.Reason));
        // Written before the disk is filled, as there would be no room for it afterwards. The
        // filler then takes what is left of the 256 KiB, far too little for the 100000 bytes of
        // the new song.
        MustWriteTestFile(volume + "/song.mp3", original);
        fixtures::FillFileSystem(QFile::encodeName(volume + "/filler").toStdString());
        if (link)
            QVERIFY(QFile::link(QString(300, QLatin1Char('x')), Src + "/song.mp3"));
        else
            MustWriteTestFile(Src + "/song.mp3", QByteArray(100000, 'n'));
        TFileTransfer transfer;
        transfer.AskClash = [](const QString&, const QString&) {
            return TClashChoice{TClashAnswer::Replace, false};
        };
        const TTransferResult result = transfer.Run({Src + "/song.mp3"}, volume, false);
        QCOMPARE(result.Failures.size(), std::size_t(1));
        // isFile follows links, so it alone would not tell a file from a link that leads to one;
        // the second check rules the link out.
        QVERIFY(QFileInfo(volume + "/song.mp3").isFile() &&
                !QFileInfo(volume + "/song.mp3").isSymLink());
        QCOMPARE(ReadTestFile(volume + "/song.mp3"), original);
        // Nothing but the filler and the song: the failed attempt has cleaned up whatever it
        // began.
        QCOMPARE(FolderNames(volume), (QStringList{"filler", "song.mp3"}));
    }

    void ACancelledTransferSaysWhatArrived() {
        MustWriteTestFile(Src + "/a.mp3", "a");
        QVERIFY(QDir().mkpath(Src + "/album"));
        MustWriteTestFile(Src + "/album/t1.mp3", "1");
        MustWriteTestFile(Src + "/album/t2.mp3", "2");
        MustWriteTestFile(Src + "/c.mp3", "c");
        TFileTransfer transfer;
        // Refusing at t2.mp3 stops the run inside the album, after a.mp3 and t1.mp3 are through
        // and before c.mp3 is begun. That gives one item for each of the three groups in the text
        // below.
        transfer.Progress = [](qint64, qint64, const QString& item) {
            return !item.endsWith(QLatin1String("t2.mp3"));
        };
        const TTransferResult result =
            transfer.Run({Src + "/a.mp3", Src + "/album", Src + "/c.mp3"}, Dst, false);
        QVERIFY(result.Cancelled);
        QCOMPARE(FolderNames(Dst), (QStringList{"a.mp3", "album"}));
        QCOMPARE(FolderNames(Dst + "/album"), QStringList{"t1.mp3"});
        // The text names the items by their source paths, which is why Src fills all three places.
        // The album counts as partly copied because only one of its two tracks arrived.
        QCOMPARE(CancelledTransferText(result, false),
                 QStringLiteral("The copy was cancelled.\n\nCopied:\n%1/a.mp3\n\nPartly copied:\n"
                                "%1/album\n\nNot copied:\n%1/c.mp3")
                     .arg(Src));
    }

    void FoldersCopyAndMergeWhole() {
        QVERIFY(QDir().mkpath(Src + "/album/cd1"));
        MustWriteTestFile(Src + "/album/cd1/t1.mp3", "t1");
        MustWriteTestFile(Src + "/album/t2.mp3", "t2");
        QVERIFY(QFile::link(QStringLiteral("cd1/t1.mp3"), Src + "/album/link.mp3"));
        QVERIFY(QDir().mkpath(Dst + "/album"));
        MustWriteTestFile(Dst + "/album/own.mp3", "own");
        TFileTransfer transfer;
        // For two folders "replace" means merging: own.mp3, which only the target has, must stay.
        transfer.AskClash = [](const QString&, const QString&) {
            return TClashChoice{TClashAnswer::Replace, false};
        };
        const TTransferResult result = transfer.Run({Src + "/album"}, Dst, true);
        QVERIFY(result.Failures.empty());
        QCOMPARE(FolderNames(Dst + "/album"),
                 (QStringList{"cd1", "link.mp3", "own.mp3", "t2.mp3"}));
        QCOMPARE(ReadTestFile(Dst + "/album/cd1/t1.mp3"), QByteArray("t1"));
        // The link was made with a relative target, and symLinkTarget resolves it from where the
        // link now lies. It therefore leads to the moved track in Dst; a link rewritten to the old
        // absolute place would still point into Src.
        QCOMPARE(QFileInfo(Dst + "/album/link.mp3").symLinkTarget(), Dst + "/album/cd1/t1.mp3");
        QVERIFY(!QFileInfo::exists(Src + "/album"));
    }

    // Even with the answer "replace" a file does not take the place of a folder. It counts as one
    // failure, and as this is a move, the source must also stay where it was.
    void FileAndFolderDoNotReplaceEachOther() {
        MustWriteTestFile(Src + "/x", "file");
        QVERIFY(QDir().mkpath(Dst + "/x"));
        TFileTransfer transfer;
        transfer.AskClash = [](const QString&, const QString&) {
            return TClashChoice{TClashAnswer::Replace, false};
        };
        const TTransferResult result = transfer.Run({Src + "/x"}, Dst, true);
        QCOMPARE(result.Failures.size(), std::size_t(1));
        QVERIFY(QFileInfo(Dst + "/x").isDir());
        QCOMPARE(ReadTestFile(Src + "/x"), QByteArray("file"));
    }

    void CancelLeavesNoHalfFileAndKeepsWhatArrived() {
        MustWriteTestFile(Src + "/a.mp3", QByteArray(10, 'a'));
        MustWriteTestFile(Src + "/b.mp3", QByteArray(3 << 20, 'b')); // three chunks
        TFileTransfer transfer;
        int calls = 0;
        transfer.Progress = [&](qint64 done, qint64 total, const QString&) {
            // QVERIFY returns from the function it stands in without a value, which a callback
            // returning bool cannot do; the inner lambda gives it a function of its own.
            [&] { QVERIFY(done <= total); }();
            return ++calls < 4; // a.mp3 twice, b.mp3 once, then cancel mid-file
        };
        const TTransferResult result = transfer.Run({Src + "/a.mp3", Src + "/b.mp3"}, Dst, false);
        QVERIFY(result.Cancelled);
        // Neither a part of b.mp3 nor a temporary file stays behind, while a.mp3, finished before
        // the cancel, is kept.
        QCOMPARE(FolderNames(Dst), QStringList{"a.mp3"});
    }

    // The missing files stand before and after the one that exists, so a failure must not stop the
    // run. Each failure is told as its path with the system's own words for the error.
    void FailuresAreCollectedWithReasons() {
        MustWriteTestFile(Src + "/here.mp3", "x");
        TFileTransfer transfer;
        const TTransferResult result =
            transfer.Run({Src + "/gone.mp3", Src + "/here.mp3", Src + "/gone2.mp3"}, Dst, false);
        QCOMPARE(result.Created, QStringList{Dst + "/here.mp3"});
        QCOMPARE(result.Failures.size(), std::size_t(2));
        const QString message = FailureMessage(QStringLiteral("Not copied:"), result.Failures);
        QVERIFY(message.startsWith(QLatin1String("Not copied:\n")));
        QVERIFY(message.contains(Src + "/gone.mp3: " + QString::fromLocal8Bit(strerror(ENOENT))));
        QVERIFY(message.contains(Src + "/gone2.mp3"));
    }

    void MoveByCopyVerifiesThenDeletes() {
        // The road of a move between file systems, taken on one.
        QVERIFY(QDir().mkpath(Src + "/album"));
        MustWriteTestFile(Src + "/album/t.mp3", "abc");
        MustWriteTestFile(Src + "/s.mp3", "s");
        TFileTransfer transfer;
        transfer.RenameMoves = false;
        const TTransferResult result = transfer.Run({Src + "/album", Src + "/s.mp3"}, Dst, true);
        QVERIFY(result.Failures.empty());
        QVERIFY(FolderNames(Src).isEmpty());
        QCOMPARE(ReadTestFile(Dst + "/album/t.mp3"), QByteArray("abc"));
        QCOMPARE(ReadTestFile(Dst + "/s.mp3"), QByteArray("s"));
    }

    void MoveAcrossFileSystems() {
        const QString shm = QStringLiteral("/dev/shm");
        // The folder must be on another device than Dir, otherwise a plain rename would do the
        // move and the test would not reach the road it is about.
        if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() ||
            Device(shm) == Device(Dir->path()))
            QSKIP("this machine has no second writable file system beside the temporary folder");
        QTemporaryDir other(shm + QStringLiteral("/korvid-XXXXXX"));
        QVERIFY(other.isValid());
        QVERIFY(QDir().mkpath(Src + "/album"));
        MustWriteTestFile(Src + "/album/t.mp3", QByteArray(100000, 't'));
        // RenameMoves is left alone, unlike in MoveByCopyVerifiesThenDeletes: the transfer has to
        // find out by itself that a rename cannot cross to the other file system.
        TFileTransfer transfer;
        const TTransferResult result = transfer.Run({Src + "/album"}, other.path(), true);
        QVERIFY(result.Failures.empty());
        QVERIFY(!QFileInfo::exists(Src + "/album"));
        QCOMPARE(ReadTestFile(other.path() + "/album/t.mp3"), QByteArray(100000, 't'));
    }

    void RenameProblems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("free") << "new.mp3" << false;
        // The name exists in the folder, but as the very item being renamed, so it is not a clash;
        // "b.mp3" below belongs to another file and is one.
        QTest::newRow("unchanged") << "a.mp3" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("slash") << "x/y" << true;
        QTest::newRow("taken") << "b.mp3" << true;
        QTest::newRow("leading dash") << "-n" << false;
    }

    void RenameProblems() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        MustWriteTestFile(Src + "/a.mp3", "a");
        MustWriteTestFile(Src + "/b.mp3", "b");
        // RenameProblem answers with the reason as text, and an empty text means the name may be
        // used.
        QCOMPARE(!RenameProblem(Src, QStringLiteral("a.mp3"), name).isEmpty(), refused);
    }

    void PropertiesSumFolders() {
        QVERIFY(QDir().mkpath(Src + "/f/g"));
        MustWriteTestFile(Src + "/f/g/x", QByteArray(1000, 'x'));
        MustWriteTestFile(Src + "/f/y", QByteArray(24, 'y'));
        MustWriteTestFile(Src + "/z.mp3", QByteArray(3, 'z'));
        TFileProperties one = GatherProperties({Src + "/f"});
        QCOMPARE(one.Name, QStringLiteral("f"));
        QCOMPARE(one.Location, Src);
        QCOMPARE(one.Type, QStringLiteral("Folder"));
        // The sizes of files at both depths add up: 1000 + 24 = 1024. The folders counted below
        // are f itself and g.
        QCOMPARE(one.Size, qint64(1024));
        QCOMPARE(one.Files, 2);
        QCOMPARE(one.Folders, 2);
        QCOMPARE(one.Permissions.size(), 9);
        QVERIFY(one.Modified.isValid());
        // Several items share one summary: the sizes add up to 1024 + 3 = 1027, but there is no
        // single name, type or time of change to show.
        const TFileProperties both = GatherProperties({Src + "/f", Src + "/z.mp3"});
        QCOMPARE(both.Name, QStringLiteral("2 items"));
        QCOMPARE(both.Size, qint64(1027));
        QCOMPARE(both.Type, QStringLiteral("Several types"));
        QVERIFY(!both.Modified.isValid());
        // Below 1 KiB the size is given in bytes alone, with the digits grouped as the locale
        // does; 1027 is past 1024 and gets the KiB figure in brackets too.
        QCOMPARE(SizeText(1000), QLocale().toString(1000) + QStringLiteral(" bytes"));
        QVERIFY(SizeText(1027).endsWith(QLatin1String(" KiB)")));
    }

    // A name that is not UTF-8 is counted at its own bytes, above and
    // below; a link inside is counted as itself, never followed (this one
    // leads back up).
    void PropertiesOfANameThatIsNotUtf8() {
        const QByteArray folder = QFile::encodeName(Src) + "/caf\xE9";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QCOMPARE(::chmod(folder.constData(), 0755), 0); // whatever the umask
        QCOMPARE(::mkdir((folder + "/\xFF").constData(), 0755), 0);
        QVERIFY(WriteRawFile(folder + "/\xFF/\xE9.mp3", fixtures::Bytes(10, 'x')));
        QCOMPARE(::symlink("..", (folder + "/up").constData()), 0);
        const TFileProperties facts = GatherProperties({PathFromNative(folder)});
        QCOMPARE(facts.Name, QStringLiteral("caf\uFFFD"));
        QCOMPARE(facts.Location, Src);
        QCOMPARE(facts.Type, QStringLiteral("Folder"));
        QCOMPARE(facts.Size, qint64(10));
        // The track and the link make two files, the folder and the one named by the byte FF make
        // two folders. Were the link followed, it would lead to Src and back down again, and the
        // counts would not stay at two.
        QCOMPARE(facts.Files, 2);
        QCOMPARE(facts.Folders, 2);
        QCOMPARE(facts.Permissions, QStringLiteral("rwxr-xr-x"));
        QVERIFY(facts.Modified.isValid());
        QVERIFY(facts.Owner.contains(QLatin1Char(':')));
        // Asked about directly, the link is still described as itself: its type tells where it
        // leads, and it adds no size of its own.
        const TFileProperties link = GatherProperties({PathFromNative(folder + "/up")});
        QCOMPARE(link.Type, QStringLiteral("Link to %1").arg(Src));
        QCOMPARE(link.Size, qint64(0));
        std::error_code ignored; // QTemporaryDir cannot name them
        std::filesystem::remove_all(folder.toStdString(), ignored);
    }
};

int main(int argc, char** argv) {
    // While the process has one thread: mounts of its own.
    const QString mounts = UseOwnMounts();
    // An empty text means the mounts can be made; otherwise it holds the reason, told once here.
    // The other tests run either way.
    if (!mounts.isEmpty()) qInfo("Tests that mount a file system skip: %s", qPrintable(mounts));
    QCoreApplication app(argc, argv);
    TFileTransferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileTransferTest.moc"
