#pragma once

#include "window/shell/FolderEntry.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <optional>
#include <vector>

class TFileMask;

// Reading a folder with the system calls alone (readdir and fstatat), so
// every name is kept as its bytes and nothing waits on the user interface:
// the list runs these on a worker thread.

struct TFolderListing {
    int Error = 0;         // errno when the folder could not be read
    bool Writable = false; // this process may rename and make entries in it
    std::vector<TFolderEntry> Entries;
};

// The entries of folder (an absolute path) except "." and "..": every
// folder (or link to one), and the other entries whose shown name mask
// matches. Stops early, with what it has, once cancel is set.
TFolderListing ReadFolder(const QByteArray& folder, const TFileMask& mask,
                          const std::atomic<bool>* cancel = nullptr);

// The names (bytes) of the folders in folder, and of the links in it that
// lead to folders, hidden ones included, for the folder tree: the kind the
// directory entry gives is trusted where there is one, so a folder of many
// files is read without a look at each. Stops early once cancel is set.
struct TSubfolderListing {
    int Error = 0; // errno when the folder could not be read
    std::vector<QByteArray> Names;
};
TSubfolderListing ReadSubfolders(const QByteArray& folder,
                                 const std::atomic<bool>* cancel = nullptr);

// The tooltip of a name that is not UTF-8, which is shown with U+FFFD: its
// bytes, the same in the list and the tree.
QString NotUtf8Tip(const QByteArray& name);

// The entry called name in folder; nothing when it is gone.
std::optional<TFolderEntry> ReadEntry(const QByteArray& folder, const QByteArray& name);

// Whether the list shows entry under mask: folders always, others when the
// mask matches their shown name.
bool PassesMask(const TFolderEntry& entry, const TFileMask& mask);

// The type column's text: "Folder", "Link", "MP3 File" for a name ending in
// ".mp3" (the part after the last dot that is not the first character), or
// "File".
QString TypeText(const TFolderEntry& entry);
