#pragma once

#include "cli/Arguments.h"
#include "editor/journal/JournalStore.h"

// `mirolta undo`: undoes the last batch, whether mirolta or korvid wrote
// it, and whether it ended or was cut short: each file's old tag block (or
// its absence) put back byte for byte with its modification time, and its
// old name; a file changed since is refused with the reason. Returns the
// exit status.
int RunUndo(const TOptions& options, TJournalStore& journal);
