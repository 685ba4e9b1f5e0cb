#include "window/files/FileProperties.h"

#include "window/common/PluralCount.h"
#include "window/common/PosixPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QObject>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// The facts are read with lstat, readdir and fstatat on the names' own
// bytes: QFileInfo and QDirIterator spell a name that is not UTF-8 with
// U+FFFD and then find nothing there. The count runs on a worker thread,
// so the user and group names come from the reentrant lookups.

namespace {

// The texts of this file, translated in a context of their own.
struct TFilePropertiesTexts {
    Q_DECLARE_TR_FUNCTIONS(TFileProperties)
};

QString PermissionText(mode_t mode) {
    static const char Letters[] = "rwxrwxrwx";
    QString text;
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400 >> bit)) ? QLatin1Char(Letters[bit]) : QLatin1Char('-');
    return text;
}

// The entries below the open folder (path names it); false when tick
// stopped the count. Links count as themselves and are never followed;
// the folder's descriptor is closed.
bool CountBelow(int folderFd, const QByteArray& path, TFileProperties& facts,
                const std::function<bool(qint64, const QString&)>& tick, qint64& counted) {
    DIR* folder = ::fdopendir(folderFd);
    if (folder == nullptr) {
        ::close(folderFd);
        return true;
    }
    const QString where = tick ? PathFromNative(path) : QString();
    bool going = true;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        if (tick && !tick(++counted, where)) {
            going = false;
            break;
        }
        struct stat below {};
        if (::fstatat(::dirfd(folder), name, &below, AT_SYMLINK_NOFOLLOW) != 0) {
            ++facts.Files; // there, but not to be examined
            continue;
        }
        if (!S_ISDIR(below.st_mode)) {
            ++facts.Files;
            if (!S_ISLNK(below.st_mode)) facts.Size += qint64(below.st_size);
            continue;
        }
        ++facts.Folders;
        const int child =
            ::openat(::dirfd(folder), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0 && !CountBelow(child, path + '/' + name, facts, tick, counted)) {
            going = false;
            break;
        }
    }
    ::closedir(folder);
    return going;
}

// Counts the item and what lies below it; false when tick stopped it.
bool Count(const QString& path, const struct stat* item, TFileProperties& facts,
           const std::function<bool(qint64, const QString&)>& tick, qint64& counted) {
    if (item == nullptr || !S_ISDIR(item->st_mode)) {
        ++facts.Files;
        if (item != nullptr && !S_ISLNK(item->st_mode)) facts.Size += qint64(item->st_size);
        return true;
    }
    ++facts.Folders;
    const QByteArray native = NativePath(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 || CountBelow(fd, native, facts, tick, counted);
}

// Where the link at path leads, made absolute against the link's folder.
QString LinkTarget(const QString& path) {
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(NativePath(path).constData(), target.data(), target.size());
    if (length < 0) return QString();
    target.truncate(qsizetype(length));
    const QString text = PathFromNative(target);
    return CleanAbsolutePath(text.startsWith(QLatin1Char('/')) ? text
                                                               : JoinPath(ParentPath(path), text));
}

QString TypeOf(const QString& path, const struct stat* item) {
    const QMimeDatabase types;
    const QString name = FileNameOf(path);
    if (item == nullptr)
        return types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).comment();
    if (S_ISLNK(item->st_mode))
        return TFilePropertiesTexts::tr("Link to %1").arg(ShownPath(LinkTarget(path)));
    if (S_ISDIR(item->st_mode)) return TFilePropertiesTexts::tr("Folder");
    if (!S_ISREG(item->st_mode)) {
        // Never opened: a pipe would hold the count up.
        const char* kind = S_ISCHR(item->st_mode)    ? "inode/chardevice"
                           : S_ISBLK(item->st_mode)  ? "inode/blockdevice"
                           : S_ISFIFO(item->st_mode) ? "inode/fifo"
                                                     : "inode/socket";
        return types.mimeTypeForName(QLatin1String(kind)).comment();
    }
    // The name, and where it does not decide, the first bytes.
    QFile file;
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return types.mimeTypeForFileNameAndData(name, &file).comment();
    if (fd >= 0) ::close(fd);
    return types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).comment();
}

// The user's and the group's names, or their numbers when they have none.
QString OwnerText(uid_t user, gid_t group) {
    std::vector<char> buffer(16384);
    QString owner = QString::number(user);
    passwd account{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &account, buffer.data(), buffer.size(), &found) == 0 && found)
        owner = QString::fromLocal8Bit(found->pw_name);
    QString members = QString::number(group);
    struct group entry {};
    struct group* foundGroup = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &foundGroup) == 0 && foundGroup)
        members = QString::fromLocal8Bit(foundGroup->gr_name);
    return QStringLiteral("%1:%2").arg(owner, members);
}

} // namespace

TFileProperties GatherProperties(const QStringList& paths,
                                 const std::function<bool(qint64, const QString&)>& tick) {
    TFileProperties facts;
    QStringList types;
    QStringList locations;
    qint64 counted = 0;
    for (const QString& path : paths) {
        struct stat item {};
        const bool known = LStat(path, item);
        if (!Count(path, known ? &item : nullptr, facts, tick, counted)) return facts;
        const QString type = TypeOf(path, known ? &item : nullptr);
        if (!types.contains(type)) types << type;
        const QString location = ShownPath(ParentPath(path));
        if (!locations.contains(location)) locations << location;
    }
    facts.Location = locations.join(QStringLiteral(", "));
    facts.Type = types.size() == 1 ? types.first() : TFilePropertiesTexts::tr("Several types");
    if (paths.size() != 1) {
        facts.Name =
            TFilePropertiesTexts::tr("%n item(s)", nullptr, static_cast<int>(paths.size()));
        return facts;
    }
    facts.Name = ShownPath(FileNameOf(paths.first()));
    struct stat first {};
    if (!LStat(paths.first(), first)) return facts;
    facts.Modified = QDateTime::fromMSecsSinceEpoch(qint64(first.st_mtim.tv_sec) * 1000 +
                                                    first.st_mtim.tv_nsec / 1000000);
    facts.Permissions = PermissionText(first.st_mode);
    facts.Owner = OwnerText(first.st_uid, first.st_gid);
    return facts;
}

QString SizeText(qint64 size) {
    const QLocale locale;
    const QString bytes = TFilePropertiesTexts::tr("%1 byte(s)", nullptr, PluralCount(size))
                              .arg(locale.toString(size));
    if (size < 1024) return bytes;
    return QStringLiteral("%1 (%2)").arg(
        bytes, locale.formattedDataSize(size, 1, QLocale::DataSizeIecFormat));
}
