#pragma once

#include "editor/batch/BatchOutcome.h"
#include "editor/journal/JournalStore.h"
#include "editor/rename/RenamePlan.h"

#include <string>

// Renames the Ready rows of a plan in its order, with a journal of the old
// names written and synced before the first rename. Rows that are not
// Ready are listed among the failures with their reasons; a file that is no
// longer the one planned is refused; Cancel stops before the next file.
TBatchOutcome RenameBatch(const TRenamePlan& plan, TJournalStore& journal,
                          const TBatchProgress& progress);
