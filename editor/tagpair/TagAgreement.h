#pragma once

#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/Id3v2Fill.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Whether a file's ID3v1 and ID3v2 tags say the same, field by field.
//
// The ID3v2 text is taken as a fill from the tag would take it (the batch's
// rules, Id3v2Fill.h: trimmed, the track's number, the genre's name) and
// then as the ID3v1 tag would hold it: in the tag's code page, cut at a
// whole character to the field's bytes. A title of 40 characters whose
// first 30 bytes the ID3v1 tag holds is therefore no difference; a title
// the ID3v1 tag holds otherwise is. The ID3v1 texts are those of the
// editor's rows (UTF-8), held by the same rules, so a row the user typed
// past its field compares as it would be saved.

enum class TFieldAgreement : std::uint8_t {
    // No difference:
    Same,           // the same text, or neither tag has one
    Cut,            // ID3v1 holds what its field keeps of the ID3v2 text
    Transliterated, // ID3v1 holds the ASCII form of the ID3v2 text (as the batch's ASCII makes it)
    Unheld,         // ID3v1 cannot hold the ID3v2 text (Reason says why) and holds none
    // A difference:
    Differs,    // ID3v1 holds another text
    OnlyId3v1,  // the ID3v2 tag has no text for the field
    OnlyId3v2,  // ID3v1 has no text for it; it could hold the ID3v2 text
    Unholdable, // ID3v1 cannot hold the ID3v2 text (Reason says why) and holds another
};

struct TFieldComparison {
    TTagField Field = TTagField::Title;
    TFieldAgreement Agreement = TFieldAgreement::Same;
    std::string Id3v2; // the ID3v2 text as a fill takes it; empty for none
    std::string Id3v1; // the ID3v1 text, trimmed; empty for none
    // What the ID3v1 field would hold of the ID3v2 text (Cut, Differs):
    // the text cut to Bytes, in UTF-8.
    std::string Held;
    std::size_t Bytes = 0; // the ID3v1 field's bytes; 0 for genre and track
    // Unheld, Unholdable: why the ID3v1 tag cannot hold the text, as a
    // sentence without the field's name ("the code page ISO-8859-1 cannot
    // hold the character 'Д' (U+0414)").
    std::string Reason;

    bool Differs() const { return Agreement >= TFieldAgreement::Differs; }
};

struct TTagComparison {
    // Both tags were there to compare: the file has an ID3v2 tag that could
    // be read. Without one every field is Same.
    bool Compared = false;
    TFieldArray<TFieldComparison> Fields;

    bool Disagree() const;
};

// Turns UTF-8 into ASCII (TAsciiTransliterator::ToAscii); empty: ASCII forms
// are not looked for. Asked only for a field that otherwise differs.
using TAsciiForm = std::function<std::string(std::string_view utf8)>;

// Compares the ID3v1 texts (the seven rows as the editor shows them; an
// absent text counts as empty) with the fields of an ID3v2 tag.
TTagComparison CompareTags(const TTagTexts& id3v1, const TId3v2Fields& id3v2,
                           const TTagEncoding& encoding, const TAsciiForm& ascii = {});
