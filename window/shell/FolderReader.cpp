/*
 * Reads folders with system calls alone and hands back plain values. ReadFolder and ReadEntry both
 * go through ReadAt, which looks a name up relative to the open folder and fills in its facts, the
 * kind behind a link and the type text; ReadSubfolders skips that and gathers names alone.
 * Failures come back as an errno in the listing or as an empty optional. The readdir loops need
 * errno to be zero before each call, as that is how the end of a folder is told from an error.
 */
#include "window/shell/FolderReader.h"

#include "window/common/PosixPath.h"
#include "window/shell/FileMask.h"

#include <QCoreApplication>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The type texts, translated once a listing and shared by every entry of
// one type.
class TTypeNamer {
public:
    TTypeNamer()
        : Folder(QCoreApplication::translate("TShellList", "Folder")),
          Link(QCoreApplication::translate("TShellList", "Link")),
          File(QCoreApplication::translate("TShellList", "File")),
          SuffixFile(QCoreApplication::translate("TShellList", "%1 File")) {}

    // Folders, and links that lead to one, come first; a link that leads to neither a folder nor a
    // regular file is a Link. The rest go by their last dot: "song.mp3" gives "MP3 File" and
    // "a.tar.gz" gives "GZ File", while ".profile" (dot at 0), "notes." and "README" give "File".
    QString Name(const TFolderEntry& entry) {
        if (entry.Folder) return Folder;
        if (entry.IsLink() && !entry.RegularFile) return Link;
        const qsizetype dot = entry.Shown.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0 || dot == entry.Shown.size() - 1) return File;
        // Most names of a folder end alike: the last one is tried first.
        const QStringView suffix = QStringView(entry.Shown).mid(dot + 1);
        if (suffix == LastSuffix) return LastName;
        // LastSuffix keeps its case, so "MP3" after "mp3" misses it and is found in BySuffix
        // instead, whose keys are in capitals.
        LastSuffix = suffix.toString();
        const QString upper = LastSuffix.toUpper();
        auto known = BySuffix.constFind(upper);
        if (known == BySuffix.constEnd()) known = BySuffix.insert(upper, SuffixFile.arg(upper));
        LastName = *known;
        return LastName;
    }

private:
    const QString Folder, Link, File, SuffixFile;
    QHash<QString, QString> BySuffix; // by the suffix in capitals
    QString LastSuffix, LastName;
};

qint64 Nanoseconds(const struct timespec& time) {
    // The seconds are widened before the multiplication, so a narrower time_t cannot overflow: 2 s
    // and 5 ns give 2000000005.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The entry called name in the folder open as folderFd.
std::optional<TFolderEntry> ReadAt(int folderFd, const char* name, std::size_t length,
                                   TTypeNamer& types) {
    struct stat facts {};
    // The link itself is asked here, so the mode, size and times kept for a link are its own, not
    // its target's.
    if (::fstatat(folderFd, name, &facts, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    TFolderEntry entry;
    entry.Name = QByteArray(name, qsizetype(length));
    entry.ValidName = IsUtf8(entry.Name);
    entry.Shown = QString::fromUtf8(entry.Name);
    entry.Mode = facts.st_mode;
    entry.Inode = facts.st_ino;
    entry.Size = facts.st_size;
    entry.Modified = Nanoseconds(facts.st_mtim);
    entry.Changed = Nanoseconds(facts.st_ctim);
    mode_t kind = facts.st_mode;
    if (S_ISLNK(kind)) {
        // What the link leads to decides whether it opens as a folder; a
        // dangling link stays a link.
        struct stat target {};
        if (::fstatat(folderFd, name, &target, 0) == 0) kind = target.st_mode;
    }
    entry.Folder = S_ISDIR(kind);
    entry.RegularFile = S_ISREG(kind);
    // The type comes last because Name reads Shown, Folder and RegularFile.
    entry.Type = types.Name(entry);
    return entry;
}

// closedir also closes the descriptor that dirfd gave, so that one must not be closed separately.
struct TDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool WritableByThisProcess(const QByteArray& folder) {
    // The effective user decides, as it does for the rename itself.
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

bool PassesMask(const TFolderEntry& entry, const TFileMask& mask) {
    return entry.Folder || mask.Matches(entry.Shown);
}

QString TypeText(const TFolderEntry& entry) {
    return TTypeNamer().Name(entry);
}

TFolderListing ReadFolder(const QByteArray& folder, const TFileMask& mask,
                          const std::atomic<bool>* cancel) {
    TFolderListing listing;
    std::unique_ptr<DIR, TDirCloser> dir(::opendir(folder.constData()));
    if (!dir) {
        listing.Error = errno;
        return listing;
    }
    listing.Writable = WritableByThisProcess(folder);
    const int fd = ::dirfd(dir.get());
    TTypeNamer types;
    errno = 0;
    while (const dirent* found = ::readdir(dir.get())) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        const char* name = found->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        // A name that went between readdir and fstatat is not listed.
        std::optional<TFolderEntry> entry = ReadAt(fd, name, std::strlen(name), types);
        if (entry && PassesMask(*entry, mask)) listing.Entries.push_back(std::move(*entry));
        // ReadAt may have left an errno, such as ENOENT for a name just gone, which would pass for
        // a failure of readdir after the loop.
        errno = 0;
    }
    if (errno != 0) listing.Error = errno;
    return listing;
}

TSubfolderListing ReadSubfolders(const QByteArray& folder, const std::atomic<bool>* cancel) {
    TSubfolderListing listing;
    std::unique_ptr<DIR, TDirCloser> dir(::opendir(folder.constData()));
    if (!dir) {
        listing.Error = errno;
        return listing;
    }
    const int fd = ::dirfd(dir.get());
    errno = 0;
    while (const dirent* found = ::readdir(dir.get())) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        const char* name = found->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        bool isFolder = found->d_type == DT_DIR;
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            // What a link leads to, or a file system that does not say.
            struct stat target {};
            isFolder = ::fstatat(fd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        // The name is copied, as the next readdir may overwrite found.
        if (isFolder) listing.Names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0) listing.Error = errno;
    return listing;
}

QString NotUtf8Tip(const QByteArray& name) {
    return QCoreApplication::translate("TFolderModel", "This name is not UTF-8; its bytes are: %1")
        .arg(EscapedBytes(name));
}

// A folder that cannot be opened and a name that cannot be looked up both give nothing. No mask is
// applied here.
std::optional<TFolderEntry> ReadEntry(const QByteArray& folder, const QByteArray& name) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    TTypeNamer types;
    std::optional<TFolderEntry> entry =
        ReadAt(fd, name.constData(), std::size_t(name.size()), types);
    ::close(fd);
    return entry;
}
