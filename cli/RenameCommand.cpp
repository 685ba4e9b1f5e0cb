/*
 * Renames a batch of files in stages: a new name is worked out for each listed file, PlanRenames
 * turns these requests into a plan, and the plan is carried out by RenameBatch or, in a dry run,
 * just judged. A failure to name one file travels as text in its request and does not stop the
 * others. Both routes fill `results`, matched to the plan's rows by index, so one loop reports
 * them.
 */
#include "cli/RenameCommand.h"

#include "cli/BatchStart.h"
#include "cli/ChangeReport.h"
#include "editor/files/FileList.h"
#include "editor/rename/RenameFiles.h"
#include "editor/rename/RenameTemplate.h"

namespace {

std::vector<std::string> NameWarnings(const TRenameRow& row) {
    std::vector<std::string> warnings;
    if (row.Replaced)
        warnings.push_back("\"/\" and control characters in the new name are replaced by \"_\"");
    if (row.Cut) warnings.push_back("the new name is cut to 255 bytes");
    return warnings;
}

} // namespace

int RunRename(const TOptions& options, const TFormatSettings& format, const TTagEncoding& encoding,
              TJournalStore& journal) {
    TChangeReport report;
    const std::vector<TFileItem> items = ListBatchFiles(options);
    // Sized before the reading starts, so that a callback fills slot `i` in place and the vector
    // never has to grow under it.
    std::vector<TRenameRequest> requests(items.size());
    const bool read = ReadBatchFiles(
        options, journal, report, items.size(), [&](std::size_t i, TSharedFileFacts& facts) {
            requests[i].Path = items[i].Path;
            if (!items[i].Error.empty()) {
                requests[i].Name.Error = items[i].Error;
                return;
            }
            try {
                TAnalysisOptions analysis;
                analysis.Precision = options.Precision;
                analysis.SharedFacts = &facts;
                // The list found a regular file there.
                analysis.ExpectRegularFile = true;
                requests[i].Name = NewNameForFile(items[i].Path, options.RenameTemplate, analysis,
                                                  format, encoding);
            } catch (const std::exception& e) {
                requests[i].Name.Error = e.what();
            }
        });
    if (!read) return ExitFailure;
    const TRenamePlan plan = PlanRenames(requests);

    std::vector<std::string> notes;
    std::vector<TFileResult> results(plan.Rows.size());
    if (options.DryRun) {
        for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
            const TRenameRow& row = plan.Rows[i];
            // Ready counts as Done although nothing is renamed, which lets the loop below treat
            // both routes alike. A status other than Ready or Unchanged is a failure.
            results[i].Status = row.Status == TRenameStatus::Ready       ? TFileStatus::Done
                                : row.Status == TRenameStatus::Unchanged ? TFileStatus::Unchanged
                                                                         : TFileStatus::Failed;
            results[i].Reason = row.Reason;
        }
    } else {
        TBatchOutcome outcome =
            WriteWithProgress(plan.Order.size(), [&](const TBatchProgress& steps) {
                return RenameBatch(plan, journal, steps);
            });
        // An error of the batch as a whole ends the command before the report on single files; a
        // file's own failure comes in outcome.Files instead.
        if (!outcome.Error.empty()) {
            report.Complain(outcome.Error);
            return ExitFailure;
        }
        results = std::move(outcome.Files);
        notes = std::move(outcome.Notes);
    }

    for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
        const TRenameRow& row = plan.Rows[i];
        const TFileResult& result = results[i];
        const bool failed = result.Status == TFileStatus::Failed;
        const bool renames = result.Status == TFileStatus::Done;
        if (options.Json) {
            // JSON gives a line for failed rows too, with an empty new path; such a row is also
            // passed to Fail below.
            report.Print(NameChangeJson(
                row.Path, failed ? std::string() : row.NewPath(),
                StatusWord(result.Status, options.DryRun ? "would-rename" : "renamed"),
                result.Reason));
        } else if (options.DryRun && renames) {
            // The line break is added after Shown, which would escape it on a terminal.
            report.Print(report.DataOutput().Shown(row.Path + " → " + row.NewName) + "\n");
        } else if (options.DryRun && !failed) {
            report.Print(report.DataOutput().Shown(row.Path) + ": unchanged\n");
        }
        if (failed) report.Fail(row.Path, result.Reason);
        if (!failed)
            for (const std::string& warning : NameWarnings(row))
                report.Warn(row.Path + ": " + warning);
    }
    // Filled by the write alone, so a dry run has none.
    for (const std::string& note : notes)
        report.Warn(note);
    return report.Exit();
}
