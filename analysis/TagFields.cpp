/*
 * Turns typed UTF-8 texts into the values of an ID3v1 tag and puts them into an analysis record.
 * ReadTagTexts walks the field table in order, sends genre and track to their number readers and
 * the other fields to the code page encoder, and gives either the whole set of values or the first
 * refusal. ApplyTagValues takes that set and makes the final cut to each field's size, since the
 * comment's room depends on the record's track. FitTagTexts is a separate path that changes
 * nothing and reports how much of each text its field would keep.
 */
#include "analysis/TagFields.h"

#include "analysis/TagBlock.h"
#include "analysis/TextFunctions.h"

#include <algorithm>
#include <cctype>

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because std::isspace is undefined for negative values, which UTF-8 bytes give where char is
// signed.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(Trimmed(text)) + "\"";
}

// The byte that ID3v1.1 readers take for a blank in the comment, never for
// a track (see HasTrackByte).
constexpr long long BlankTrack = ' ';

// The most bytes any text field holds. Texts are encoded only so far: a
// title of 200 MB costs what 30 bytes cost, and whether a character fits the
// code page is asked only where a field could keep it.
constexpr std::size_t EncodedRoom = TagTextBytes;

bool IsTextField(TTagField field) {
    return TagFieldDef(field).Bytes != 0;
}

const std::optional<std::string>& TextOf(const TTagTexts& texts, TTagField field) {
    return texts[static_cast<std::size_t>(field)];
}

} // namespace

// clang-format off
const std::array<TTagFieldDef, TagFieldCount> TagFieldDefs = {{
    {TTagField::Title,   TInfoRowId::irTitle,   TagTextBytes},
    {TTagField::Artist,  TInfoRowId::irArtist,  TagTextBytes},
    {TTagField::Album,   TInfoRowId::irAlbum,   TagTextBytes},
    {TTagField::Year,    TInfoRowId::irYear,    TagYearBytes},
    {TTagField::Genre,   TInfoRowId::irGenre,   0},
    {TTagField::Track,   TInfoRowId::irTrack,   0},
    {TTagField::Comment, TInfoRowId::irComment, TagTextBytes},
}};
// clang-format on

std::size_t TagFieldBytes(TTagField field, bool trackSet) {
    if (field == TTagField::Comment && trackSet) return TagCommentWithTrackBytes;
    return TagFieldDef(field).Bytes;
}

TWholeNumber ReadWholeNumber(std::string_view text) {
    TWholeNumber result;
    text = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    // Either sign is stepped over, but only '-' sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Reached with nothing left for an empty or blank text and for a lone sign; none of them is a
    // number.
    if (i == text.size()) return result;
    long long value = 0;
    for (; i < text.size(); ++i) {
        // Digits are checked even after the value has stopped growing, so "12345678901" gives
        // 1234567890 and is still a number, while "12345678901x" is not.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return result;
        // Anything past a few digits is out of range anyway; stop before
        // the number overflows.
        if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
    }
    result.IsNumber = true;
    result.Value = negative ? -value : value;
    return result;
}

std::optional<std::uint8_t> GenreOfName(std::string_view name) {
    // The name is not trimmed, so blanks around it prevent a match.
    const std::string wanted = UpperCaseText(name);
    for (std::size_t code = 0; code < GenreNames.size(); ++code)
        if (UpperCaseText(GenreNames[code]) == wanted) return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

TFieldReading ReadTrack(std::string_view text, TTagInput input) {
    const TWholeNumber number = ReadWholeNumber(text);
    // The 0 is a real value, not an absent one: applying it sets the track to 0. Only texts that
    // are no number are forgiven; 300 or 32 is refused for Rows too.
    if (!number.IsNumber && input == TTagInput::Rows) return {0, {}};
    if (!number.IsNumber || number.Value < 0 || number.Value > 255)
        return {std::nullopt, Quoted(text) + " is not a track number from 0 to 255"};
    if (number.Value == BlankTrack)
        return {std::nullopt, Quoted(text) +
                                  " cannot be stored as a track: a track byte of 32 is a blank, "
                                  "which ID3v1.1 readers take for comment text, so the tag "
                                  "would read back without a track"};
    return {static_cast<std::uint8_t>(number.Value), {}};
}

TFieldReading ReadGenre(std::string_view text, TTagInput input) {
    if (input == TTagInput::Rows) {
        if (!text.empty())
            for (std::size_t code = 0; code < GenreNames.size(); ++code)
                if (text == GenreNames[code]) return {static_cast<std::uint8_t>(code), {}};
        return {NoGenre, {}};
    }
    // Names are tried before codes, so a table name made of digits would win over the code it
    // spells.
    if (const std::optional<std::uint8_t> code = GenreOfName(text)) return {*code, {}};
    const TWholeNumber number = ReadWholeNumber(text);
    if (number.IsNumber && number.Value >= 0 && number.Value <= 255)
        return {static_cast<std::uint8_t>(number.Value), {}};
    return {std::nullopt, Quoted(text) + " is neither a genre name nor a code from 0 to 255"};
}

// Encodes at least as far as the largest text field, even when the capacity is smaller, so Bytes
// may be longer than KeptBytes. With 35 single-byte characters and a capacity of 28, Characters is
// 35, Kept and KeptBytes are 28, and Bytes holds 30.
TTagTextFit FitTagText(const TTagEncoding& encoding, std::string_view utf8, std::size_t capacity) {
    TTagTextFit fit;
    const TTagEncodeResult encoded = encoding.Encode(utf8, std::max(capacity, EncodedRoom));
    if (!encoded.Ok) {
        fit.Encodable = false;
        fit.Reason = encoded.Reason;
        return fit;
    }
    fit.Characters = encoded.Characters;
    fit.KeptBytes = encoded.KeptBytes(capacity, &fit.Kept);
    fit.Bytes = encoded.Bytes;
    return fit;
}

TTagReading ReadTagTexts(const TTagTexts& texts, const TTagEncoding& encoding, TTagInput input) {
    TTagReading reading;
    TTagValues values;
    for (const TTagFieldDef& def : TagFieldDefs) {
        const std::optional<std::string>& text = TextOf(texts, def.Field);
        if (!text) continue;
        std::string refusal;
        if (def.Field == TTagField::Genre || def.Field == TTagField::Track) {
            const bool genre = def.Field == TTagField::Genre;
            TFieldReading read = genre ? ReadGenre(*text, input) : ReadTrack(*text, input);
            (genre ? values.Genre : values.Track) = read.Value;
            refusal = std::move(read.Refusal);
        } else {
            // Encoded to the full 30 bytes for the comment as well, because the file's own track
            // is not known here.
            TTagEncodeResult encoded = encoding.Encode(*text, EncodedRoom);
            if (encoded.Ok)
                values.Texts[static_cast<std::size_t>(def.Field)] = std::move(encoded);
            else
                refusal = encoded.Reason;
        }
        // Values read so far are dropped with the local set, so a caller never gets part of a
        // change.
        if (!refusal.empty()) {
            reading.RefusedField = def.Field;
            reading.Refusal = std::move(refusal);
            return reading;
        }
    }
    reading.Values = std::move(values);
    return reading;
}

bool SetsTrack(const TTagTexts& texts, TTagInput input) {
    const std::optional<std::string>& track = TextOf(texts, TTagField::Track);
    if (!track) return false;
    const TFieldReading read = ReadTrack(*track, input);
    return read.Value.value_or(0) != 0;
}

std::array<TTagTextFit, TagFieldCount> FitTagTexts(const TTagTexts& texts,
                                                   const TTagEncoding& encoding, TTagInput input) {
    std::array<TTagTextFit, TagFieldCount> fits{};
    // Only the given texts decide here, whereas ApplyTagValues looks at the record's track, which
    // the file may already have set.
    const bool trackSet = SetsTrack(texts, input);
    for (const TTagFieldDef& def : TagFieldDefs) {
        const std::optional<std::string>& text = TextOf(texts, def.Field);
        if (text && IsTextField(def.Field))
            fits[static_cast<std::size_t>(def.Field)] =
                FitTagText(encoding, *text, TagFieldBytes(def.Field, trackSet));
    }
    return fits;
}

void ApplyTagValues(TMPEGAudio& audio, const TTagValues& values) {
    if (values.Genre) audio.SetGenre(*values.Genre);
    if (values.Track) audio.SetTrack(*values.Track);
    // Must be read after SetTrack, so that a track set by this change counts. When the values hold
    // no track, the one already in the record decides.
    const bool trackSet = audio.Info.Track != 0;
    using TSetter = void (TMPEGAudio::*)(std::string_view);
    // clang-format off
    const struct {
        TTagField Field;
        TSetter Set;
    } setters[] = {
        {TTagField::Title,   &TMPEGAudio::SetTitle},
        {TTagField::Artist,  &TMPEGAudio::SetArtist},
        {TTagField::Album,   &TMPEGAudio::SetAlbum},
        {TTagField::Year,    &TMPEGAudio::SetYear},
        {TTagField::Comment, &TMPEGAudio::SetComment},
    };
    // clang-format on
    for (const auto& setter : setters) {
        const std::optional<TTagEncodeResult>& text =
            values.Texts[static_cast<std::size_t>(setter.Field)];
        // An absent text skips the setter and leaves the field alone; an empty text is present and
        // reaches the setter as an empty view.
        if (!text) continue;
        // If characters end at bytes 27 and 29 and the room is 28, 27 bytes are kept, so no
        // character is split.
        const std::size_t kept = text->KeptBytes(TagFieldBytes(setter.Field, trackSet));
        (audio.*setter.Set)(std::string_view(text->Bytes).substr(0, kept));
    }
}
