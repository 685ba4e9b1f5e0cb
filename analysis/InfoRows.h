#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rows of the file inspector: what the editor window shows for one
// analysed file, and what the command-line tool prints for it. Both read
// the one table below and the one formatting function, so the two can
// never disagree about a caption or a number format.

enum class TInfoRowKind {
    Category, // a heading line without a value
    Text,
    Check, // holds "True" or "False"
    Pick,  // a drop-down of the genre names
};

// In display order; the value is the row's index in InfoRows.
enum class TInfoRowId : std::size_t {
    irIDTagInfo,
    irTitle,
    irArtist,
    irAlbum,
    irYear,
    irGenre,
    irTrack,
    irComment,
    irMPEGInfo,
    irSize,
    irModified,
    irHeaderAt,
    irDuration,
    irVersion,
    irSampleRate,
    irBitRate,
    irMode,
    irFrameSize,
    irCopyrighted,
    irOriginal,
    irErrorProtection,
};
inline constexpr std::size_t InfoRowCount = 21;

// Everything a row's text is made from: the record and the header offset
// of an analysed file, and how its texts are written.
struct TInfoRowSource {
    const TAudioFileInfo& Info;
    std::int64_t HeaderPosition;
    const TFormatSettings& Format;
    const TTagEncoding& Encoding;
    // Stand in for the title and artist of a file without tag (the analysis
    // object's DefaultTitle and DefaultArtist); empty: none.
    std::string_view DefaultTitle = {};
    std::string_view DefaultArtist = {};
};

struct TInfoRow {
    TInfoRowId Id;
    std::string_view Name;    // "irTitle"
    std::string_view Caption; // "Title"
    TInfoRowKind Kind;
    bool ReadOnly; // as designed; the window unlocks the tag rows while a file is shown
    bool IsTag;    // one of the seven ID3v1 rows
    // The row's text for an analysed file; null for category rows.
    std::string (*Text)(const TInfoRowSource& source);
};

// All 21 rows in display order: InfoRows[i].Id == TInfoRowId(i).
extern const std::array<TInfoRow, InfoRowCount> InfoRows;

inline const TInfoRow& InfoRow(TInfoRowId id) {
    return InfoRows[static_cast<std::size_t>(id)];
}
// The row of that name, compared without regard to ASCII case; null if none.
const TInfoRow* FindInfoRow(std::string_view name);

// The order in which the window writes the rows when it shows a file: the
// tag rows first, then the file and frame facts (categories are never
// written).
extern const std::array<TInfoRowId, 19> InfoRowWriteOrder;

using TInfoRowTexts = std::array<std::string, InfoRowCount>;

// Every row's text for an analysed file, indexed like InfoRows; category
// rows are empty. Tag texts are decoded from the tag's code page to UTF-8.
// Reads only the record, never the file: the analysis object's, or an
// analysis kept as a value.
TInfoRowTexts FormatInfoRows(const TInfoRowSource& source);
TInfoRowTexts FormatInfoRows(const TMPEGAudio& audio, const TFormatSettings& format,
                             const TTagEncoding& encoding);
TInfoRowTexts FormatInfoRows(const TFileAnalysis& file, const TFormatSettings& format,
                             const TTagEncoding& encoding);

// Every row's text when no file is shown: empty, and "False" in check rows.
TInfoRowTexts ClearedInfoRows();

// The value a check row's text stands for, as FormatInfoRows and
// ClearedInfoRows write it: "True" true, "False" false; none for any other
// text. A front end that shows the value in words of its own (a ticked box,
// another language) reads it here rather than comparing texts itself.
std::optional<bool> CheckRowValue(std::string_view text);

// The number patterns of the rows, for anyone who must match them.
// ",#": whole number with the thousands separator ('\0': none).
std::string FormatThousands(std::int64_t value, char thousandSeparator);
// "##.##" of bytes / 1024 / 1024: two decimals at most, trailing zeros and
// a lone separator dropped, and a zero integer part not printed, so
// 524288 gives ".5" and anything below 5243 bytes the empty text.
std::string FormatMegabytes(std::int64_t bytes, char decimalSeparator);
// "hh:nn:ss" of whole seconds, with the locale's time separator.
std::string FormatHoursMinutesSeconds(std::int64_t seconds, char timeSeparator);
// "dd.mm.yyyy hh:nn:ss" of a date-time value; dots literal, the colon the
// locale's time separator.
std::string FormatDayMonthYearTime(TDateTime value, char timeSeparator);
