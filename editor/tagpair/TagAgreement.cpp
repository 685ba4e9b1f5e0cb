#include "editor/tagpair/TagAgreement.h"

#include "analysis/TagBlock.h"
#include "analysis/TextFunctions.h"

#include <algorithm>

namespace {

using A = TFieldAgreement;

std::string TextOf(const std::optional<std::string>& text) {
    return text ? TrimText(*text) : std::string();
}

// What a field of `bytes` holds of a text: the text in the code page, cut
// at a whole character, read back as the tag is read (trailing blanks go).
// A text the code page cannot hold is held by nothing: empty, with the
// reason.
struct THold {
    bool Holdable = true;
    std::string Text;
    std::string Reason;
};
bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

THold Hold(const TTagEncoding& encoding, const std::string& utf8, std::size_t bytes) {
    // Every code page of a tag holds ASCII as itself, a byte a character
    // (TTagEncoding refuses others): most texts need no conversion.
    if (IsAscii(utf8)) return {true, TrimTagText(std::string_view(utf8).substr(0, bytes)), {}};
    const TTagTextFit fit = FitTagText(encoding, utf8, bytes);
    if (!fit.Encodable) return {false, {}, fit.Reason};
    return {true,
            encoding.Decode(TrimTagText(std::string_view(fit.Bytes).substr(0, fit.KeptBytes))),
            {}};
}

// The kind of difference once the texts are known not to agree.
A Difference(const TFieldComparison& c, bool holdable) {
    if (c.Id3v2.empty()) return A::OnlyId3v1;
    if (!holdable) return c.Id3v1.empty() ? A::Unheld : A::Unholdable;
    return c.Id3v1.empty() ? A::OnlyId3v2 : A::Differs;
}

void CompareText(TFieldComparison& c, const TTagEncoding& encoding, const TAsciiForm& ascii) {
    if (c.Id3v1 == c.Id3v2) return;
    const THold v2 = Hold(encoding, c.Id3v2, c.Bytes);
    // A row typed past its field is compared as it would be saved; one the
    // code page cannot hold as it stands.
    const THold v1 = Hold(encoding, c.Id3v1, c.Bytes);
    const std::string& saved = v1.Holdable ? v1.Text : c.Id3v1;
    c.Held = v2.Text;
    c.Reason = v2.Reason;
    if (!c.Id3v2.empty() && v2.Holdable && v2.Text == saved) {
        // Equal but for blanks a field does not keep: the same.
        c.Agreement = v2.Text == c.Id3v2 ? A::Same : A::Cut;
        return;
    }
    // A text of ASCII alone is its own ASCII form: ICU is asked only about
    // texts with other letters.
    if (!c.Id3v2.empty() && !saved.empty() && ascii && !IsAscii(c.Id3v2)) {
        const THold form = Hold(encoding, ascii(c.Id3v2), c.Bytes);
        if (form.Holdable && form.Text == saved) {
            c.Agreement = A::Transliterated;
            c.Held = form.Text;
            c.Reason.clear();
            return;
        }
    }
    c.Agreement = Difference(c, v2.Holdable);
}

// The track as the ID3v1.1 byte holds it: 1 to 255 but 32; nothing for 0.
std::optional<int> HeldTrack(const std::string& text) {
    return ReadTrack(text, TTagInput::Options).Value;
}

void CompareTrack(TFieldComparison& c) {
    // A row that is no number is saved as no track.
    const int v1 = HeldTrack(c.Id3v1).value_or(0);
    c.Id3v1 = v1 == 0 ? std::string() : std::to_string(v1);
    const std::optional<int> v2 = c.Id3v2.empty() ? 0 : HeldTrack(c.Id3v2);
    if (v2 == 0) c.Id3v2.clear();
    if (v2 == v1) return;
    if (!v2) c.Reason = "the ID3v1 tag holds a track number from 1 to 255, but not 32";
    c.Agreement = Difference(c, v2.has_value());
}

void CompareGenre(TFieldComparison& c) {
    if (c.Id3v1 == c.Id3v2) return;
    // The fill gives a name of the genre table exactly as the table spells
    // it when the tag's genre is one.
    const bool holdable = c.Id3v2.empty() || GenreOfName(c.Id3v2).has_value();
    if (!holdable) c.Reason = "the ID3v1 genre table has no genre of that name";
    c.Agreement = Difference(c, holdable);
}

} // namespace

bool TTagComparison::Disagree() const {
    for (const TFieldComparison& field : Fields)
        if (field.Differs()) return true;
    return false;
}

TTagComparison CompareTags(const TTagTexts& id3v1, const TId3v2Fields& id3v2,
                           const TTagEncoding& encoding, const TAsciiForm& ascii) {
    TTagComparison result;
    for (const TTagFieldDef& def : TagFieldDefs)
        At(result.Fields, def.Field).Field = def.Field;
    if (!id3v2.HasTag || !id3v2.Error.empty()) return result;
    result.Compared = true;
    // The comment's room in the ID3v1 tag follows its track.
    const bool trackSet = SetsTrack(id3v1, TTagInput::Rows);
    for (const TTagFieldDef& def : TagFieldDefs) {
        TFieldComparison& c = At(result.Fields, def.Field);
        c.Id3v1 = TextOf(At(id3v1, def.Field));
        c.Id3v2 = TextOf(At(id3v2.Fields, def.Field));
        c.Bytes = TagFieldBytes(def.Field, trackSet);
        switch (def.Field) {
        case TTagField::Track:
            CompareTrack(c);
            break;
        case TTagField::Genre:
            CompareGenre(c);
            break;
        default:
            CompareText(c, encoding, ascii);
            break;
        }
    }
    return result;
}
