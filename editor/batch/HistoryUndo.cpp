/*
 * Settles whatever can refuse the whole request first: the reservation, the count and the listed
 * keys are checked before an operation is undone. One snapshot of the history then drives both the
 * progress total and the undoing loop, so an index means the same operation in each. An operation
 * has to come back finished before the next older one is tried; otherwise the loop returns with
 * the results gathered so far.
 */
#include "editor/batch/HistoryUndo.h"

#include "editor/batch/BatchUndo.h"

namespace {

bool Finished(const TBatchOutcome& outcome) {
    // One file that failed or was not reached is enough to hold back the older operations; other
    // statuses do not.
    for (const TFileResult& file : outcome.Files)
        if (file.Status == TFileStatus::Failed || file.Status == TFileStatus::NotReached)
            return false;
    return !outcome.Cancelled;
}

} // namespace

TOperationKey KeyOf(const TJournalOperation& operation) {
    if (!operation.Status.Journal) return {};
    return {operation.Status.Journal->Header.Started, operation.Status.Journal->OpeningChecksum};
}

THistoryUndo UndoNewest(TJournalStore& journal, std::size_t count,
                        const std::vector<TOperationKey>& expected, TBlockWriter& writer,
                        const TBatchProgress& progress) {
    THistoryUndo undo;
    // A lock taken here is let go at the end; one the caller took stays.
    struct TRelease {
        TJournalStore& Store;
        // Has to be determined before Reserve is called: afterwards a lock the caller already held
        // would look the same as one taken here.
        bool Own;
        ~TRelease() {
            if (Own) Store.Release();
        }
    } release{journal, !journal.HoldsReservation()};
    if (std::string error = journal.Reserve(std::chrono::milliseconds(0), true); !error.empty()) {
        undo.Error = std::move(error);
        return undo;
    }
    const std::vector<TJournalOperation> history = journal.History();
    if (count > history.size()) {
        undo.Error = history.empty() ? "no batch has been recorded"
                                     : "the history holds " + std::to_string(history.size()) +
                                           (history.size() == 1 ? " operation" : " operations");
        return undo;
    }
    // Compares only the keys given, so an empty list skips the check.
    for (std::size_t i = 0; i < expected.size() && i < count; ++i)
        if (KeyOf(history[i]) != expected[i]) {
            undo.Error = "the history has changed since it was listed";
            return undo;
        }

    // The files of every operation to undo, for one progress from 0 to all.
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (history[i].Status.Journal && history[i].Status.State != TJournalState::Undone)
            total += history[i].Status.Journal->Entries.size();
    // Files of the operations already passed: with operations of 3 and 5 files, the second reports
    // 3 + done out of 8.
    std::size_t before = 0;
    TBatchProgress steps;
    steps.Cancel = progress.Cancel;
    steps.Step = [&](std::size_t done, std::size_t) { progress.Report(before + done, total); };

    for (std::size_t i = 0; i < count; ++i) {
        const TJournalOperation& operation = history[i];
        if (operation.Status.State == TJournalState::Undone) continue;
        if (!operation.Status.Journal) {
            undo.Error = operation.Status.Reason.empty() ? "another batch is being written now"
                                                         : operation.Status.Reason;
            return undo;
        }
        if (progress.Cancelled()) {
            undo.LeftOlder = true;
            return undo;
        }
        TOperationUndo done{operation, UndoOperation(journal, operation.Name, writer, steps)};
        before += operation.Status.Journal->Entries.size();
        const bool finished = Finished(done.Outcome);
        if (!done.Outcome.Error.empty()) {
            // This operation gets no entry in Operations, only its error.
            undo.Error = done.Outcome.Error;
            return undo;
        }
        undo.Operations.push_back(std::move(done));
        if (!finished) {
            // With count 3, stopping at i = 1 leaves an older operation, at i = 2 none.
            undo.LeftOlder = i + 1 < count;
            return undo;
        }
    }
    return undo;
}
