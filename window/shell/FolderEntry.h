#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// One entry of a folder as the file list holds it: the name exactly as the
// file system spells it, the text shown for it, and the facts of lstat
// (with the kind of what a symbolic link leads to).
struct TFolderEntry {
    QByteArray Name; // the raw bytes: what reaches the system calls
    QString Shown;   // UTF-8 read, U+FFFD for each byte that is not
    QString Type;    // "Folder", "MP3 File", ...
    qint64 Size = 0;
    qint64 Modified = 0; // st_mtim in nanoseconds since 1970
    qint64 Changed = 0;  // st_ctim: moves with every write and attribute change
    quint64 Inode = 0;
    quint32 Mode = 0;         // lstat's st_mode: a link is a link
    bool Folder = false;      // a folder, or a link to one
    bool RegularFile = false; // a regular file, or a link to one
    bool ValidName = true;    // Name is valid UTF-8

    bool IsLink() const { return S_ISLNK(Mode); }
    // The same object with the same size, times and kind: nothing to show
    // or read again.
    bool SameFacts(const TFolderEntry& other) const {
        return Size == other.Size && Modified == other.Modified && Changed == other.Changed &&
               Inode == other.Inode && Mode == other.Mode && Folder == other.Folder;
    }
};
