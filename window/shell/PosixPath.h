#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// The small POSIX steps that the shell verbs share: paths in the file
// system's encoding, lstat, joined and cleaned paths, and errno as words.

// The path as the system calls take it.
QByteArray NativePath(const QString& path);

// lstat: a symbolic link counts as itself, whether or not it dangles.
bool LStat(const QString& path, struct stat& facts);

// Whether anything, a dangling link included, has the path.
bool PathExists(const QString& path);

// name inside folder, with one "/" between them.
QString JoinPath(const QString& folder, const QString& name);

// The absolute path with "." and ".." parts and repeated "/" resolved as
// text (links are not followed).
QString CleanAbsolutePath(const QString& path);

// The system's message for an errno value.
QString ErrnoText(int error);

// What names one file whatever path leads to it: its device and inode.
struct TFileId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TFileId& other) const {
        return Device == other.Device && Inode == other.Inode;
    }
    bool operator!=(const TFileId& other) const { return !(*this == other); }
};

TFileId FileIdOf(const struct stat& facts);
// The identity of path, a final symbolic link followed when follow is true;
// nothing when the path cannot be examined.
std::optional<TFileId> FileIdOf(const QString& path, bool follow);

// Whether folder, or one of the folders above it on the way the file system
// really leads there (every link resolved), is the item id. Texts of paths
// cannot tell this: a link or a bind mount gives one folder many names.
bool FolderOrAboveIs(const QString& folder, const TFileId& id);
