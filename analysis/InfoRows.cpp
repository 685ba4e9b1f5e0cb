/*
 * Turns the record of an analysed file into the texts of the inspector's rows. The table ties each
 * row to one small formatting function, or to null for a heading, and FormatInfoRows walks it,
 * storing each result under the row's Id. The overloads for an analysis object and a kept analysis
 * only assemble a TInfoRowSource and hand it on. The number and time formatters at the end serve
 * the row functions and outside callers alike. A new row has to be added to the enum, the row
 * count and the table together, and to the write order if it carries a value.
 */
#include "analysis/InfoRows.h"

#include "analysis/FrameHeader.h"
#include "analysis/TagBlock.h"
#include "analysis/TextFunctions.h"

#include <cstdio>

namespace {

// The two texts of a check row, written and read only here.
constexpr std::string_view TrueText = "True";
constexpr std::string_view FalseText = "False";

// CheckRowValue compares check texts letter for letter, so they have to be built from these two
// constants.
std::string BoolToText(bool flag) {
    return std::string(flag ? TrueText : FalseText);
}

// Pads to two digits but does not cut: 5 gives "05", 100 gives "100". The buffer has room for the
// longest 64-bit value, 20 characters with its sign.
std::string TwoDigits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

// ':' in a date-time pattern stands for the locale's time separator; a
// locale without one keeps the colon.
char TimeSep(char separator) {
    return separator ? separator : ':';
}

// Decoding comes after the choice, so whatever TitleOf returns passes through the tag's encoding,
// a default included.
std::string TitleText(const TInfoRowSource& s) {
    return s.Encoding.Decode(TitleOf(s.Info, s.DefaultTitle));
}
std::string ArtistText(const TInfoRowSource& s) {
    return s.Encoding.Decode(ArtistOf(s.Info, s.DefaultArtist));
}
std::string AlbumText(const TInfoRowSource& s) {
    return s.Encoding.Decode(s.Info.Album.View());
}
std::string YearText(const TInfoRowSource& s) {
    return s.Encoding.Decode(s.Info.Year.View());
}
// The name comes from GenreName rather than from text in the tag, so it is not decoded.
std::string GenreText(const TInfoRowSource& s) {
    return GenreName(s.Info.Genre);
}
// Track 0 counts as no track number and leaves the row empty.
std::string TrackText(const TInfoRowSource& s) {
    return s.Info.Track == 0 ? std::string() : std::to_string(s.Info.Track);
}
std::string CommentText(const TInfoRowSource& s) {
    return s.Encoding.Decode(s.Info.Comment.View());
}

// With ',' and '.' as separators, 1572864 bytes read "1,572,864 (1.5 M)".
std::string SizeText(const TInfoRowSource& s) {
    std::int64_t length = s.Info.FileLength;
    return FormatThousands(length, s.Format.ThousandSeparator) + " (" +
           FormatMegabytes(length, s.Format.DecimalSeparator) + " M)";
}
std::string ModifiedText(const TInfoRowSource& s) {
    return FormatDayMonthYearTime(FileDateTimeOf(s.Info), s.Format.TimeSeparator);
}
std::string HeaderAtText(const TInfoRowSource& s) {
    return std::to_string(s.HeaderPosition);
}
// The duration has 16 bits, so the longest text is "18:12:15 (65535 sec)".
std::string DurationText(const TInfoRowSource& s) {
    std::uint16_t seconds = s.Info.Duration;
    return FormatHoursMinutesSeconds(seconds, s.Format.TimeSeparator) + " (" +
           std::to_string(seconds) + " sec)";
}
std::string VersionText(const TInfoRowSource& s) {
    return VersionTextOf(s.Info);
}
std::string SampleRateText(const TInfoRowSource& s) {
    return std::to_string(s.Info.SampleRate) + " Hz";
}
// A variable-rate file has no one bit rate: it reads "VBR", as the macros
// say it, rather than its marker value -1.
std::string BitRateText(const TInfoRowSource& s) {
    std::int32_t rate = s.Info.BitRate;
    return rate == -1 ? std::string("VBR") : std::to_string(rate) + " kbps";
}
std::string ModeText(const TInfoRowSource& s) {
    return ModeTextOf(s.Info);
}
std::string FrameSizeText(const TInfoRowSource& s) {
    return std::to_string(s.Info.FrameLength);
}
std::string CopyrightedText(const TInfoRowSource& s) {
    return BoolToText(s.Info.Copyright);
}
std::string OriginalText(const TInfoRowSource& s) {
    return BoolToText(s.Info.Original);
}
std::string ErrorProtectionText(const TInfoRowSource& s) {
    return BoolToText(s.Info.ErrorProt);
}

using K = TInfoRowKind;
using R = TInfoRowId;

} // namespace

// clang-format off
const std::array<TInfoRow, InfoRowCount> InfoRows = {{
    // The category captions pad with blanks so that the notes line up.
    {R::irIDTagInfo,       "irIDTagInfo",       "ID3 Tag Info      <Updatable>", K::Category, true,  false, nullptr},
    {R::irTitle,           "irTitle",           "Title",                         K::Text,     false, true,  TitleText},
    {R::irArtist,          "irArtist",          "Artist",                        K::Text,     false, true,  ArtistText},
    {R::irAlbum,           "irAlbum",           "Album",                         K::Text,     false, true,  AlbumText},
    {R::irYear,            "irYear",            "Year",                          K::Text,     false, true,  YearText},
    {R::irGenre,           "irGenre",           "Genre",                         K::Pick,     false, true,  GenreText},
    {R::irTrack,           "irTrack",           "Track",                         K::Text,     false, true,  TrackText},
    {R::irComment,         "irComment",         "Comment",                       K::Text,     false, true,  CommentText},
    {R::irMPEGInfo,        "irMPEGInfo",        "MPEG Info        <Read Only>",  K::Category, true,  false, nullptr},
    {R::irSize,            "irSize",            "Size",                          K::Text,     true,  false, SizeText},
    {R::irModified,        "irModified",        "Modified",                      K::Text,     true,  false, ModifiedText},
    {R::irHeaderAt,        "irHeaderAt",        "Header Offset",                 K::Text,     true,  false, HeaderAtText},
    {R::irDuration,        "irDuration",        "Duration",                      K::Text,     true,  false, DurationText},
    {R::irVersion,         "irVersion",         "Version",                       K::Text,     true,  false, VersionText},
    {R::irSampleRate,      "irSampleRate",      "Sample Rate",                   K::Text,     true,  false, SampleRateText},
    {R::irBitRate,         "irBitRate",         "Bit Rate",                      K::Text,     true,  false, BitRateText},
    {R::irMode,            "irMode",            "Mode",                          K::Text,     true,  false, ModeText},
    {R::irFrameSize,       "irFrameSize",       "Frame Size",                    K::Text,     true,  false, FrameSizeText},
    {R::irCopyrighted,     "irCopyrighted",     "Copyrighted",                   K::Check,    true,  false, CopyrightedText},
    {R::irOriginal,        "irOriginal",        "Original",                      K::Check,    true,  false, OriginalText},
    {R::irErrorProtection, "irErrorProtection", "Error Protection",              K::Check,    true,  false, ErrorProtectionText},
}};
// clang-format on

const std::array<TInfoRowId, 19> InfoRowWriteOrder = {
    R::irTitle,           R::irArtist,   R::irAlbum,    R::irYear,        R::irGenre,
    R::irTrack,           R::irComment,  R::irSize,     R::irDuration,    R::irVersion,
    R::irSampleRate,      R::irBitRate,  R::irMode,     R::irCopyrighted, R::irOriginal,
    R::irErrorProtection, R::irModified, R::irHeaderAt, R::irFrameSize,
};

// Upper-cases the wanted name once and each row's name as the scan reaches it. The result points
// into the table itself, so the caller must not free it.
const TInfoRow* FindInfoRow(std::string_view name) {
    const std::string wanted = UpperCaseText(name);
    for (const TInfoRow& row : InfoRows)
        if (UpperCaseText(row.Name) == wanted) return &row;
    return nullptr;
}

TInfoRowTexts FormatInfoRows(const TInfoRowSource& source) {
    TInfoRowTexts texts;
    // Rows with a null Text keep the empty string the array starts with; calling through the
    // pointer untested would crash on the headings.
    for (const TInfoRow& row : InfoRows)
        if (row.Text) texts[static_cast<std::size_t>(row.Id)] = row.Text(source);
    return texts;
}

TInfoRowTexts FormatInfoRows(const TMPEGAudio& audio, const TFormatSettings& format,
                             const TTagEncoding& encoding) {
    // The temporary source refers to the arguments and lasts until the call returns. The returned
    // strings own their characters, so the result does not depend on the arguments afterwards.
    return FormatInfoRows({audio.Info, audio.HeaderPosition, format, encoding,
                           audio.DefaultTitle.View(), audio.DefaultArtist.View()});
}

TInfoRowTexts FormatInfoRows(const TFileAnalysis& file, const TFormatSettings& format,
                             const TTagEncoding& encoding) {
    // The two defaults keep their empty initial values here.
    return FormatInfoRows({file.Info, file.HeaderPosition, format, encoding});
}

TInfoRowTexts ClearedInfoRows() {
    TInfoRowTexts texts;
    // Check rows need a real value: from an empty text CheckRowValue would report no value instead
    // of false.
    for (const TInfoRow& row : InfoRows)
        if (row.Kind == TInfoRowKind::Check) texts[static_cast<std::size_t>(row.Id)] = FalseText;
    return texts;
}

// The comparison is exact, so "true" or an empty text gives no value, which a caller can tell
// apart from false.
std::optional<bool> CheckRowValue(std::string_view text) {
    if (text == TrueText) return true;
    if (text == FalseText) return false;
    return std::nullopt;
}

std::string FormatThousands(std::int64_t value, char thousandSeparator) {
    // Negating the lowest 64-bit value directly would overflow. Adding 1 first makes the negation
    // fit, and the unsigned 1 restores the magnitude. Both branches are unsigned, so the digits
    // carry no sign and the grouping below counts digits alone.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : value + 0ULL);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // digits.size() - i is the number of digits still to write, so a separator falls before
        // each full group of three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left). The
        // test i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0 && thousandSeparator) text += thousandSeparator;
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

std::string FormatMegabytes(std::int64_t bytes, char decimalSeparator) {
    // Hundredths of a mebibyte, rounded half up, in integers: the binary
    // fraction bytes / 2^20 is exact, so no floating-point rounding can
    // move a value across a boundary.
    bool negative = bytes < 0;
    // The same overflow-free magnitude as in FormatThousands. Rounding works on it, so a negative
    // half moves away from zero.
    unsigned long long magnitude = negative ? -(bytes + 1) + 1ULL : bytes + 0ULL;
    // Whole units and remainder are scaled apart, so the factor 100 cannot overflow even for the
    // largest size. 524288 is half the divisor and does the rounding: 1572864 bytes give 1 * 100 +
    // (52428800 + 524288) / 1048576 = 150, written "1.5".
    unsigned long long hundredths =
        (magnitude / 1048576) * 100 + ((magnitude % 1048576) * 100 + 524288) / 1048576;
    unsigned long long whole = hundredths / 100, fraction = hundredths % 100;
    std::string text = whole ? std::to_string(whole) : std::string();
    // Writing the digits singly drops a trailing zero but keeps a leading one: 50 gives ".5" and 5
    // gives ".05".
    if (fraction) {
        text += decimalSeparator ? decimalSeparator : '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10) text += static_cast<char>('0' + fraction % 10);
    }
    // A negative value that rounds to nothing stays empty instead of leaving a lone minus.
    return negative && !text.empty() ? "-" + text : text;
}

std::string FormatHoursMinutesSeconds(std::int64_t seconds, char timeSeparator) {
    char sep = TimeSep(timeSeparator);
    // Hours do not wrap at 24: 3725 gives "01:02:05", 360000 gives "100:00:00".
    return TwoDigits(seconds / 3600) + sep + TwoDigits(seconds / 60 % 60) + sep +
           TwoDigits(seconds % 60);
}

std::string FormatDayMonthYearTime(TDateTime value, char timeSeparator) {
    TDateTimeParts p = DecodeDateTime(value);
    char date[32];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d ", p.Day, p.Month, p.Year);
    // The time of day goes back into seconds to share the formatter above: 14:05:09 becomes 50709
    // and splits into the same parts again.
    return date +
           FormatHoursMinutesSeconds(p.Hour * 3600LL + p.Minute * 60 + p.Second, timeSeparator);
}
