/*
 * Reads the inspector's tag rows and turns them into field values, or names the row that cannot be
 * stored. TagFieldsFromRows drives the rest: it settles the track and genre first, then encodes
 * each text and cuts it to its field. The track has to come before the texts, because a track
 * other than 0 shortens the room for the comment.
 */
#include "TagFields.h"

#include "TagBlock.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast matters: UTF-8 bytes from 0x80 up can be negative as char, and std::isspace is
    // undefined for those.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

const std::string& RowText(const TInfoRowTexts& rows, TInfoRowId id) {
    return rows[static_cast<std::size_t>(id)];
}

} // namespace

std::size_t TagFieldCapacity(TInfoRowId row, bool trackSet) {
    switch (row) {
    case TInfoRowId::irTitle:
    case TInfoRowId::irArtist:
    case TInfoRowId::irAlbum:
        return TagTextBytes;
    case TInfoRowId::irYear:
        return TagYearBytes;
    case TInfoRowId::irComment:
        // ID3v1.1: a set track takes the comment's last two bytes.
        return trackSet ? TagCommentWithTrackBytes : TagTextBytes;
    default:
        return 0;
    }
}

TTrackText ReadTrackText(std::string_view text) {
    TTrackText result;
    text = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Covers the empty text, blanks alone and a lone sign; result still says that this is no
    // number.
    if (i == text.size()) return result;
    long long value = 0;
    for (; i < text.size(); ++i) {
        // Digits are checked even after value has stopped growing, so a stray letter far along
        // still makes the text no number.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return result;
        // Anything past a few digits is out of range anyway; stop before
        // the number overflows.
        if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
    }
    // 12345678901234 stops at 1234567890: the wrong number, but still out of range, which is what
    // InRange has to tell.
    result.IsNumber = true;
    result.Value = negative ? -value : value;
    return result;
}

std::uint8_t GenreCodeOfText(std::string_view text) {
    if (text.empty()) return NoGenre;
    for (std::size_t code = 0; code < GenreNames.size(); ++code)
        if (text == GenreNames[code]) return static_cast<std::uint8_t>(code);
    return NoGenre;
}

TTagTextFit FitTagText(const TTagEncoding& encoding, std::string_view utf8, std::size_t capacity) {
    TTagTextFit fit;
    const TTagEncodeResult encoded = encoding.Encode(utf8);
    // The counts stay 0 here, and Overlong() is false, so a text that cannot be encoded is not
    // also reported as too long.
    if (!encoded.Ok) {
        fit.Encodable = false;
        fit.Reason = encoded.Reason;
        return fit;
    }
    fit.Characters = encoded.CharEnds.size();
    fit.KeptBytes = encoded.KeptBytes(capacity, &fit.Kept);
    fit.Bytes = encoded.Bytes;
    return fit;
}

TTagFieldsResult TagFieldsFromRows(const TInfoRowTexts& rows, const TTagEncoding& encoding) {
    TTagFieldsResult result;
    const TTrackText track = ReadTrackText(RowText(rows, TInfoRowId::irTrack));
    // Only a number out of range is a fault: "300" stops here, while "abc" or an empty row goes on
    // as track 0.
    if (track.IsNumber && !track.InRange()) {
        result.FaultRow = TInfoRowId::irTrack;
        result.Fault = "\"" + std::string(Trimmed(RowText(rows, TInfoRowId::irTrack))) +
                       "\" is not a track number from 0 to 255";
        return result;
    }
    result.Fields.Track = static_cast<std::uint8_t>(track.IsNumber ? track.Value : 0);
    result.Fields.Genre = GenreCodeOfText(RowText(rows, TInfoRowId::irGenre));

    // The table's order decides which row is reported when several cannot be encoded.
    const struct {
        TInfoRowId Row;
        std::string TTagFields::*Field;
    } texts[] = {
        {TInfoRowId::irTitle, &TTagFields::Title},     {TInfoRowId::irArtist, &TTagFields::Artist},
        {TInfoRowId::irAlbum, &TTagFields::Album},     {TInfoRowId::irYear, &TTagFields::Year},
        {TInfoRowId::irComment, &TTagFields::Comment},
    };
    for (const auto& t : texts) {
        const TTagTextFit fit = FitTagText(encoding, RowText(rows, t.Row),
                                           TagFieldCapacity(t.Row, result.Fields.Track != 0));
        if (!fit.Encodable) {
            result.FaultRow = t.Row;
            result.Fault = fit.Reason;
            return result;
        }
        // Bytes holds the whole encoded text, so the cut happens here. A 35-character title in a
        // single-byte code page keeps its first 30 bytes.
        result.Fields.*t.Field = fit.Bytes.substr(0, fit.KeptBytes);
    }
    result.Ok = true;
    return result;
}
