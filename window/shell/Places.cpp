/*
 * Builds the list of places from the mount table and watches that table for changes. SystemPlaces
 * reads the table and the disk labels, ParseMountInfo turns the text into mounts, and PlacesOf
 * filters, captions and sorts them behind the root and the home folder. TMountWatcher keeps its
 * own descriptor on the same table; its Changed signal carries no data, so a receiver calls
 * SystemPlaces again to get the new list.
 */
#include "window/shell/Places.h"

#include "window/common/PosixPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char MountTable[] = "/proc/self/mountinfo";

// File systems of the kernel and the desktop's plumbing, never browsed.
const char* const SystemTypes[] = {
    "autofs",     "binfmt_misc", "bpf",       "cgroup",   "cgroup2",    "configfs",
    "debugfs",    "devpts",      "devtmpfs",  "efivarfs", "fusectl",    "fuse.gvfsd-fuse",
    "fuse.lxcfs", "fuse.portal", "hugetlbfs", "mqueue",   "nfsd",       "nsfs",
    "overlay",    "proc",        "pstore",    "rootfs",   "rpc_pipefs", "securityfs",
    "selinuxfs",  "squashfs",    "sysfs",     "tracefs",
};

// Folders where only the system mounts things; removable media that
// udisks mounts below /run/media are the exception.
const char* const SystemFolders[] = {"/proc",    "/sys",      "/dev", "/run",
                                     "/var/run", "/var/lock", "/snap"};
const char RemovableMedia[] = "/run/media";

bool AtOrBelow(const QString& path, const QString& folder) {
    // The added slash makes only whole path parts match: "/dev/shm" is below "/dev", "/devices" is
    // not.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool IsSystemMount(const TMount& mount) {
    for (const char* type : SystemTypes)
        if (mount.Type == QLatin1String(type)) return true;
    // This has to come before the loop, because "/run/media" is itself below "/run" and would be
    // dropped there. It comes after the type test, so a system type is left out even here.
    if (AtOrBelow(mount.Point, QLatin1String(RemovableMedia))) return false;
    for (const char* folder : SystemFolders)
        if (AtOrBelow(mount.Point, QLatin1String(folder))) return true;
    // A bind mount shows a folder that another place shows already; the
    // subvolumes of btrfs mount their own roots the same way and stay.
    return mount.Root != QLatin1String("/") && mount.Type != QLatin1String("btrfs");
}

// Undoes the \ooo escapes that mountinfo uses for blanks, tabs, newlines
// and backslashes in names.
QString Unescape(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape is a backslash and three octal digits: "\040" is 32, a blank. The bounds test
        // keeps all three digits inside the field; a backslash without them is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                bytes += char(code);
                i += 3;
                continue;
            }
        }
        bytes += field[i];
    }
    // Decoded only once all bytes are together, since one character may be spread over several
    // escapes or bytes.
    return QFile::decodeName(bytes);
}

std::map<QString, QString> DiskLabels() {
    std::map<QString, QString> labels;
    const QString folder = QStringLiteral("/dev/disk/by-label");
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        // Follows the link to the device it names, such as "/dev/sda1", the form in which PlacesOf
        // looks up a mount's source. A dangling link gives an empty path and is skipped below.
        const QString device = QFileInfo(dir.filePath(name)).canonicalFilePath();
        // udev writes blanks and slashes of labels as \x20 and \x2f.
        QString label = name;
        // Each escape of four characters shrinks to one, and the search goes on just after it. In
        // "My\x20Disk" the escape at 2 becomes a blank and the search resumes at 3. A backslash
        // that was itself decoded is therefore not taken for the start of another escape.
        for (qsizetype at = label.indexOf(QLatin1String("\\x")); at >= 0 && at + 3 < label.size();
             at = label.indexOf(QLatin1String("\\x"), at + 1)) {
            bool ok = false;
            const int code = label.mid(at + 2, 2).toInt(&ok, 16);
            if (ok) label.replace(at, 4, QChar(code));
        }
        if (!device.isEmpty()) labels[device] = label;
    }
    return labels;
}

} // namespace

std::vector<TMount> ParseMountInfo(const QByteArray& text) {
    std::vector<TMount> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // id parent major:minor root point options [optional...] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so type and source are counted from the dash. In
        // "36 35 98:0 / /mnt/data rw shared:1 - ext4 /dev/sda1 rw" the dash is field 7, the type
        // field 8 and the source field 9. Without a dash the index is -1, and the line is skipped.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 7 || dash < 6 || dash + 2 >= fields.size()) continue;
        mounts.push_back({Unescape(fields[3]), Unescape(fields[4]), Unescape(fields[dash + 1]),
                          Unescape(fields[dash + 2])});
    }
    return mounts;
}

std::vector<TPlace> PlacesOf(const std::vector<TMount>& mounts, const QString& home,
                             const std::map<QString, QString>& labels) {
    std::vector<TPlace> places;
    places.push_back({QStringLiteral("/"), QStringLiteral("/")});
    // Cleaned like the mount points below, so that a trailing slash cannot hide that home is a
    // volume of its own and list it twice.
    const QString homePath = QDir::cleanPath(home);
    if (!homePath.isEmpty() && homePath != QLatin1String("/"))
        places.push_back(
            {QCoreApplication::translate("TShellCombo", "Home (%1)").arg(homePath), homePath});
    std::vector<TPlace> volumes;
    for (const TMount& mount : mounts) {
        const QString root = QDir::cleanPath(mount.Point);
        if (!root.startsWith(QLatin1Char('/')) || root == QLatin1String("/") || root == homePath ||
            IsSystemMount(mount))
            continue;
        const auto label = labels.find(mount.Source);
        volumes.push_back(
            {label != labels.end() ? QStringLiteral("%1 (%2)").arg(label->second, root) : root,
             root});
    }
    // Sorting brings equal paths together, which std::unique needs because it compares neighbours
    // only. The sort is stable, so of several mounts on one point the first in the table keeps its
    // caption.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const TPlace& a, const TPlace& b) { return a.Path < b.Path; });
    volumes.erase(std::unique(volumes.begin(), volumes.end(),
                              [](const TPlace& a, const TPlace& b) { return a.Path == b.Path; }),
                  volumes.end());
    places.insert(places.end(), volumes.begin(), volumes.end());
    return places;
}

std::vector<TPlace> SystemPlaces(const QString& home) {
    QFile table(QString::fromLatin1(MountTable));
    QByteArray text;
    // If the table cannot be opened the text stays empty, and the list holds just the root and the
    // home folder.
    if (table.open(QIODevice::ReadOnly)) text = table.readAll();
    return PlacesOf(ParseMountInfo(text), home, DiskLabels());
}

TMountWatcher::TMountWatcher(QObject* parent) : QObject(parent) {
    Fd = ::open(MountTable, O_RDONLY | O_CLOEXEC);
    // Without a descriptor there is no notifier: the object stays usable, but Changed is not
    // raised.
    if (Fd < 0) return;
    // The kernel reports a changed table as an exceptional condition, not as new data to read, so
    // a Read notifier would not do.
    Notifier = new QSocketNotifier(Fd, QSocketNotifier::Exception, this);
    // Polling the table is what clears the kernel's mark again.
    connect(Notifier, &QSocketNotifier::activated, this, &TMountWatcher::Changed);
}

TMountWatcher::~TMountWatcher() {
    // The notifier goes before its descriptor is closed. Left to the QObject destructor, it would
    // outlive the descriptor and watch a number that may already belong to another file.
    delete Notifier;
    if (Fd >= 0) ::close(Fd);
}
