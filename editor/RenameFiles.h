#pragma once

#include "BatchOutcome.h"
#include "JournalStore.h"
#include "RenamePlan.h"

#include <string>

// Renaming without ever replacing a file: 0, or the errno (EEXIST when the
// new name is taken). On a file system without RENAME_NOREPLACE the file
// is linked under its new name, which fails the same way when the name is
// taken, and then unlinked from its old one.
int RenameNoReplace(const std::string& from, const std::string& to);

// Renames the Ready rows of a plan in its order, with a journal of the old
// names written and synced before the first rename. Rows that are not
// Ready are listed among the failures with their reasons; a file that is no
// longer the one planned is refused; Cancel stops before the next file.
TBatchOutcome RenameBatch(const TRenamePlan& plan, TJournalStore& journal,
                          const TBatchProgress& progress);
