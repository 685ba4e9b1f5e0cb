#pragma once

#include "Arguments.h"
#include "Batch.h"
#include "TagEncoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The changes of `set`, checked and put into the tag's code page once,
// before any file is touched.
struct TPreparedChanges {
    std::optional<TTagEncodeResult> Title, Artist, Album, Year, Comment;
    std::optional<std::uint8_t> Genre, Track;
};

struct TPrepareResult {
    std::optional<TPreparedChanges> Changes; // empty after a usage error
    std::string Error;                       // the usage error, naming the option
    std::vector<std::string> Warnings;       // texts that the tag will cut
};

TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding);

// A genre name of the table (ASCII case ignored) or a code 0 to 255.
std::optional<std::uint8_t> ParseGenre(const std::string& text);
// A whole number 0 to 255, decimal digits only.
std::optional<std::uint8_t> ParseByte(const std::string& text);

// Analyses a file and, when it is MPEG audio, writes the changed tag; the
// analysis and the write take one turn under the file's lock.
TFileOutcome SetFile(const TFileItem& item, const TPreparedChanges& changes, int precision);
// Analyses a file and, when it is MPEG audio, cuts its tag off.
TFileOutcome RemoveFile(const TFileItem& item, int precision);
