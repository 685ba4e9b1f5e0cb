#pragma once

#include "editor/journal/JournalStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the front ends say of an operation of the history, in one place so
// that the window's Edit menu, its Undo History and `mirolta undo --list`
// tell the same: what it was, how many files, which folder, when, and how
// far it is undone. The words are the front ends' own (the window's are
// translated); this gives them the facts.

struct TOperationSummary {
    // False when the journal cannot be used (State Refused or Unreadable):
    // Reason says why, and nothing else is known.
    bool Known = false;
    TJournalState State = TJournalState::None;
    std::string Reason;
    TBatchKind Kind = TBatchKind::Tags;
    std::int64_t Started = 0; // seconds since 1970
    std::size_t Files = 0;
    // The deepest folder that holds every file, as file-system bytes ("/"
    // when they have nothing more in common).
    std::string Folder;
    // The name of the one file (before a rename), when there is one.
    std::string FileName;
    // Files an undo has still to put back (0 once undone).
    std::size_t ToUndo = 0;
};

TOperationSummary SummaryOf(const TJournalOperation& operation);

// The deepest folder that holds every one of these absolute paths, without
// a slash at its end ("/" for the root); empty for no paths.
std::string CommonFolder(const std::vector<std::string>& paths);

// Whether an undo has something to do for the operation: it ended, was cut
// short, or was undone in part.
bool CanBeUndone(const TJournalState state);

// How many of the newest operations an undo of the newest one not undone
// yet takes: its place in the history, counted from 1; 0 when every one is
// undone. Undoing that many undoes it alone, the newer ones being undone
// already; one that cannot be used counts, so the undo says why.
std::size_t StepsToNewestUndoable(const std::vector<TJournalOperation>& history);
