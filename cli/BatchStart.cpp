/*
 * Holds the steps the batch commands share: reserve the journal, list the files, read them in
 * parallel, and write them with progress on standard error. Except in a dry run, ReadBatchFiles
 * reserves the journal before the first read, and when that fails nothing is read.
 */
#include "cli/BatchStart.h"

#include "cli/ParallelRun.h"
#include "cli/Progress.h"

std::string ReserveJournal(TJournalStore& journal) {
    if (std::string error = journal.Reserve(JournalWait); !error.empty()) return error;
    // Looked at only after the reservation, so that another batch cannot change the state between
    // this check and the command's work.
    const TJournalStatus last = journal.Status();
    if (last.State == TJournalState::Interrupted)
        return "the last batch was cut short and waits to be undone: run 'mirolta undo' first";
    // The journal may hold what an undo still needs: it is never replaced
    // unseen.
    if (last.State == TJournalState::Refused) return last.Reason;
    return {};
}

std::vector<TFileItem> ListBatchFiles(const TOptions& options) {
    return ExpandPaths(options.Paths, {SplitMasks(options.Masks), options.Recursive});
}

bool ReadBatchFiles(const TOptions& options, TJournalStore& journal, TChangeReport& report,
                    std::size_t count,
                    const std::function<void(std::size_t, TSharedFileFacts&)>& read) {
    if (!options.DryRun)
        if (std::string error = ReserveJournal(journal); !error.empty()) {
            report.Complain(error);
            return false;
        }
    // Shared by the parallel calls of `read` and gone when this function returns, so `read` must
    // keep no reference to it.
    TSharedFileFacts facts;
    TProgress progress(stderr, count, TProgress::Wanted(stderr, count));
    const unsigned jobs = options.Jobs ? options.Jobs : DefaultJobs(count, false);
    ForEachIndex(
        count, jobs, [&](std::size_t i) { read(i, facts); },
        [&](std::size_t done) { progress.Update(done, {}); });
    return true;
}

TBatchOutcome WriteWithProgress(std::size_t total,
                                const std::function<TBatchOutcome(const TBatchProgress&)>& write) {
    TProgress progress(stderr, total, TProgress::Wanted(stderr, total));
    TBatchProgress steps;
    // The second argument is ignored because progress was given the total already.
    steps.Step = [&](std::size_t done, std::size_t) { progress.Update(done, {}); };
    TBatchOutcome outcome = write(steps);
    progress.Finish();
    return outcome;
}
