#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/stat.h>

// The small POSIX steps that the shell verbs share: paths in the file
// system's encoding, lstat, joined and cleaned paths, and errno as words.
//
// A Linux name is a string of bytes, and collections copied from old media
// hold names that are not UTF-8. A path held in a QString by the shell code
// keeps every byte: the parts that are UTF-8 read as text, and each byte
// that is not is held as the lone surrogate U+DC80 + (byte - 0x80), which
// decoded UTF-8 never yields. NativePath and PathFromNative turn one into
// the other without loss; nothing else may encode such a path (QFile and
// QUrl would put U+FFFD's bytes in place of the originals).

// The path as the system calls take it.
QByteArray NativePath(const QString& path);

// The path as the system calls gave it, every byte kept.
QString PathFromNative(const QByteArray& bytes);

// Whether bytes are valid UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool IsUtf8(const QByteArray& bytes);

// The path for people to read: each byte that is not UTF-8 shown as U+FFFD.
QString ShownPath(const QString& path);

// The bytes of a name for people to read: printable ASCII as it is, every
// other byte as \xHH.
QString EscapedBytes(const QByteArray& bytes);

// lstat: a symbolic link counts as itself, whether or not it dangles.
bool LStat(const QString& path, struct stat& facts);

// Whether anything, a dangling link included, has the path.
bool PathExists(const QString& path);

// Whether path is a folder, or a link to one.
bool IsFolder(const QString& path);

// The names in folder (lossless form) but "." and "..", in byte order;
// empty when it cannot be read.
QStringList ChildNames(const QString& folder);

// name inside folder, with one "/" between them.
QString JoinPath(const QString& folder, const QString& name);

// The absolute path with "." and ".." parts and repeated "/" resolved as
// text (links are not followed).
QString CleanAbsolutePath(const QString& path);

// The folder that holds path (cleaned as above; "/" holds itself), and the
// last part of path: both as text, so every byte of a name is kept.
QString ParentPath(const QString& path);
QString FileNameOf(const QString& path);

// The system's message for an errno value (the analysis library's
// ErrnoMessage, as a QString).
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
