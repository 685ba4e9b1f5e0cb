#pragma once

#include "editor/batch/BatchFields.h"

#include <string>
#include <vector>

// Filling a batch's fields from the ID3v2 tag at the start of a file, the
// tag most files carry today, read by TagLib (versions 2.2, 2.3 and 2.4).
// These functions are built into the tag and text module (editor/tagtext),
// which their first call loads, and TagLib with it.

struct TId3v2Fields {
    // The file starts with an ID3v2 tag TagLib could read.
    bool HasTag = false;
    // Its major version: 2, 3 or 4.
    int Version = 0;
    // Why the file could not be read; empty otherwise (also without a tag).
    std::string Error;
    // Title, artist, album, year, track, genre and comment in UTF-8. A frame
    // that is missing or empty leaves its field alone. The track is its
    // number without the total ('3/12' gives '3'); the genre is a name of
    // the ID3v1 genre table when the tag's genre maps to one, else the tag's
    // own text, which the batch then marks as unknown.
    TFieldTexts Fields;
};

TId3v2Fields ReadId3v2Fields(const std::string& path);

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
