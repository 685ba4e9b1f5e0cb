#pragma once

#include "editor/batch/BatchOutcome.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Undoing the newest operations of the history down to a chosen one, newest
// first, each as UndoOperation undoes it (BatchUndo.h): the window's Edit ›
// Undo and Undo History, and `mirolta undo` with or without --steps.

// What tells one operation from any other: when it started, and the
// checksum of its journal's opening.
struct TOperationKey {
    std::int64_t Started = 0;
    std::uint32_t Opening = 0;
    bool operator==(const TOperationKey& other) const {
        return Started == other.Started && Opening == other.Opening;
    }
    bool operator!=(const TOperationKey& other) const { return !(*this == other); }
};
// The key of an operation whose journal was read; none for one that was not.
TOperationKey KeyOf(const TJournalOperation& operation);

// The undo of one operation, as part of the undo of several.
struct TOperationUndo {
    TJournalOperation Operation; // as it was before this undo
    TBatchOutcome Outcome;
};

struct THistoryUndo {
    // Newest first, every operation undone or tried; those undone already
    // are passed over without an entry.
    std::vector<TOperationUndo> Operations;
    // Why the undo stopped before an operation it was to undo, or did not
    // start (nothing was undone then); empty when it went as far as asked.
    std::string Error;
    // It stopped after an operation that left files to put back or was
    // cancelled: the older ones were left as they are, since undoing them
    // could not give the files they share back as they were.
    bool LeftOlder = false;
};

// Undoes the newest `count` operations of the history, newest first; one
// undone already needs nothing. With `expected` (the keys of the newest
// operations as a person saw them listed, newest first), nothing is done
// unless the newest `count` are still those. The store's lock is kept
// throughout (taken here and let go at the end, unless the caller holds
// it), so that no other program's operation comes between. An operation that cannot be used or
// undone stops the undo with the reason in Error; after one that leaves
// files to put back, or a Cancel, the undo stops too (LeftOlder). The
// progress counts the files of every operation to undo.
THistoryUndo UndoNewest(TJournalStore& journal, std::size_t count,
                        const std::vector<TOperationKey>& expected, TBlockWriter& writer,
                        const TBatchProgress& progress);
