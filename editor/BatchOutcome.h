#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What every batch operation (writing tags, renaming, undoing, completing)
// takes for progress and Cancel, and what it reports at the end.

struct TBatchProgress {
    // Called after each file with how many of how many are done.
    std::function<void(std::size_t done, std::size_t total)> Step;
    // Read before each file; once it is true, the batch stops there.
    const std::atomic<bool>* Cancel = nullptr;

    bool Cancelled() const { return Cancel && Cancel->load(); }
    void Report(std::size_t done, std::size_t total) const {
        if (Step) Step(done, total);
    }
};

struct TBatchFailure {
    std::string Path;
    std::string Reason;
};

struct TBatchOutcome {
    // Why the batch did not start; nothing was changed then.
    std::string Error;
    // Files changed: tags written, names changed, files restored.
    std::size_t Done = 0;
    // Files that needed nothing.
    std::size_t Unchanged = 0;
    bool Cancelled = false;
    // Files left as they were, each with the reason.
    std::vector<TBatchFailure> Failures;
    // Remarks that are not failures: a modification time not put back, a
    // journal record that could not be written.
    std::vector<std::string> Notes;
};
