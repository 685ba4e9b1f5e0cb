#pragma once

#include "Arguments.h"
#include "Batch.h"
#include "TagEncoding.h"
#include "TagFields.h"

#include <optional>
#include <string>
#include <vector>

struct TPrepareResult {
    std::optional<TTagValues> Changes; // empty after a usage error
    std::string Error;                 // the usage error, naming the option
    std::vector<std::string> Warnings; // texts that the tag will cut
};

// The changes of `set`, read by the tag-field rules for options and put
// into the tag's code page once, before any file is touched.
TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding);

// Analyses a file and, when it is MPEG audio, writes the changed tag; the
// analysis and the write take one turn under the file's lock.
TFileOutcome SetFile(const TFileItem& item, const TTagValues& changes, int precision);
// Analyses a file and, when it is MPEG audio, cuts its tag off.
TFileOutcome RemoveFile(const TFileItem& item, int precision);
