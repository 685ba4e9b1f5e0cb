#include "cli/UndoCommand.h"

#include "cli/BatchStart.h"
#include "cli/ChangeReport.h"
#include "editor/batch/BatchUndo.h"

int RunUndo(const TOptions& options, TJournalStore& journal) {
    TChangeReport report;
    if (std::string error = journal.Reserve(JournalWait); !error.empty()) {
        report.Complain(error);
        return ExitFailure;
    }
    // The files' names, for the report: the outcome follows the journal.
    const TJournalStatus last = journal.Status();
    TLockedBlockWriter writer;
    const std::size_t total = last.Journal ? last.Journal->Entries.size() : 0;
    const TBatchOutcome outcome = WriteWithProgress(
        total, [&](const TBatchProgress& steps) { return UndoLastBatch(journal, writer, steps); });
    if (!outcome.Error.empty()) {
        report.Complain("undo: " + outcome.Error);
        return ExitFailure;
    }
    std::size_t remaining = 0;
    for (std::size_t i = 0; i < outcome.Files.size() && i < total; ++i) {
        const TJournalEntry& entry = last.Journal->Entries[i];
        const TFileResult& result = outcome.Files[i];
        if (options.Json)
            report.Print(NameChangeJson(entry.Path, {}, StatusWord(result.Status, "restored"),
                                        result.Reason));
        if (result.Status == TFileStatus::Failed) report.Fail(entry.Path, result.Reason);
        if (result.Status == TFileStatus::Failed || result.Status == TFileStatus::NotReached)
            ++remaining;
    }
    for (const std::string& note : outcome.Notes)
        report.Warn(note);
    // The journal keeps them: the next undo tries those alone.
    if (remaining > 0)
        report.Complain("undo: " + std::to_string(remaining) + " of " + std::to_string(total) +
                        (total == 1 ? " file" : " files") + (remaining == 1 ? " is" : " are") +
                        " still to be put back; 'mirolta undo' tries " +
                        (remaining == 1 ? "it" : "them") + " again");
    return report.Exit();
}
