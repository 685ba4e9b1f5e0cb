/*
 * Removes files, links and whole folder trees for good, and words the refusals, reports and
 * question around that. DeletePermanently opens the parent folder of an item and hands the
 * descriptor to TRemoval::Remove, which calls itself for the entries of a folder before it removes
 * the folder. One running total passes through the items to tick, while each item keeps its own
 * count and its own list of what stayed; DeleteReport turns those into text. DeletePermanently
 * does not consult PermanentDeleteRefusal, so a caller has to ask for the refusal first.
 */
#include "window/files/PermanentDelete.h"

#include "window/common/PosixPath.h"
#include "window/files/Trash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QObject>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts of this file, translated in a context of their own.
struct TPermanentDeleteTexts {
    Q_DECLARE_TR_FUNCTIONS(TPermanentDelete)
};

// The top of the volume that holds the folder path: the last folder on the
// way up that is still on path's device.
QString VolumeTop(const QString& path, dev_t device) {
    QString top = CleanAbsolutePath(path);
    // With a volume mounted at /mnt/usb, /mnt/usb/a/b climbs to /mnt/usb and stops there, because
    // /mnt is on another device. A parent that cannot be examined ends the climb too.
    while (top != QLatin1String("/")) {
        const QString parent = ParentPath(top);
        const std::optional<TFileId> above = FileIdOf(parent, true);
        if (!above || above->Device != device) break;
        top = parent;
    }
    return top;
}

// One deletion: the item's device, the count and what stayed.
struct TRemoval {
    dev_t Device = 0;
    TDeletedItem Item;
    const std::function<bool(qint64, const QString&)>& Tick;
    // Refers to the total in DeletePermanently, so progress keeps rising from item to item: after
    // an item of 3 entries, the next one starts at 3 while its own Item.Removed starts at 0.
    qint64& Total;
    bool Cancelled = false;

    void Leave(const QByteArray& path, const QString& reason) {
        Item.Left.push_back({PathFromNative(path), reason});
    }

    void Count() {
        ++Item.Removed;
        ++Total;
    }

    // Removes the entry name of the open folder parent (path names it for
    // reports); true when it went.
    bool Remove(int parent, const QByteArray& name, const QByteArray& path) {
        // Asked before each entry is touched, so the first call reports the entries gone so far
        // without this one. Once Cancelled is set, tick is not called again.
        if (!Cancelled && Tick && !Tick(Total, Item.Path)) Cancelled = true;
        if (Cancelled) {
            Leave(path,
                  TPermanentDeleteTexts::tr("the deletion was cancelled before it came here"));
            return false;
        }
        struct stat facts {};
        // The link itself is examined, not its target, so a link to a folder takes the unlink
        // branch below and the target keeps its contents.
        if (::fstatat(parent, name.constData(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
            Leave(path, ErrnoText(errno));
            return false;
        }
        if (!S_ISDIR(facts.st_mode)) {
            if (::unlinkat(parent, name.constData(), 0) != 0) {
                Leave(path, ErrnoText(errno));
                return false;
            }
            Count();
            return true;
        }
        if (facts.st_dev != Device) {
            Leave(path, TPermanentDeleteTexts::tr(
                            "another file system is mounted here; it was left alone"));
            return false;
        }
        // If the name became a link or a plain file since fstatat, O_NOFOLLOW and O_DIRECTORY make
        // the open fail, and the entry is reported instead of entered.
        const int fd =
            ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* folder = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (folder == nullptr) {
            Leave(path, ErrnoText(errno));
            // After a successful fdopendir the stream owns fd and closedir closes it; here no
            // stream exists, so fd is closed by hand. Leave comes first because close may change
            // errno.
            if (fd >= 0) ::close(fd);
            return false;
        }
        // The names are read first: removing while reading may skip some.
        std::vector<QByteArray> names;
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray child(entry->d_name);
            if (child != "." && child != "..") names.push_back(child);
        }
        bool empty = true;
        for (const QByteArray& child : names) {
            // Remove stands left of && so that it runs for the remaining names even after one of
            // them has stayed.
            empty = Remove(::dirfd(folder), child, path + '/' + child) && empty;
            // Each folder on the way back up adds itself. A cancel at /a/b/c lists c, then b, then
            // a; siblings not yet reached are covered by their folder's line.
            if (Cancelled) {
                Leave(path, TPermanentDeleteTexts::tr(
                                "the deletion was cancelled; the rest of this folder "
                                "was left"));
                break;
            }
        }
        ::closedir(folder);
        // A folder that still holds something stays; what it holds is
        // listed already.
        if (!empty) return false;
        // An entry added since the names were read makes this fail, and the folder is then
        // reported with that reason.
        if (::unlinkat(parent, name.constData(), AT_REMOVEDIR) != 0) {
            Leave(path, ErrnoText(errno));
            return false;
        }
        Count();
        return true;
    }
};

} // namespace

TProtectedFolders ProtectedFoldersOfThisUser() {
    TProtectedFolders folders;
    folders.Home = QDir::homePath();
    const QString trash = HomeTrashFolder();
    if (IsFolder(trash)) folders.Trashes << trash;
    return folders;
}

QString PermanentDeleteRefusal(const QString& path, const TProtectedFolders& folders) {
    // A path that cannot be examined gets no refusal; DeletePermanently examines it again and
    // reports the error.
    struct stat facts {};
    // Deleting a file or a link removes nothing else.
    if (!LStat(path, facts) || !S_ISDIR(facts.st_mode)) return QString();
    const TFileId id = FileIdOf(facts);
    if (!folders.Home.isEmpty() && FolderOrAboveIs(folders.Home, id))
        return TPermanentDeleteTexts::tr("it is your home folder or holds it");
    QStringList trashes = folders.Trashes;
    const QString top = VolumeTop(path, facts.st_dev);
    // For user id 1000 on /mnt/usb these are /mnt/usb/.Trash-1000 and /mnt/usb/.Trash. They are
    // added unchecked, since the loop skips those that do not exist.
    trashes << JoinPath(top, QStringLiteral(".Trash-%1").arg(::geteuid()))
            << JoinPath(top, QStringLiteral(".Trash"));
    for (const QString& trash : trashes)
        if (PathExists(trash) && FolderOrAboveIs(trash, id))
            return TPermanentDeleteTexts::tr("it is a trash folder or holds one");
    return QString();
}

TDeleteOutcome
DeletePermanently(const QStringList& paths,
                  const std::function<bool(qint64 removed, const QString& item)>& tick) {
    TDeleteOutcome outcome;
    qint64 total = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // A cancel during the first of three items gives one entry in Items and two in Untouched.
        // The item being deleted at the cancel belongs to Items, with its reasons in Left.
        if (outcome.Cancelled) {
            outcome.Untouched = paths.mid(i);
            break;
        }
        TRemoval removal{0, TDeletedItem{path, false, 0, {}}, tick, total};
        struct stat facts {};
        const QByteArray parentPath = NativePath(ParentPath(path));
        const int parent = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!LStat(path, facts) || parent < 0) {
            removal.Leave(NativePath(path), ErrnoText(errno));
        } else {
            // The device is the item's own, so the mount check in Remove is there for what lies
            // below the item.
            removal.Device = facts.st_dev;
            removal.Item.Gone =
                removal.Remove(parent, NativePath(FileNameOf(path)), NativePath(path));
        }
        if (parent >= 0) ::close(parent);
        outcome.Cancelled = removal.Cancelled;
        outcome.Items.push_back(removal.Item);
    }
    return outcome;
}

QString DeleteReport(const TDeleteOutcome& outcome) {
    QStringList gone;
    QString stayed;
    for (const TDeletedItem& item : outcome.Items) {
        if (item.Gone) {
            gone << item.Path;
            continue;
        }
        // The short form is for an item that stayed whole for a reason of its own, such as a file
        // that could not be unlinked. A folder kept by one stubborn entry takes the long form even
        // with 0 removed, as its Left names the entry and not the folder.
        if (item.Left.size() == 1 && item.Left.front().Path == item.Path && item.Removed == 0) {
            stayed += QStringLiteral("\n%1: %2").arg(item.Path, item.Left.front().Reason);
            continue;
        }
        stayed += TPermanentDeleteTexts::tr("\n%1: %n entries in it were deleted; these were left "
                                            "(with the folders that hold them):",
                                            nullptr, item.Removed)
                      .arg(item.Path);
        for (const TFileFailure& left : item.Left)
            stayed += QStringLiteral("\n    %1: %2").arg(left.Path, left.Reason);
    }
    // A cancelled run cannot end here: the entry at which it stopped is in Left, so stayed has
    // text.
    if (stayed.isEmpty() && outcome.Untouched.isEmpty()) return QString();
    QString text = outcome.Cancelled
                       ? TPermanentDeleteTexts::tr("The permanent deletion was cancelled.")
                       : TPermanentDeleteTexts::tr("Not everything could be deleted.");
    if (!gone.isEmpty())
        text += TPermanentDeleteTexts::tr("\n\nDeleted for good:\n%1")
                    .arg(gone.join(QLatin1Char('\n')));
    if (!stayed.isEmpty())
        text += TPermanentDeleteTexts::tr("\n\nNot deleted, or only in part:") + stayed;
    if (!outcome.Untouched.isEmpty())
        text += TPermanentDeleteTexts::tr("\n\nNot touched:\n%1")
                    .arg(outcome.Untouched.join(QLatin1Char('\n')));
    return ShownPath(text);
}

QString PermanentDeleteText(const std::vector<TFileFailure>& items) {
    return FailureMessage(TPermanentDeleteTexts::tr("No trash can hold these items:"), items) +
           TPermanentDeleteTexts::tr("\n\nDelete them permanently? This cannot be undone.");
}
