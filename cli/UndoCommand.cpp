#include "UndoCommand.h"

#include "BatchReport.h"
#include "JournalUndo.h"
#include "Progress.h"
#include "TagCommands.h"

namespace {

const char* StatusWord(TFileStatus status) {
    switch (status) {
    case TFileStatus::Done:
        return "restored";
    case TFileStatus::Unchanged:
        return "unchanged";
    case TFileStatus::Failed:
        return "failed";
    case TFileStatus::NotReached:
        break;
    }
    return "not-reached";
}

} // namespace

int RunUndo(const TOptions& options, TJournalStore& journal) {
    TBatchReport report;
    if (std::string error = journal.Reserve(JournalWait); !error.empty()) {
        report.Complain(error);
        return ExitFailure;
    }
    // The files' names, for the report: the outcome follows the journal.
    const TJournalStatus last = journal.Status();
    TLockedBlockWriter writer;
    const std::size_t total = last.Journal ? last.Journal->Entries.size() : 0;
    TProgress progress(stderr, total, TProgress::Wanted(stderr, total));
    TBatchProgress steps;
    steps.Step = [&](std::size_t done, std::size_t) { progress.Update(done, {}); };
    const TBatchOutcome outcome = UndoLastBatch(journal, writer, steps);
    progress.Finish();
    if (!outcome.Error.empty()) {
        report.Complain("undo: " + outcome.Error);
        return ExitFailure;
    }
    for (std::size_t i = 0; i < outcome.Files.size() && i < total; ++i) {
        const TJournalEntry& entry = last.Journal->Entries[i];
        const TFileResult& result = outcome.Files[i];
        if (options.Json)
            report.Print(NameChangeJson(entry.Path, {}, StatusWord(result.Status), result.Reason));
        if (result.Status == TFileStatus::Failed) report.Fail(entry.Path, result.Reason);
    }
    for (const std::string& note : outcome.Notes)
        report.Warn(note);
    return report.Exit();
}
