#pragma once

#include "BatchFields.h"
#include "FileSnapshot.h"
#include "TagBlock.h"
#include "TagEncoding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a batch: one file each, its ID3v1 fields as they stand and
// the new texts of the cells people (or the fills) changed; and the check
// that tells, before anything is written, what each cell will become.

// A file's ID3v1 fields: the texts as the tag holds them, in its code page.
struct TBlockFields {
    bool HasTag = false;
    std::string Title, Artist, Album, Year, Comment;
    std::uint8_t Genre = NoGenre;
    std::uint8_t Track = 0;

    bool operator==(const TBlockFields& other) const;
    bool operator!=(const TBlockFields& other) const { return !(*this == other); }
};

// The fields of a file's end block (none: HasTag false, the reset values).
TBlockFields FieldsOfBlock(const TTagBlock* block);
// The block that holds the fields, laid out as every save lays it out.
TTagBlock BlockOfFields(const TBlockFields& values);

// What a write sets: texts in the code page, already cut to their fields.
// A field without a value keeps what the file holds.
struct TTagEdits {
    std::optional<std::string> Title, Artist, Album, Year, Comment;
    std::optional<std::uint8_t> Genre, Track;
    bool Any() const;
};
// The values with the edits put in; the result is a tag (HasTag true).
TBlockFields ApplyEdits(TBlockFields values, const TTagEdits& edits);

// One file of a batch.
struct TBatchRow {
    std::string Path;
    // Why the file cannot be tagged (not found, no MPEG audio); the row is
    // shown but never written.
    std::string ReadError;
    // The file as it was read; a write refuses a file changed since.
    TFileSnapshot Identity;
    TBlockFields Old;
    // The cells' new texts in UTF-8; an empty cell keeps the file's field.
    TFieldTexts Cells;
};

// Reads a file for a batch: checks that it holds MPEG audio (searching at
// most `precision` bytes for the first frame, as the analysis does) and
// reads its tag.
TBatchRow ReadBatchRow(const std::string& path, std::int32_t precision);

// The text a cell shows: its new text, or the file's field in UTF-8 (the
// genre by name, the track in digits, empty for none).
std::string CellText(const TBatchRow& row, TBatchField field, const TTagEncoding& encoding);

// What the check says of a cell. Cut and UnknownGenre are warnings: the row
// is written, the text cut at a whole character or the genre left as it
// is. Unencodable and BadTrack are errors: the row is not written.
enum class TCellMark : std::uint8_t { None, Cut, Unencodable, UnknownGenre, BadTrack };

struct TCellCheck {
    TCellMark Mark = TCellMark::None;
    std::string Reason;
    bool IsError() const { return Mark == TCellMark::Unencodable || Mark == TCellMark::BadTrack; }
};

struct TRowCheck {
    TFieldArray<TCellCheck> Cells;
    // Why the row is not written: the file's read error, or the first cell
    // error with its column ("Title: ..."); empty when it can be written.
    std::string Error;
    // Writing would change the file: a field differs, or the file has no
    // tag yet and a cell is set.
    bool Changes = false;
    TTagEdits Edits;
    // The fields the file holds after the write.
    TBlockFields New;
};

// Checks every cell of a row against the tag: texts in the code page and cut
// to their fields (30 bytes, the year 4, the comment 28 when a track is set
// and 30 without), the genre a name of the genre table (ASCII case ignored;
// an empty cell clears it), the track a whole number from 0 (none) to 255.
// The track 32 is refused: the tag's reader takes that byte for a blank and
// the number would read back as no track.
TRowCheck CheckBatchRow(const TBatchRow& row, const TTagEncoding& encoding);

// Puts the texts a fill found into the row's cells; fields the fill has no
// text for keep their cells.
void FillRow(TBatchRow& row, const TFieldTexts& texts);

// Passes the shown text of each of the fields through `change` (a case rule,
// ASCII); a cell is set only where the text changes.
void ChangeCells(TBatchRow& row, const std::vector<TBatchField>& fields,
                 const std::function<std::string(std::string_view)>& change,
                 const TTagEncoding& encoding);
