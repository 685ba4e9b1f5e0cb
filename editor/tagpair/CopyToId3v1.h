#pragma once

#include "analysis/TagFields.h"
#include "editor/batch/Id3v2Fill.h"

#include <string>
#include <vector>

// The ID3v2 tag's fields copied into the seven ID3v1 rows of the file shown,
// by the rules a batch fills from ID3v2 with (Id3v2Fill.h): a field the tag
// has no text for keeps its row; the texts go in whole, and the rows then
// say, as they do for typed texts, what the ID3v1 tag keeps of them. Two
// texts a batch would not write are not copied: a genre the ID3v1 genre
// table lacks (the batch leaves the genre as it is) and a track the ID3v1
// tag cannot hold (the batch refuses the row).

struct TLeftRow {
    TTagField Field = TTagField::Title;
    std::string Text;   // the ID3v2 text that was not copied
    std::string Reason; // why, as a sentence without the field's name
};

struct TCopyToId3v1 {
    // The rows afterwards, UTF-8, indexed by TTagField.
    TTagTexts Rows;
    // Rows whose text changed.
    std::vector<TTagField> Changed;
    // Texts of the tag that were not copied, in field order.
    std::vector<TLeftRow> Left;
};

// The rows `rows` (absent texts count as empty) once the fields of `tag`
// are copied in.
TCopyToId3v1 CopyId3v2ToRows(const TTagTexts& rows, const TId3v2Fields& tag);
