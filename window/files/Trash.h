#pragma once

#include "window/files/FileTransfer.h"

#include <QStringList>

#include <functional>
#include <vector>

// Moving items to the desktop's trash as freedesktop.org's trash rules
// say, through GIO: an item on the home folder's file system
// goes to the home trash ($XDG_DATA_HOME/Trash, made when missing), an item
// on another file system to that volume's own trash ($topdir/.Trash/$uid or
// $topdir/.Trash-$uid). Nothing is ever copied across file systems, and
// nothing is ever put relative to the working folder.
struct TTrashOutcome {
    QStringList Trashed;
    std::vector<TFileFailure> NoTrash;  // items that exist but no trash took, with the reason
    std::vector<TFileFailure> Failures; // items that are gone or cannot be examined
    QStringList Untouched;              // items not reached before a cancel
};

// Trashes the items in order; tick is told of each item first, and false
// from it leaves the rest where they are.
TTrashOutcome MoveToTrash(const QStringList& paths,
                          const std::function<bool(const QString& item)>& tick = {});

// The home trash of this user, as GIO fills it: $XDG_DATA_HOME/Trash, or
// ~/.local/share/Trash.
QString HomeTrashFolder();
