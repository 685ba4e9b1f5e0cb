#pragma once

#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/batch/BatchPlan.h"
#include "editor/id3v2/Id3v2Read.h"
#include "editor/id3v2/Id3v2Rewrite.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Copying a file's ID3v1 tag into its ID3v2 tag: which of the seven frames
// change, and to what. Today's players show the ID3v2 tag; a collection
// tagged in ID3v1 alone reads there through this copy.
//
// Each field goes to its frame: title TIT2, artist TPE1, album TALB, year
// TYER (ID3v2.3; a new tag is one) or TDRC (ID3v2.4), track TRCK, genre
// TCON, comment the COMM frame without a description. The ID3v1 texts are
// taken from the tag's code page into Unicode. A field the ID3v1 tag leaves
// empty (no text, genre 255, track 0) changes nothing. Nor does a field
// that says what the ID3v2 frame says as far as ID3v1 can say it, since
// the ID3v2 text is then the longer and better one:
//   - a text that is the ID3v2 text (trimmed) cut to the field's bytes in
//     the code page, at a whole character, or the ID3v2 text's ASCII
//     transliteration so cut ('Motorhead' for 'Motörhead');
//   - a year that is the ID3v2 date's year ('1999' for '1999-05-12');
//   - a track that is the ID3v2 track's number ('3' for '03/12');
//   - a genre that is the ID3v2 genre (by name, as a fill from ID3v2
//     reads it).
// A changed track keeps the ID3v2 total ('5/12' and track 3 give '3/12').
// Pure, but for the transliteration, which comes in as a function.

struct TId3v2FrameChange {
    TTagField Field = TTagField::Title;
    std::string FrameId; // "TIT2", ..., "TYER" or "TDRC" by the tag's version, "COMM"
    std::string Old;     // the frame's text as a reader shows it, UTF-8; empty when missing
    std::string New;     // UTF-8
};

struct TId3v2CopyPlan {
    // Why nothing can be copied: no ID3v1 tag, an ID3v2 tag that cannot be
    // read (the reading's error). Empty otherwise.
    std::string Error;
    // The file has an ID3v2 tag already; else a new ID3v2.3 tag is made.
    bool HasTag = false;
    int Version = 3;
    // The frames that change, in the batch's column order.
    std::vector<TId3v2FrameChange> Changes;
    // Fields that are not copied although the ID3v1 tag sets them, each
    // with the reason ("Year: '19xx' is not a year").
    std::vector<std::string> Notes;

    // The frames to write, for RewriteId3v2Tag.
    std::vector<TId3v2FrameText> Frames() const;
};

// The transliteration to ASCII (TAsciiTransliterator::ToAscii); empty to
// leave the ASCII rule out.
using TAsciiRule = std::function<std::string(std::string_view)>;

// The transliteration by ICU's rules, or an empty rule, with the reason in
// *why, when they cannot be had (the tag and text module missing): then
// only a text cut to its field keeps the longer ID3v2 text.
TAsciiRule AsciiRuleOrNone(std::string* why = nullptr);

TId3v2CopyPlan PlanId3v2Copy(const TId3v2Tag& tag, const TBlockFields& id3v1,
                             const TTagEncoding& encoding, const TAsciiRule& ascii);

// The frame of a field in a tag of this major version.
std::string Id3v2FrameOf(TTagField field, int major);
