#include "editor/batch/BatchPlan.h"

#include "analysis/FileAnalysis.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TextFunctions.h"

#include <fcntl.h>

namespace {

// The five text fields of a block, for going through them in one loop.
struct TTextField {
    TTagField Field;
    std::string TBlockFields::*Value;
};
// clang-format off
constexpr TTextField TextFields[] = {
    {TTagField::Title,   &TBlockFields::Title},
    {TTagField::Artist,  &TBlockFields::Artist},
    {TTagField::Album,   &TBlockFields::Album},
    {TTagField::Year,    &TBlockFields::Year},
    {TTagField::Comment, &TBlockFields::Comment},
};
// clang-format on

std::string WithColumn(TTagField field, const std::string& reason) {
    return std::string(BatchFieldRow(field).Column) + ": " + reason;
}

std::optional<std::string>& Text(TTagTexts& texts, TTagField field) {
    return texts[static_cast<std::size_t>(field)];
}

// The track cell, put into `texts` as the library reads it: an empty cell
// is track 0, which clears it.
TCellCheck CheckTrack(const std::string& cell, TTagTexts& texts) {
    const std::string text = TrimText(cell);
    const TFieldReading read = ReadTrack(text.empty() ? "0" : text, TTagInput::Options);
    if (!read.Value) return {TCellMark::BadTrack, read.Refusal};
    Text(texts, TTagField::Track) = std::to_string(*read.Value);
    return {};
}

// The genre cell: an empty cell is no genre; a text the library does not
// take leaves the file's genre, so it is taken out of `texts`.
TCellCheck CheckGenre(const std::string& cell, TTagTexts& texts) {
    const std::string text = TrimText(cell);
    const TFieldReading read =
        ReadGenre(text.empty() ? std::to_string(NoGenre) : text, TTagInput::Options);
    if (!read.Value) {
        Text(texts, TTagField::Genre).reset();
        return {TCellMark::UnknownGenre,
                "'" + text + "' is not a genre of the ID3v1 list; the genre stays as it is"};
    }
    Text(texts, TTagField::Genre) = std::to_string(*read.Value);
    return {};
}

TCellCheck CheckText(const TTagEncoding& encoding, const std::string& cell, std::size_t bytes) {
    const TTagTextFit fit = FitTagText(encoding, cell, bytes);
    if (!fit.Encodable) return {TCellMark::Unencodable, fit.Reason};
    if (fit.Overlong())
        return {TCellMark::Cut, "keeps " + std::to_string(fit.Kept) + " of " +
                                    std::to_string(fit.Characters) + " characters"};
    return {};
}

// The record's tag fields, and back.
void PutFields(const TBlockFields& fields, TAudioFileInfo& info) {
    info.Title = fields.Title;
    info.Artist = fields.Artist;
    info.Album = fields.Album;
    info.Year = fields.Year;
    info.Comment = fields.Comment;
    info.Genre = fields.Genre;
    info.Track = fields.Track;
}

TBlockFields FieldsOfInfo(const TAudioFileInfo& info) {
    TBlockFields fields;
    fields.HasTag = info.TagMarker == "TAG";
    fields.Title = info.Title.Str();
    fields.Artist = info.Artist.Str();
    fields.Album = info.Album.Str();
    fields.Year = info.Year.Str();
    fields.Comment = info.Comment.Str();
    fields.Genre = info.Genre;
    fields.Track = info.Track;
    return fields;
}

// The fields with the values put in by the library's one rule for applying
// them to a record.
TBlockFields Applied(const TBlockFields& old, const TTagValues& values) {
    TMPEGAudio audio;
    ResetAudioFileInfo(audio.Info);
    PutFields(old, audio.Info);
    ApplyTagValues(audio, values);
    TBlockFields fields = FieldsOfInfo(audio.Info);
    fields.HasTag = true;
    return fields;
}

bool AnySet(const TTagTexts& texts) {
    for (const std::optional<std::string>& text : texts)
        if (text) return true;
    return false;
}

} // namespace

bool TBlockFields::operator==(const TBlockFields& other) const {
    return HasTag == other.HasTag && Title == other.Title && Artist == other.Artist &&
           Album == other.Album && Year == other.Year && Comment == other.Comment &&
           Genre == other.Genre && Track == other.Track;
}

TBlockFields FieldsOfBlock(const TTagBlock* block) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    if (block) ReadTagBlock(*block, info);
    return FieldsOfInfo(info);
}

TTagBlock BlockOfFields(const TBlockFields& fields) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    PutFields(fields, info);
    return BuildTagBlock(info);
}

TBatchRow ReadBatchRow(const std::string& path, std::int32_t precision, TSharedFileFacts* facts) {
    TPosixFile file;
    struct stat st {};
    if (const int error = file.Open(path, O_RDONLY)) {
        TBatchRow row;
        row.Path = path;
        row.Precision = precision;
        row.ReadError = OpenFailure(error).Text();
        return row;
    }
    if (const int error = file.Stat(st)) {
        TBatchRow row;
        row.Path = path;
        row.Precision = precision;
        row.ReadError = TOutcome{TOutcomeKind::OpenFailed, error}.Text();
        return row;
    }
    return ReadBatchRow(path, file, st, precision, facts);
}

TBatchRow ReadBatchRow(const std::string& path, const TPosixFile& file, const struct stat& st,
                       std::int32_t precision, TSharedFileFacts* facts) {
    TBatchRow row;
    row.Path = path;
    row.Precision = precision;
    // The analysis and the end block come from one opening of the file, so
    // what the grid shows is what the write starts from.
    TAnalysisOptions analysis;
    analysis.Precision = precision;
    analysis.SharedFacts = facts;
    analysis.ReadFileAttributes = false;
    const TFileAnalysis found = AnalyseOpenFile(path, file, st, analysis);
    if (!found.Usable()) {
        row.ReadError = found.Outcome.Text();
        return row;
    }
    // The analysis read the last 128 bytes for the tag already; a file
    // whose analysis did not get so far has them read here.
    row.End = found.LastBytes ? FileEndOf(st, *found.LastBytes) : ReadFileEnd(file, st);
    if (!row.End.Error.empty()) {
        row.ReadError = row.End.Error;
        return row;
    }
    row.Old = FieldsOfBlock(row.End.HasBlock ? &row.End.Block : nullptr);
    return row;
}

std::string CellText(const TBatchRow& row, TTagField field, const TTagEncoding& encoding) {
    if (const auto& cell = At(row.Cells, field)) return *cell;
    switch (field) {
    case TTagField::Genre:
        return GenreName(row.Old.Genre);
    case TTagField::Track:
        return row.Old.Track == 0 ? std::string() : std::to_string(row.Old.Track);
    default:
        for (const TTextField& text : TextFields)
            if (text.Field == field) return encoding.Decode(row.Old.*text.Value);
        return {};
    }
}

TRowCheck CheckBatchRow(const TBatchRow& row, const TTagEncoding& encoding) {
    TRowCheck check;
    if (row.RemoveTag) {
        check.Error = row.ReadError;
        check.New = check.Error.empty() ? FieldsOfBlock(nullptr) : row.Old;
        check.Changes = check.Error.empty() && row.Old.HasTag;
        return check;
    }
    TTagTexts texts = row.Cells;
    if (const auto& cell = At(row.Cells, TTagField::Track))
        At(check.Cells, TTagField::Track) = CheckTrack(*cell, texts);
    if (const auto& cell = At(row.Cells, TTagField::Genre))
        At(check.Cells, TTagField::Genre) = CheckGenre(*cell, texts);
    // The comment's room follows the track the file has afterwards.
    const std::optional<std::string>& track = At(texts, TTagField::Track);
    const bool trackSet = track ? *track != "0" : row.Old.Track != 0;
    for (const TTextField& text : TextFields)
        if (const auto& cell = At(row.Cells, text.Field)) {
            TCellCheck& checked = At(check.Cells, text.Field);
            checked = CheckText(encoding, *cell, TagFieldBytes(text.Field, trackSet));
            // Left out, as the file has it; the row's other cells go on.
            if (checked.Kept()) At(texts, text.Field).reset();
        }

    check.Error = row.ReadError;
    for (const TBatchFieldRow& field : BatchFields()) {
        const TCellCheck& cell = At(check.Cells, field.Field);
        if (check.Error.empty() && cell.IsError())
            check.Error = WithColumn(field.Field, cell.Reason);
    }
    check.New = row.Old;
    if (!check.Error.empty()) return check;
    const TTagReading reading = ReadTagTexts(texts, encoding, TTagInput::Options);
    if (!reading.Values) {
        // The cells were checked by the same rules; this would be a fault.
        check.Error = WithColumn(reading.RefusedField, reading.Refusal);
        return check;
    }
    check.New = Applied(row.Old, *reading.Values);
    check.Changes = row.Old.HasTag ? check.New != row.Old : AnySet(texts);
    return check;
}

void FillRow(TBatchRow& row, const TFieldTexts& texts) {
    for (std::size_t i = 0; i < TagFieldCount; ++i)
        if (texts[i]) row.Cells[i] = texts[i];
}

void ChangeCells(TBatchRow& row, const std::vector<TTagField>& fields,
                 const std::function<std::string(std::string_view)>& change,
                 const TTagEncoding& encoding) {
    for (TTagField field : fields) {
        const std::string shown = CellText(row, field, encoding);
        std::string changed = change(shown);
        if (changed != shown) At(row.Cells, field) = std::move(changed);
    }
}
