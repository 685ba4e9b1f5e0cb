#pragma once

#include "FileTransfer.h"

#include <QStringList>

#include <vector>

// Deleting items: first into the desktop's trash (the freedesktop trash
// that QFile::moveToTrash fills); only for items that no trash can hold,
// and only after the user agreed, for good.
struct TTrashOutcome {
    QStringList Trashed;
    QStringList NoTrash;                // items that exist but no trash would take
    std::vector<TFileFailure> Failures; // items that are gone or unreadable
};

TTrashOutcome MoveToTrash(const QStringList& paths);

// Removes files, links and whole folders for good; what could not be
// removed is listed with its reason.
std::vector<TFileFailure> DeletePermanently(const QStringList& paths);
