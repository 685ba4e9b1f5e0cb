#pragma once

#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "cli/Arguments.h"
#include "editor/batch/BatchRecipe.h"
#include "editor/journal/JournalStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `mirolta set` and `mirolta remove`: batches of tag changes with the
// journal korvid keeps too, so that `mirolta undo` (or korvid) can put the
// old tags back, and a batch cut short by a crash is undone.

struct TPrepareResult {
    std::optional<TTagValues> Changes; // empty after a usage error
    std::string Error;                 // the usage error, naming the option
    std::vector<std::string> Warnings; // texts that the tag will cut
};

// The ICU rules of --ascii, built once and shared by the threads that read
// the files in turn: they may not be used by two at once. Throws
// std::runtime_error when they cannot be built.
std::function<std::string(std::string_view)> SharedAscii();

// The changes of `set`, read by the tag-field rules for options and put
// into the tag's code page once, before any file is touched.
TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding);

// What `set` does to each file, from its options; or the usage error
// (naming the option) in `error`. The warnings are said once, before the
// work.
std::optional<TBatchRecipe> SetRecipe(const TOptions& options, const TTagEncoding& encoding,
                                      std::string& error, std::vector<std::string>& warnings);

// Runs `set` with the recipe, or `remove` (the recipe unused): reads every
// file (several at a time), then, unless it is a dry run, writes the
// changed ones in one batch under the journal and prints the report.
// Returns the exit status.
int RunTagBatch(const TOptions& options, const TBatchRecipe& recipe, const TTagEncoding& encoding,
                TJournalStore& journal);
