#pragma once

#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/batch/Id3v2Fill.h"
#include "editor/tagpair/TagAgreement.h"

#include <string>
#include <vector>

// The ID3v2 tag's fields copied into the seven ID3v1 rows of the file shown,
// by the rules a batch fills from ID3v2 with (Id3v2Fill.h): a field the tag
// has no text for keeps its row, and so does a row that holds already what
// its field would keep of the tag's text (its first 30 bytes, its ASCII
// form; TagAgreement.h). A text goes in whole; the row then says, as for a
// typed text, what the ID3v1 tag keeps of it. What a batch would not write
// is not copied but told: a genre the ID3v1 genre table lacks, a track the
// ID3v1 tag cannot hold, a text its code page cannot hold.

struct TLeftRow {
    TTagField Field = TTagField::Title;
    std::string Text;   // the ID3v2 text that was not copied
    std::string Reason; // why, as a sentence without the field's name
};

struct TCopyToId3v1 {
    // The rows afterwards, UTF-8, indexed by TTagField.
    TTagTexts Rows;
    // Rows whose text changed, in field order.
    std::vector<TTagField> Changed;
    // Texts of the tag that were not copied, in field order.
    std::vector<TLeftRow> Left;
};

// The rows `rows` (absent texts count as empty) once the fields of `tag`
// are copied in; `encoding` is the ID3v1 tag's code page.
TCopyToId3v1 CopyId3v2ToRows(const TTagTexts& rows, const TId3v2Fields& tag,
                             const TTagEncoding& encoding, const TAsciiForm& ascii = {});
