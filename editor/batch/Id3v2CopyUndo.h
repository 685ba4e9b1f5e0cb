#pragma once

#include "editor/batch/BatchOutcome.h"
#include "editor/batch/Id3v2CopyWrite.h"
#include "editor/journal/JournalStore.h"

// The undo of a copy of ID3v1 tags into ID3v2 tags (Id3v2CopyBatch.h), and
// the completion of one a crash cut short, from its journal, opened by
// BatchUndo.h for a journal of that kind.
//
// Undo looks at each file as it is now and its record: a file the batch
// never reached needs nothing (a new copy a crash left beside it is
// removed); a file written in place gets its old bytes back, also when a
// crash left its new bytes only in part; a file replaced is rebuilt by the
// same way (its old tag, made from the pieces the journal holds and the
// new tag, and the audio copied from it, renamed over it), with its old
// modification time. A file changed since by someone else is refused with
// the reason. Completion writes what the batch had not.
TBatchOutcome UndoId3v2Copy(TJournalSession& session, const TBatchProgress& progress,
                            const TId3v2CopyOptions& options = {});
TBatchOutcome CompleteId3v2Copy(TJournalSession& session, const TBatchProgress& progress,
                                const TId3v2CopyOptions& options = {});
