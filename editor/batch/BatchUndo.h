#pragma once

#include "analysis/SharedFileFacts.h"
#include "editor/batch/BatchOutcome.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"

#include <optional>
#include <string>

// Undoing the last batch, or completing one that a crash cut short, from its
// journal; after a restart as well as right after the batch.
//
// Each file is looked for under its new name and its old one and must be
// the same file (device and inode) as before the batch. Its tag is then in
// one of three states: as before the batch (size and modification time
// unchanged), as the batch left it (the size the new block gives, ending in
// that block, and, when the journal recorded it, the time the write left),
// or changed since by something else, which is refused with the reason.
// Undo puts the old end block back byte for byte (or cuts the block when
// there was none) and the old modification time, and the old name; a file
// already as before needs nothing. Completing writes what the batch had not
// written yet. Both can be run again: a file already done needs nothing.
//
// A batch that copied ID3v1 tags into ID3v2 tags is undone and completed
// by its own rules (Id3v2CopyUndo.h); the writer is not used for it.
//
// What the journal says is checked against the disk before it is acted
// on: a tag is written only into a file that holds MPEG audio now (found
// as far as the batch's analysis searched), and a file is renamed only
// within the folder it is in, as every rename batch does.

struct TFileLocation {
    bool Found = false;
    std::string Path;     // where the file is now
    bool Renamed = false; // it has its new name
    TFileEnd End;
    enum class TTagState : std::uint8_t { Before, After, Changed } Tag = TTagState::Before;
    // Why the file was not found, or how its tag changed.
    std::string Reason;
    // For an entry that writes a tag: why the file holds no MPEG audio now,
    // in the analysis' words; empty when it does.
    std::string NotAudio;
};

// Finds the file of an entry; `precision` bounds the search for its first
// frame, `facts` are shared by the analyses of one undo.
TFileLocation LocateEntry(const TJournalEntry& entry, const std::optional<TFileSnapshot>& after,
                          std::int32_t precision, TSharedFileFacts* facts = nullptr);

// Undoes the last batch, files in the reverse order of the batch. Each file
// put back (or found as before) is marked so in the journal once the
// writer has finished; a file that fails stays to be undone, and the next
// undo tries only those (a file on a drive that comes back later). When
// none is left the journal is marked undone. Refused when the last batch
// is undone already or another program holds the journal.
TBatchOutcome UndoLastBatch(TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress);
// The same for any operation of the history (a Name of
// TJournalStore::History): undoing one before the last is refused by each
// of its files that a later operation changed again, as a file changed
// since is.
TBatchOutcome UndoOperation(TJournalStore& journal, const std::string& operation,
                            TBlockWriter& writer, const TBatchProgress& progress);

// Completes a batch that was cut short, files in the order of the batch,
// and marks the journal complete unless cancelled. Refused for a batch that
// ended or was undone, even in part.
TBatchOutcome CompleteLastBatch(TJournalStore& journal, TBlockWriter& writer,
                                const TBatchProgress& progress);
