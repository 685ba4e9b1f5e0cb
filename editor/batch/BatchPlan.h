#pragma once

#include "analysis/SharedFileFacts.h"
#include "analysis/TagBlock.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/BatchFields.h"
#include "editor/files/FileSnapshot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a batch: one file each, its ID3v1 fields as they stand and
// the new texts of the cells people (or the fills) changed; and the check
// that tells, before anything is written, what each cell will become.

// A file's ID3v1 fields as its end block holds them, texts in the tag's
// code page.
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
TTagBlock BlockOfFields(const TBlockFields& fields);

// One file of a batch.
struct TBatchRow {
    std::string Path;
    // Why the file cannot be tagged (not found, no MPEG audio), in the
    // analysis' words; the row is shown but never written.
    std::string ReadError;
    // The file as it was read: who it was and its end block, bytes and
    // all. A write refuses a file that is no longer so, and the journal
    // keeps the block for undo.
    TFileEnd End;
    // How far the read searched for the first frame; an undo searches as
    // far before it writes into the file again.
    std::int32_t Precision = 0;
    TBlockFields Old;
    // The cells' new texts in UTF-8; an empty cell keeps the file's field.
    TFieldTexts Cells;
    // The batch cuts the file's tag off instead; the cells are not read.
    bool RemoveTag = false;
};

// Reads a file for a batch: checks that it holds MPEG audio (searching at
// most `precision` bytes for the first frame, as the analysis does) and
// reads its tag. A caller reading many files hands in `facts` shared by
// their analyses (see TSharedFileFacts).
TBatchRow ReadBatchRow(const std::string& path, std::int32_t precision,
                       TSharedFileFacts* facts = nullptr);
// The same for the file at `path` the caller has open as `file`, `st` its
// fstat, for a caller that reads more of it through the same opening.
TBatchRow ReadBatchRow(const std::string& path, const TPosixFile& file, const struct stat& st,
                       std::int32_t precision, TSharedFileFacts* facts = nullptr);

// The text a cell shows: its new text, or the file's field in UTF-8 (the
// genre by name, the track in digits, empty for none).
std::string CellText(const TBatchRow& row, TTagField field, const TTagEncoding& encoding);

// What the check says of a cell. Cut is a warning: the text is written cut
// at a whole character. Unencodable (a character the code page cannot hold)
// and UnknownGenre leave the file's field as it is, and the other cells of
// the row are written: one field that does not fit blocks only itself.
// BadTrack is an error: the row is not written.
enum class TCellMark : std::uint8_t { None, Cut, Unencodable, UnknownGenre, BadTrack };

struct TCellCheck {
    TCellMark Mark = TCellMark::None;
    std::string Reason;
    bool IsError() const { return Mark == TCellMark::BadTrack; }
    // The cell is not written: the file keeps its field.
    bool Kept() const { return Mark == TCellMark::Unencodable || Mark == TCellMark::UnknownGenre; }
};

struct TRowCheck {
    TFieldArray<TCellCheck> Cells;
    // Why the row is not written: the file's read error, or the first cell
    // error with its column ("Title: ..."); empty when it can be written.
    std::string Error;
    // Writing would change the file: a field differs, or the file has no
    // tag yet and a cell is set.
    bool Changes = false;
    // The fields the file holds after the write.
    TBlockFields New;
};

// Checks every cell of a row against the tag by the library's rules for
// typed options (TagFields.h): texts in the code page (a text it cannot
// hold whole is kept out, the file's field staying as it is), cut at whole
// characters to their fields (the comment's room by the track the file has
// afterwards); the genre a name of the genre table in any ASCII case or a
// code, an empty cell clearing it and any other text leaving it as it is;
// the track a whole number from 0 to 255 but not 32, an empty cell clearing
// it. A row that removes the tag changes a file that has one.
TRowCheck CheckBatchRow(const TBatchRow& row, const TTagEncoding& encoding);

// Puts the texts a fill found into the row's cells; fields the fill has no
// text for keep their cells.
void FillRow(TBatchRow& row, const TFieldTexts& texts);

// Passes the shown text of each of the fields through `change` (a case rule,
// ASCII); a cell is set only where the text changes.
void ChangeCells(TBatchRow& row, const std::vector<TTagField>& fields,
                 const std::function<std::string(std::string_view)>& change,
                 const TTagEncoding& encoding);
