#pragma once

#include "analysis/InfoRows.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one rule set for turning texts a person typed (UTF-8) into the fields
// of an ID3v1 tag: numbers read from text, genre names, texts in the tag's
// code page cut at whole characters, the comment that gives two bytes to a
// track, and putting the result into an analysis object. The editor's rows
// and the command line's options both go through here; they differ only in
// how forgiving the reading is (TTagInput).

// The seven fields, in the order of the editor's rows.
enum class TTagField : std::size_t { Title, Artist, Album, Year, Genre, Track, Comment };
inline constexpr std::size_t TagFieldCount = 7;

struct TTagFieldDef {
    TTagField Field;
    TInfoRowId Row;    // the field's row in the file's listing
    std::size_t Bytes; // bytes the block holds for a text; 0 for genre and track (numbers)
};

// All seven, TagFieldDefs[i].Field == TTagField(i).
extern const std::array<TTagFieldDef, TagFieldCount> TagFieldDefs;

inline const TTagFieldDef& TagFieldDef(TTagField field) {
    return TagFieldDefs[static_cast<std::size_t>(field)];
}

// The bytes a text field keeps: 30 for title, artist and album, 4 for the
// year, the comment 28 when a track is set (ID3v1.1 puts the track in its
// last two bytes) and 30 without; 0 for genre and track.
std::size_t TagFieldBytes(TTagField field, bool trackSet);

// How forgiving the reading of typed texts is.
enum class TTagInput {
    // The editor's rows: a genre name exactly as the table spells it
    // (anything else, the empty text included, is no genre, 255); a track
    // text that is no whole number, the empty text included, is 0.
    Rows,
    // A command's options: a genre name in any ASCII case or a code 0 to
    // 255, and a track that is a whole number; anything else is refused.
    Options,
};

// A text read as a whole number: optional sign, decimal digits, blanks
// around ignored. IsNumber is false for anything else (the empty text too).
// Past ten digits the value stops growing, so it stays out of any range
// rather than wrapping.
struct TWholeNumber {
    bool IsNumber = false;
    long long Value = 0;
};
TWholeNumber ReadWholeNumber(std::string_view text);

// A field's text read into a value, or the reason it cannot be stored.
struct TFieldReading {
    std::optional<std::uint8_t> Value; // empty: refused
    std::string Refusal;               // why, as a sentence without the field's name
};

// The code of a name of the genre table, ASCII case ignored ("hip-hop" is
// 7); nothing for any other text.
std::optional<std::uint8_t> GenreOfName(std::string_view name);

// The track: 0 to 255 except 32. A byte 32 after the zero at offset 125 is
// a blank, which the ID3v1.1 reading rule takes for comment text, so a
// track 32 would read back as no track.
TFieldReading ReadTrack(std::string_view text, TTagInput input);
// The genre code of a name (from code 0 upwards, first match) or, for
// Options, of a code.
TFieldReading ReadGenre(std::string_view text, TTagInput input);

// How a text fits its field in the tag's code page.
struct TTagTextFit {
    bool Encodable = true;      // false: the code page lacks a character (see Reason)
    std::string Reason;         // why not, naming the character and the code page
    std::size_t Characters = 0; // characters in the text
    std::size_t Kept = 0;       // characters the field keeps
    std::size_t KeptBytes = 0;  // bytes the field keeps, whole characters only
    std::string Bytes;          // the text in the code page, as far as a field could keep it
    bool Overlong() const { return Encodable && Kept < Characters; }
};
TTagTextFit FitTagText(const TTagEncoding& encoding, std::string_view utf8, std::size_t capacity);

// Texts for the fields, UTF-8, indexed by TTagField; an empty optional
// leaves its field as the file has it.
using TTagTexts = std::array<std::optional<std::string>, TagFieldCount>;

// The fields as they go into a tag: texts in the code page as far as the
// largest field reaches (cut to their own field when applied, since the
// comment's room depends on the file's track), genre and track as codes.
// Empty optionals are left alone.
struct TTagValues {
    std::array<std::optional<TTagEncodeResult>, TagFieldCount> Texts; // text fields only
    std::optional<std::uint8_t> Genre;
    std::optional<std::uint8_t> Track;
};

// The outcome of reading texts: values, or the first field in field order
// that cannot be stored with the reason (a character the code page lacks,
// a track or genre that the input's rule refuses).
struct TTagReading {
    std::optional<TTagValues> Values;
    TTagField RefusedField = TTagField::Title;
    std::string Refusal;
};
TTagReading ReadTagTexts(const TTagTexts& texts, const TTagEncoding& encoding, TTagInput input);

// Whether the texts set a track other than 0, as the comment's room sees it
// (a refused track counts as none).
bool SetsTrack(const TTagTexts& texts, TTagInput input);

// How each given text field fits, with the comment's room taken from the
// texts' track; genre and track and absent texts give a default fit.
std::array<TTagTextFit, TagFieldCount> FitTagTexts(const TTagTexts& texts,
                                                   const TTagEncoding& encoding, TTagInput input);

// Puts the values into the record through its setters: the genre and the
// track first, then each text cut at whole characters to its field, the
// comment to 28 bytes when the record's track (as it now is) is set, else
// to 30.
void ApplyTagValues(TMPEGAudio& audio, const TTagValues& values);
