#pragma once

#include "analysis/SharedFileFacts.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/Id3v2CopyPlan.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One file of a copy of ID3v1 tags into ID3v2 tags, as read before anything
// is written: the file as a tag batch reads it (MPEG audio, its identity,
// its ID3v1 tag), its ID3v2 tag's bytes measured and checked, the frames
// that change, and the way the write will go.

// How a file's new tag reaches it (see Id3v2CopyWrite.h).
enum class TId3v2CopyWay : std::uint8_t {
    None,     // nothing changes, or the file is not copied
    InPlace,  // over the old tag, which has room for the new one
    Replaced, // a new file beside, renamed over the old
};

// The most bytes an in-place write changes; a change that would move more
// (a picture behind a title that grew) goes the replacing way, so that the
// journal never holds a picture and a crash never leaves one torn.
inline constexpr std::size_t Id3v2InPlaceMostBytes = 64 * 1024;

struct TId3v2CopyRow {
    // The file as read for its ID3v1 tag; its ReadError is the row's when
    // it could not be read.
    TBatchRow Id3v1;
    // Why the file is not copied: it could not be read, has no ID3v1 tag,
    // its ID3v2 tag cannot be read or rewritten. Empty otherwise.
    std::string Error;
    TId3v2CopyPlan Plan;
    // The ID3v2 tag at the file's start: its size and CRC-32 (0 and 0 for
    // none), which the write finds again before it writes.
    std::uint32_t OldTagSize = 0;
    std::uint32_t OldTagCrc = 0;
    TId3v2CopyWay Way = TId3v2CopyWay::None;

    const std::string& Path() const { return Id3v1.Path; }
    bool Changes() const { return Error.empty() && Way != TId3v2CopyWay::None; }
};

// Reads a file for the copy, searching at most `precision` bytes for its
// first frame; `ascii` is the transliteration for the rule that keeps a
// longer ID3v2 text (empty to leave it out).
TId3v2CopyRow ReadId3v2CopyRow(const std::string& path, std::int32_t precision,
                               const TTagEncoding& encoding, const TAsciiRule& ascii,
                               TSharedFileFacts* facts = nullptr);

// The way of writing a rewritten tag: in place when it keeps the old size
// and changes at most Id3v2InPlaceMostBytes, else replaced; None when it
// changes nothing.
TId3v2CopyWay Id3v2WayOf(const TId3v2Rewrite& rewrite, bool hadTag);

// Reads the ID3v2 tag at the start of an open file, whole (bytes empty for
// a file without one): empty, or why not (it cannot be read, or is larger
// than is ever read).
std::string ReadId3v2TagBytes(const TPosixFile& file, const struct stat& st, std::string& bytes);
