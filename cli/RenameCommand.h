#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/TagEncoding.h"
#include "cli/Arguments.h"
#include "editor/journal/JournalStore.h"

// `mirolta rename TEMPLATE PATH...`: new file names from the files' tags by
// a macro template, planned whole before any file is renamed (clashes
// found, names freed by the batch taken in an order that frees them) and
// renamed under the journal, so `mirolta undo` gives the old names back.
// A dry run prints "PATH → NEW NAME" a file. Returns the exit status.
int RunRename(const TOptions& options, const TFormatSettings& format, const TTagEncoding& encoding,
              TJournalStore& journal);
