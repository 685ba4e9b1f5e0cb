#pragma once

#include "InfoRows.h"
#include "TagEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Turning the seven tag rows of the inspector (UTF-8 texts, as the user
// sees them) into the fields of an ID3v1 tag block, and telling in advance
// what a row will lose. No widgets here: the window reads the rows and
// shows the outcome.

// The bytes a tag row's field holds: 30 for title, artist and album, 4 for
// the year, the comment 28 when a track is set (the last two bytes carry
// it) and 30 without; 0 for the genre and track rows, which hold numbers.
std::size_t TagFieldCapacity(TInfoRowId row, bool trackSet);

// The track row's text read as a whole number (optional sign, decimal
// digits, blanks around ignored). A text that is no whole number, the empty
// text included, reads as 0 and IsNumber false.
struct TTrackText {
    bool IsNumber = false;
    long long Value = 0;
    bool InRange() const { return Value >= 0 && Value <= 255; }
};
TTrackText ReadTrackText(std::string_view text);

// The genre code whose name equals text exactly (case counts), searched from
// code 0 upwards; 255 (no genre) for the empty text or an unknown name.
std::uint8_t GenreCodeOfText(std::string_view text);

// How a row's text fits its field in the tag's code page.
struct TTagTextFit {
    bool Encodable = true;      // false: the code page lacks a character (see Reason)
    std::string Reason;         // why not, naming the character and the code page
    std::size_t Characters = 0; // characters in the text
    std::size_t Kept = 0;       // characters the field keeps
    std::size_t KeptBytes = 0;  // bytes the field keeps, whole characters only
    std::string Bytes;          // the whole text in the code page
    bool Overlong() const { return Encodable && Kept < Characters; }
};
TTagTextFit FitTagText(const TTagEncoding& encoding, std::string_view utf8, std::size_t capacity);

// The tag fields as Save stores them: texts in the code page, each cut to
// its field at a character boundary; genre and track as codes.
struct TTagFields {
    std::string Title, Artist, Album, Year, Comment;
    std::uint8_t Genre = 255;
    std::uint8_t Track = 0;
};

// The outcome of reading the rows: Ok, or the first row that cannot be
// stored (a character the code page lacks, a track number outside 0 to
// 255) with the reason.
struct TTagFieldsResult {
    bool Ok = false;
    TInfoRowId FaultRow = TInfoRowId::irTitle;
    std::string Fault;
    TTagFields Fields;
};

// rows holds the texts of the seven tag rows at their InfoRows indexes
// (the other entries are not read).
TTagFieldsResult TagFieldsFromRows(const TInfoRowTexts& rows, const TTagEncoding& encoding);
