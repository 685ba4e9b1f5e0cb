/*
 * Turns a file and the cells edited for it into the exact fields a write will store, without
 * writing anything. ReadBatchRow fills a row from disk, FillRow and ChangeCells put new texts into
 * its cells, and CheckBatchRow encodes and cuts them into edits, lays these over the old fields
 * and tells whether the row may and need be written. Cells hold UTF-8 while TBlockFields and
 * TTagEdits hold code page bytes; CellText decodes and CheckText encodes between the two. In cells
 * and edits alike, no value means keep, and an empty text means clear.
 */
#include "BatchPlan.h"

#include "MPEGAudio.h"
#include "TextFunctions.h"

#include <algorithm>

namespace {

// The five text fields, for going through them in one loop.
struct TTextField {
    TBatchField Field;
    // Pointers to members, so that one loop body reaches the same field in the values and in the
    // edits. Genre and track are single bytes with checks of their own and have no row here.
    std::string TBlockFields::*Value;
    std::optional<std::string> TTagEdits::*Edit;
    std::size_t Capacity; // bytes; the comment's depends on the track
};
constexpr TTextField TextFields[] = {
    {TBatchField::Title, &TBlockFields::Title, &TTagEdits::Title, TagTextBytes},
    {TBatchField::Artist, &TBlockFields::Artist, &TTagEdits::Artist, TagTextBytes},
    {TBatchField::Album, &TBlockFields::Album, &TTagEdits::Album, TagTextBytes},
    {TBatchField::Year, &TBlockFields::Year, &TTagEdits::Year, TagYearBytes},
    {TBatchField::Comment, &TBlockFields::Comment, &TTagEdits::Comment, TagTextBytes},
};

// With track 5 the comment gets 28 bytes, with track 0 the full 30; the other fields ignore the
// track.
std::size_t Capacity(const TTextField& text, std::uint8_t track) {
    // ID3v1.1: a track takes the comment's last two bytes.
    if (text.Field == TBatchField::Comment && track != 0) return TagCommentWithTrackBytes;
    return text.Capacity;
}

std::string WithColumn(TBatchField field, const std::string& reason) {
    return std::string(BatchFieldRow(field).Column) + ": " + reason;
}

// The track cell: 0 to 255 (32 refused), or the error.
TCellCheck CheckTrack(std::string_view cell, std::optional<std::uint8_t>& track) {
    TCellCheck check;
    const std::string text = TrimText(cell);
    if (text.empty()) {
        track = 0;
        return check;
    }
    int value = -1;
    if (IsDigits(text)) {
        // For '99999' the value goes 9, 99, 999, 1000, 1000: out of range, and no longer growing.
        value = 0;
        // Past 255 the number is refused anyway; stop before it overflows.
        for (char c : text)
            value = std::min(value * 10 + (c - '0'), 1000);
    }
    if (value < 0 || value > 255) {
        check.Mark = TCellMark::BadTrack;
        check.Reason = "'" + text + "' is not a track number from 0 to 255";
    } else if (value == ' ') {
        check.Mark = TCellMark::BadTrack;
        check.Reason = "track 32 cannot be stored: the tag takes that byte for a blank, which "
                       "reads back as no track";
    } else {
        track = static_cast<std::uint8_t>(value);
    }
    return check;
}

TCellCheck CheckGenre(std::string_view cell, std::optional<std::uint8_t>& genre) {
    TCellCheck check;
    const std::string text = TrimText(cell);
    if (text.empty()) {
        genre = NoGenre;
    } else if (const std::optional<std::uint8_t> code = GenreCodeOfName(text)) {
        genre = *code;
    } else {
        // Only a warning: genre gets no value here, so the rest of the row can still be written.
        check.Mark = TCellMark::UnknownGenre;
        check.Reason = "'" + text + "' is not a genre of the ID3v1 list; the genre stays as it is";
    }
    return check;
}

TCellCheck CheckText(const TTagEncoding& encoding, std::string_view cell, std::size_t capacity,
                     std::optional<std::string>& bytes) {
    TCellCheck check;
    const TTagEncodeResult encoded = encoding.Encode(cell);
    if (!encoded.Ok) {
        check.Mark = TCellMark::Unencodable;
        check.Reason = encoded.Reason;
        return check;
    }
    std::size_t kept = 0;
    const std::size_t keptBytes = encoded.KeptBytes(capacity, &kept);
    // CharEnds has an entry per character. Of 35 one-byte characters in a 30-byte field, kept is
    // 30 and the mark says 'keeps 30 of 35 characters'; the shortened bytes still become the edit,
    // while an unencodable text leaves it unset.
    if (kept < encoded.CharEnds.size()) {
        check.Mark = TCellMark::Cut;
        check.Reason = "keeps " + std::to_string(kept) + " of " +
                       std::to_string(encoded.CharEnds.size()) + " characters";
    }
    bytes = encoded.Bytes.substr(0, keptBytes);
    return check;
}

} // namespace

// Every field has to be compared here: CheckBatchRow relies on it to see a change, and a field
// left out could be edited without being written.
bool TBlockFields::operator==(const TBlockFields& other) const {
    return HasTag == other.HasTag && Title == other.Title && Artist == other.Artist &&
           Album == other.Album && Year == other.Year && Comment == other.Comment &&
           Genre == other.Genre && Track == other.Track;
}

TBlockFields FieldsOfBlock(const TTagBlock* block) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    if (block) ReadTagBlock(*block, info);
    TBlockFields values;
    values.HasTag = info.TagMarker == "TAG";
    values.Title = info.Title.Str();
    values.Artist = info.Artist.Str();
    values.Album = info.Album.Str();
    values.Year = info.Year.Str();
    values.Comment = info.Comment.Str();
    values.Genre = info.Genre;
    values.Track = info.Track;
    return values;
}

// HasTag is not consulted: the result is a whole block even for fields without a tag, so the
// caller decides whether a block belongs in the file.
TTagBlock BlockOfFields(const TBlockFields& values) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.Title = values.Title;
    info.Artist = values.Artist;
    info.Album = values.Album;
    info.Year = values.Year;
    info.Comment = values.Comment;
    info.Genre = values.Genre;
    info.Track = values.Track;
    return BuildTagBlock(info);
}

bool TTagEdits::Any() const {
    // Tests for presence, not content: an empty title or track 0 is an edit too.
    return Title || Artist || Album || Year || Comment || Genre || Track;
}

TBlockFields ApplyEdits(TBlockFields values, const TTagEdits& edits) {
    values.HasTag = true;
    for (const TTextField& text : TextFields)
        if (const auto& edit = edits.*text.Edit) values.*text.Value = *edit;
    if (edits.Genre) values.Genre = *edits.Genre;
    if (edits.Track) values.Track = *edits.Track;
    return values;
}

TBatchRow ReadBatchRow(const std::string& path, std::int32_t precision) {
    TBatchRow row;
    row.Path = path;
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    audio.SetFileName(path);
    const std::int32_t loaded = audio.LoadFile();
    if (loaded != 0) {
        row.ReadError = loaded == -1 ? "no MPEG audio found" : ErrnoMessage(loaded);
        return row;
    }
    // The fields come from the same reading of the end block that the write
    // compares with, so what the grid shows is what the write starts from.
    const TFileEnd end = ReadFileEnd(path);
    if (!end.Error.empty()) {
        row.ReadError = end.Error;
        return row;
    }
    row.Identity = end.Identity;
    row.Old = FieldsOfBlock(end.HasBlock ? &end.Block : nullptr);
    return row;
}

std::string CellText(const TBatchRow& row, TBatchField field, const TTagEncoding& encoding) {
    if (const auto& cell = At(row.Cells, field)) return *cell;
    switch (field) {
    case TBatchField::Genre:
        return GenreName(row.Old.Genre);
    case TBatchField::Track:
        return row.Old.Track == 0 ? std::string() : std::to_string(row.Old.Track);
    default:
        for (const TTextField& text : TextFields)
            if (text.Field == field) return encoding.Decode(row.Old.*text.Value);
        return {};
    }
}

TRowCheck CheckBatchRow(const TBatchRow& row, const TTagEncoding& encoding) {
    TRowCheck check;
    // The track goes first, because whether one is set decides the comment's room in the loop
    // below.
    if (const auto& cell = At(row.Cells, TBatchField::Track))
        At(check.Cells, TBatchField::Track) = CheckTrack(*cell, check.Edits.Track);
    if (const auto& cell = At(row.Cells, TBatchField::Genre))
        At(check.Cells, TBatchField::Genre) = CheckGenre(*cell, check.Edits.Genre);
    // The track the file will have after the write. If it holds track 5 and only the comment is
    // edited, the comment is cut to 28 bytes; clearing the track in the same row gives it 30.
    const std::uint8_t track = check.Edits.Track ? *check.Edits.Track : row.Old.Track;
    for (const TTextField& text : TextFields) {
        const auto& cell = At(row.Cells, text.Field);
        if (!cell) continue;
        At(check.Cells, text.Field) =
            CheckText(encoding, *cell, Capacity(text, track), check.Edits.*text.Edit);
    }

    check.Error = row.ReadError;
    for (const TBatchFieldRow& field : BatchFields()) {
        const TCellCheck& cell = At(check.Cells, field.Field);
        if (check.Error.empty() && cell.IsError())
            check.Error = WithColumn(field.Field, cell.Reason);
    }
    if (!check.Error.empty()) {
        // One bad cell stops the whole row: the edits that passed are dropped too, so New equals
        // Old and Changes stays false.
        check.Edits = {};
        check.New = row.Old;
        return check;
    }
    check.New = ApplyEdits(row.Old, check.Edits);
    // On a tagged file, retyping the text it holds is no change. On a file without a tag any edit
    // is one, even an empty text, since a tag would be added.
    check.Changes = row.Old.HasTag ? check.New != row.Old : check.Edits.Any();
    return check;
}

void FillRow(TBatchRow& row, const TFieldTexts& texts) {
    for (std::size_t i = 0; i < BatchFieldCount; ++i)
        if (texts[i]) row.Cells[i] = texts[i];
}

void ChangeCells(TBatchRow& row, const std::vector<TBatchField>& fields,
                 const std::function<std::string(std::string_view)>& change,
                 const TTagEncoding& encoding) {
    for (TBatchField field : fields) {
        const std::string shown = CellText(row, field, encoding);
        std::string changed = change(shown);
        // Unchanged text does not set the cell, so a field left alone keeps its bytes instead of
        // going through decoding and encoding again.
        if (changed != shown) At(row.Cells, field) = std::move(changed);
    }
}
