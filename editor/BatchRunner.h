#pragma once

#include "BatchOutcome.h"
#include "BatchPlan.h"
#include "BatchWriter.h"
#include "JournalStore.h"

#include <vector>

// Writes the tags of a batch's rows, with the journal that undoes them.
//
// First every row is checked and every file to be written read again: a
// row with an error is not written (it is listed among the failures with
// its reason), a row without changes is passed over, and a file that
// changed since its row was read is refused. Then the journal records, for
// every file to be written, its identity, its old end block (or that it had
// none) and the new one, and is synced with its folder before the first
// file is written. The files follow, one by one, each recorded as done;
// Cancel stops before the next file. Once the writer has finished (the data
// on disk), the journal is marked complete. When the writer cannot finish,
// the journal stays open, so the batch counts as cut short and the next
// start offers to undo or complete it.
//
// When no file needs writing, nothing is written and the last batch's
// journal stays, so it can still be undone.
TBatchOutcome WriteTagBatch(const std::vector<TBatchRow>& rows, const TTagEncoding& encoding,
                            TJournalStore& journal, TBlockWriter& writer,
                            const TBatchProgress& progress);
