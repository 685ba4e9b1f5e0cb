/*
 * Copies the ID3v1 tags of the listed files into their ID3v2 tags and reports each file in list
 * order. RunCopyToId3v2 works in stages: it reads a row for each file, gets a result for each row
 * (forecast in a dry run, otherwise from CopyToId3v2), then prints. Rows and results are tied by
 * index alone, so no stage may drop or reorder an entry. CopyOptionsError and CopyModuleError are
 * checks for the caller to make first; RunCopyToId3v2 does not call them.
 */
#include "cli/CopyCommand.h"

#include "cli/BatchStart.h"
#include "cli/ChangeReport.h"
#include "cli/TagCommands.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/Id3v2CopyBatch.h"
#include "editor/files/WorkThreads.h"
#include "editor/tagtext/TagTextModule.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace {

using TJson = nlohmann::ordered_json;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

const char* WayText(TId3v2CopyWay way) {
    switch (way) {
    case TId3v2CopyWay::InPlace:
        return "in place";
    case TId3v2CopyWay::Replaced:
        return "replaced";
    case TId3v2CopyWay::None:
        break;
    }
    return "none";
}

// The plan holds only the number after the "2.", so 3 gives "2.3".
std::string VersionText(const TId3v2CopyPlan& plan) {
    return "2." + std::to_string(plan.Version);
}

} // namespace

std::string CopyOptionsError(const TOptions& options) {
    if (!options.ToId3v2) return {};
    // Any one of these is enough to refuse, since the copy takes the ID3v1 tag as it is in the
    // file.
    if (!options.Changes.Empty() || options.FromName || options.FromId3v2 || options.Ascii ||
        options.Fit || options.Case)
        return "--to-v2 copies the ID3v1 tag as the file holds it and takes no other change; "
               "set the fields first, then copy";
    return {};
}

std::string CopyModuleError() {
    try {
        // Called only to see whether it throws; the result is not used.
        TagTextModule();
    } catch (const std::exception& e) {
        return std::string("--to-v2: ") + e.what();
    }
    return {};
}

std::string CopyChangeText(const TId3v2CopyRow& row, const TDataOutput& output) {
    if (!row.Changes()) return output.Shown(row.Path()) + ": unchanged\n";
    std::string text = output.Shown(row.Path()) + "\n";
    // A tag that is already there is named by its own version, so 4 gives "ID3v2.4 tag"; a file
    // without one is told of a new 2.3 tag.
    text += row.Plan.HasTag ? "  ID3v2." + std::to_string(row.Plan.Version) + " tag"
                            : std::string("  ID3v2.3 tag added");
    text += row.Way == TId3v2CopyWay::InPlace ? ", written in place\n"
                                              : ", written as a new copy of the file\n";
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        text += "  " + std::string(BatchFieldRow(change.Field).Column) + " (" + change.FrameId +
                "): " + output.Shown(Quoted(change.Old) + " → " + Quoted(change.New)) + "\n";
    return text;
}

std::string CopyChangeJson(const TId3v2CopyRow& row, const std::string& status,
                           const std::string& reason) {
    TJson line;
    line["Path"] = row.Path();
    line["Status"] = status;
    if (!reason.empty()) line["Reason"] = reason;
    // Version, NewTag and Way are written for failed rows too. If reading threw, they are just the
    // row's initial values and say nothing about the file.
    line["Version"] = VersionText(row.Plan);
    line["NewTag"] = !row.Plan.HasTag;
    line["Way"] = WayText(row.Way);
    TJson changes = TJson::object();
    // Keyed by frame, unlike the text form, which names the field first; the field's column name
    // goes inside the entry.
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        changes[change.FrameId] = {{"Field", std::string(BatchFieldRow(change.Field).Column)},
                                   {"Old", change.Old},
                                   {"New", change.New}};
    line["Changes"] = std::move(changes);
    if (!row.Plan.Notes.empty()) line["Notes"] = row.Plan.Notes;
    return line.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

int RunCopyToId3v2(const TOptions& options, const TTagEncoding& encoding, TJournalStore& journal) {
    TChangeReport report;
    // A longer ID3v2 text whose ASCII form the ID3v1 tag holds stays; without
    // ICU's rules only the cut texts are told so.
    TAsciiRule ascii;
    // A failure here costs only the comparison, not the run: `ascii` keeps its default state and
    // the copy goes on after a warning.
    try {
        ascii = SharedAscii();
    } catch (const std::exception& e) {
        report.Warn(std::string("texts are not compared in ASCII: ") + e.what());
    }
    const std::vector<TFileItem> items = ListBatchFiles(options);
    // Sized before the reading starts, so each call fills its own slot and the vector never grows
    // while several threads write to it.
    std::vector<TId3v2CopyRow> rows(items.size());
    const bool read = ReadBatchFiles(
        options, journal, report, items.size(), [&](std::size_t i, TSharedFileFacts& facts) {
            TId3v2CopyRow& row = rows[i];
            // What goes wrong with one file ends in that file's row, and the other files are still
            // read.
            try {
                if (!items[i].Error.empty()) {
                    // ReadId3v2CopyRow is skipped for a listing error, so the path is set by hand
                    // for the report to name the file.
                    row.Id3v1.Path = items[i].Path;
                    row.Error = items[i].Error;
                    return;
                }
                row = ReadId3v2CopyRow(items[i].Path, options.Precision, encoding, ascii, &facts);
            } catch (const std::exception& e) {
                row.Id3v1.Path = items[i].Path;
                row.Error = e.what();
            }
        });
    if (!read) return ExitFailure;

    std::vector<TFileResult> results(rows.size());
    std::vector<std::string> notes;
    // The forecast uses the rows alone and does not touch the files: an error gives Failed, a
    // change Done, anything else Unchanged.
    if (options.DryRun) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            results[i] =
                !rows[i].Error.empty()
                    ? TFileResult{TFileStatus::Failed, rows[i].Error}
                    : TFileResult{rows[i].Changes() ? TFileStatus::Done : TFileStatus::Unchanged,
                                  {}};
    } else {
        // Files are prepared and written on as many threads as they were
        // read on, each alone under its lock; the journal goes in order.
        TId3v2CopyOptions copy;
        // Zero means the user gave no number; the default then follows from how many files there
        // are.
        copy.Jobs = options.Jobs ? options.Jobs : DefaultJobs(rows.size(), false);
        TBatchOutcome outcome = WriteWithProgress(rows.size(), [&](const TBatchProgress& steps) {
            return CopyToId3v2(rows, journal, steps, copy);
        });
        // An error of the batch as a whole ends the command here, without a line for each file.
        if (!outcome.Error.empty()) {
            report.Complain(outcome.Error);
            return ExitFailure;
        }
        results = std::move(outcome.Files);
        notes = std::move(outcome.Notes);
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TId3v2CopyRow& row = rows[i];
        const TFileResult& result = results[i];
        const bool failed = result.Status == TFileStatus::Failed;
        if (options.Json) {
            // Done means only "would change" in a dry run, so that one case gets its own word;
            // StatusWord names the rest.
            const std::string status = options.DryRun && result.Status == TFileStatus::Done
                                           ? "would-write"
                                           : StatusWord(result.Status, "written");
            report.Print(CopyChangeJson(row, status, result.Reason));
        } else if (options.DryRun && !failed) {
            // Without JSON only a dry run prints to standard output; a real run reports just its
            // failures and warnings.
            report.Print(CopyChangeText(row, report.DataOutput()));
        }
        if (failed) report.Fail(row.Path(), result.Reason);
        // A failed file's remarks are not repeated as warnings, though its JSON line still carries
        // them as Notes.
        if (!failed)
            for (const std::string& remark : row.Plan.Notes)
                report.Warn(row.Path() + ": " + remark);
    }
    // These belong to the batch rather than to one file, so they follow the files; a dry run has
    // none.
    for (const std::string& note : notes)
        report.Warn(note);
    return report.Exit();
}
