#pragma once

#include "editor/batch/BatchOutcome.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"

#include <vector>

// Writes the tags of a batch's rows, with the journal that undoes them.
//
// First every row is checked: a row with an error is not written (it is
// listed among the failures with its reason) and a row without changes is
// passed over. A file named by two rows (two paths, one file) is written
// once, by the first; the second shares its outcome, or fails when it asks
// for other values. Then the journal records, for every file to be
// written, the file as its row read it (identity and end block, bytes and
// all) and the new block, and is synced with its folder before the first
// file is written. The files follow, one by one, through the writer, which
// refuses a file that is no longer as its row read it; each is recorded as
// done or left as it was. Cancel stops before the next file. Once the writer
// has finished (the data on disk), the journal is marked complete. When the
// writer cannot finish, every file written is a failure ("written but not
// confirmed on disk") and the journal stays open, so the batch counts as
// cut short and the next start offers to undo or complete it.
//
// When no file needs writing, nothing is written and the last batch's
// journal stays, so it can still be undone. The outcome's Files follow the
// rows.
TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows, const TTagEncoding& encoding,
                            TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress);

// The same for a caller that has checked the rows already (a command that
// reported the checks' warnings first): `checks` holds CheckBatchRow of
// each row, in their order. With a writer that takes writes from several
// threads at once (TBlockWriter::Concurrent), `jobs` threads write the
// files: each file still alone, under its lock, and the outcome as one
// thread would have made it; Cancel stops every thread before its next
// file.
TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows,
                            const std::vector<TRowCheck>& checks, TJournalStore& journal,
                            TBlockWriter& writer, const TBatchProgress& progress,
                            unsigned jobs = 1);
