#pragma once

#include "editor/batch/BatchFields.h"
#include "editor/files/FileSnapshot.h"
#include "editor/id3v2/Id3v2Read.h"

#include <string>
#include <vector>

// Filling a batch's fields from the ID3v2 tag at the start of a file, the
// tag most files carry today (versions 2.2, 2.3 and 2.4, read as
// editor/id3v2/Id3v2Read.h says).

struct TId3v2Fields {
    // The file starts with an ID3v2 tag.
    bool HasTag = false;
    // Its major version: 2, 3 or 4.
    int Version = 0;
    // Why the file or its tag could not be read; empty otherwise (also
    // without a tag). Fields are empty then.
    std::string Error;
    // Title, artist, album, year, track, genre and comment in UTF-8. A frame
    // that is missing or empty leaves its field alone. The track is its
    // number without the total ('3/12' gives '3'); the genre is a name of
    // the ID3v1 genre table when the tag's genre maps to one, else the tag's
    // own text, which the batch then marks as unknown.
    TFieldTexts Fields;
};

// The fields of a tag as read.
TId3v2Fields Id3v2FieldsOf(const TId3v2Tag& tag);

// Reads the file's tag. With `expected`, the file opened must still be the
// one a batch read (same file, size and time), else Error says how it
// changed and nothing is read.
TId3v2Fields ReadId3v2Fields(const std::string& path, const TFileSnapshot* expected = nullptr);

// The genre of a TCON frame, from the frame's values: the first value that
// names a genre of the ID3v1 table gives that name. A value names a code as
// '17', '(17)' or '(17)Rock' (ID3v2.3 style), or a name ('Rock', ASCII case
// ignored); codes above 125 and other names are not in the table. When no
// value names a table genre, the result is the first non-empty value
// (a code above 125 as its name in the extended list that many players use,
// for example '(130)' as 'Terror'), so that a person sees what was there.
std::string Id3v2GenreText(const std::vector<std::string>& values);

// The track number of a TRCK frame's text: its leading digits ('3/12' gives
// '3', ' 07 ' gives '07'); the text itself when it starts with no digit.
std::string Id3v2TrackText(const std::string& text);
