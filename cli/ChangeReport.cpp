/*
 * Turns the state of an ID3v1 tag before and after a change into the lines a batch command prints,
 * and carries such lines to the output. The text form and the JSON form both take their fields
 * from ChangedFields, which compares values as FieldShown renders them, so the two agree on what
 * changed. The builders only return strings; TChangeReport writes, and keeps the count of failed
 * files and the first output error. Exit turns both into the exit status, so it has to come after
 * the last Print and Fail.
 */
#include "cli/ChangeReport.h"

#include "analysis/ErrnoMessage.h"
#include "cli/Arguments.h"
#include "cli/TerminalText.h"

#include <cerrno>
#include <nlohmann/json.hpp>

namespace {

using TJson = nlohmann::ordered_json;

// An indent of -1 gives the compact form, and line breaks inside texts come out escaped, so the
// "\n" added here is the only one and each object stays on one line.
std::string Dump(const TJson& line) {
    // File names are bytes; one that is not UTF-8 shows U+FFFD where it
    // breaks, rather than failing the line.
    return line.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

// Genre and track as the numbers the tag holds, texts decoded.
TJson FieldJson(const TBlockFields& fields, TTagField field, const TTagEncoding& encoding) {
    // No genre and track 0 stay numbers here, where FieldShown would give an empty text.
    if (field == TTagField::Genre) return fields.Genre;
    if (field == TTagField::Track) return fields.Track;
    return FieldShown(fields, field, encoding);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

std::string FieldShown(const TBlockFields& fields, TTagField field, const TTagEncoding& encoding) {
    switch (field) {
    case TTagField::Title:
        return encoding.Decode(fields.Title);
    case TTagField::Artist:
        return encoding.Decode(fields.Artist);
    case TTagField::Album:
        return encoding.Decode(fields.Album);
    case TTagField::Year:
        return encoding.Decode(fields.Year);
    case TTagField::Comment:
        return encoding.Decode(fields.Comment);
    case TTagField::Genre:
        // Has to come before the table lookup, which would otherwise show "no genre" as a name or
        // a number.
        if (fields.Genre == NoGenre) return {};
        // GenreName is asked only for codes below GenreCount; a code equal to GenreCount is
        // already past the table and shows as digits.
        return fields.Genre < GenreCount ? GenreName(fields.Genre) : std::to_string(fields.Genre);
    case TTagField::Track:
        return fields.Track == 0 ? std::string() : std::to_string(fields.Track);
    }
    return {};
}

std::vector<TTagField> ChangedFields(const TBlockFields& old, const TBlockFields& now,
                                     const TTagEncoding& encoding) {
    // Two values that decode to the same text count as equal, even if their bytes differ. HasTag
    // is not looked at, so callers compare it themselves.
    std::vector<TTagField> changed;
    for (const TBatchFieldRow& row : BatchFields())
        if (FieldShown(old, row.Field, encoding) != FieldShown(now, row.Field, encoding))
            changed.push_back(row.Field);
    return changed;
}

std::string TagChangeText(const std::string& path, const TBlockFields& old, const TBlockFields& now,
                          const TTagEncoding& encoding, const TDataOutput& output) {
    const std::vector<TTagField> changed = ChangedFields(old, now, encoding);
    // Both tests are needed: a tag added with all its fields empty changes no shown value, yet it
    // is a change.
    if (changed.empty() && old.HasTag == now.HasTag) return output.Shown(path) + ": unchanged\n";
    std::string text = output.Shown(path) + "\n";
    if (old.HasTag != now.HasTag)
        text += now.HasTag ? "  ID3v1 tag added\n" : "  ID3v1 tag removed\n";
    // A track going from 0 to 5 ends in '' → '5'; the quotes keep the empty side visible.
    for (TTagField field : changed)
        text += "  " + std::string(BatchFieldRow(field).Column) + ": " +
                output.Shown(Quoted(FieldShown(old, field, encoding)) + " → " +
                             Quoted(FieldShown(now, field, encoding))) +
                "\n";
    return text;
}

std::string TagChangeJson(const std::string& path, const std::string& status,
                          const std::string& reason, const TBlockFields& old,
                          const TBlockFields& now, const std::vector<std::string>& warnings,
                          const TTagEncoding& encoding) {
    TJson line;
    line["Path"] = path;
    line["Status"] = status;
    if (!reason.empty()) line["Reason"] = reason;
    line["HadTag"] = old.HasTag;
    line["HasTag"] = now.HasTag;
    // Made an object at once, because a default TJson is null: with no changed field the line then
    // holds {} and not null.
    TJson changes = TJson::object();
    for (TTagField field : ChangedFields(old, now, encoding))
        changes[std::string(BatchFieldRow(field).Column)] = {
            {"Old", FieldJson(old, field, encoding)}, {"New", FieldJson(now, field, encoding)}};
    line["Changes"] = std::move(changes);
    if (!warnings.empty()) line["Warnings"] = warnings;
    return Dump(line);
}

// Returns `done` itself, not a copy, so the caller's text must outlive the use of the result.
const char* StatusWord(TFileStatus status, const char* done) {
    switch (status) {
    case TFileStatus::Done:
        return done;
    case TFileStatus::Unchanged:
        return "unchanged";
    case TFileStatus::Failed:
        return "failed";
    case TFileStatus::NotReached:
        break;
    }
    return "not-reached";
}

std::string NameChangeJson(const std::string& path, const std::string& newPath,
                           const std::string& status, const std::string& reason) {
    TJson line;
    line["Path"] = path;
    if (!newPath.empty()) line["NewPath"] = newPath;
    line["Status"] = status;
    if (!reason.empty()) line["Reason"] = reason;
    return Dump(line);
}

void TChangeReport::Print(const std::string& text) {
    // After the first failed write all later text is dropped, so OutputError keeps the first
    // cause.
    if (OutputError != 0 || text.empty()) return;
    // Cleared so that an older error is not taken for this one; when the short write sets no
    // errno, EIO stands in.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), Out) != text.size())
        OutputError = errno ? errno : EIO;
}

void TChangeReport::Fail(const std::string& path, const std::string& reason) {
    Complain(path + ": " + reason);
    ++Failed;
}

// Leaves Failed alone, so a run that has only warnings can still exit with success.
void TChangeReport::Warn(const std::string& text) {
    std::fprintf(Err, "mirolta: warning: %s\n", EscapeControls(text).c_str());
}

void TChangeReport::Complain(const std::string& text) {
    // The output so far goes first, so that a terminal shows a failure
    // after the file before it.
    if (OutputError == 0 && std::fflush(Out) != 0) OutputError = errno ? errno : EIO;
    std::fprintf(Err, "mirolta: %s\n", EscapeControls(text).c_str());
}

int TChangeReport::Exit() {
    // Text may still sit in the stream's buffer, so an error such as a full disk can first show at
    // this flush.
    if (OutputError == 0 && (std::fflush(Out) != 0 || std::ferror(Out)))
        OutputError = errno ? errno : EIO;
    if (OutputError != 0) {
        std::fprintf(Err, "mirolta: write error: %s\n", ErrnoMessage(OutputError).c_str());
        return ExitFailure;
    }
    return Failed ? ExitFailure : ExitOk;
}
