#pragma once

#include "window/files/FileTransfer.h"

#include <QStringList>

#include <functional>
#include <vector>

// Deleting items for good: only items that no trash takes, only after the
// user agreed, never the home folder or a folder that holds a trash or the
// home folder. A folder is emptied depth first through descriptors (a name
// swapped for a link meanwhile is never followed) and never across into
// another file system mounted inside it; what could not go is reported
// exactly.

// The folders whose permanent deletion is never offered, with every folder
// above them.
struct TProtectedFolders {
    QString Home;
    QStringList Trashes; // trash folders that exist
};

// The home folder and the home trash of the user running the program.
TProtectedFolders ProtectedFoldersOfThisUser();

// Why path may not be deleted for good, or empty when it may. Besides the
// given folders, the trash of path's own volume ($topdir/.Trash-$uid and
// $topdir/.Trash) counts. Folders are compared by identity, so a link or a
// bind mount cannot hide one.
QString PermanentDeleteRefusal(const QString& path, const TProtectedFolders& folders);

// What became of one item.
struct TDeletedItem {
    QString Path;
    bool Gone = false;
    int Removed = 0;                // entries removed, the item itself included
    std::vector<TFileFailure> Left; // what stayed, each with the reason
};

struct TDeleteOutcome {
    std::vector<TDeletedItem> Items; // the items reached, in order
    QStringList Untouched;           // items not reached before a cancel
    bool Cancelled = false;
};

// Deletes the items in order. tick is told how many entries have gone and
// which item is being deleted; false from it stops the deletion there.
TDeleteOutcome
DeletePermanently(const QStringList& paths,
                  const std::function<bool(qint64 removed, const QString& item)>& tick = {});

// The report of a deletion that did not remove everything: what went, what
// stayed and why (paths shown as ShownPath does); empty when every item
// went.
QString DeleteReport(const TDeleteOutcome& outcome);

// The text of the permanent-delete question, naming every item with the
// reason the trash refused it.
QString PermanentDeleteText(const std::vector<TFileFailure>& items);
