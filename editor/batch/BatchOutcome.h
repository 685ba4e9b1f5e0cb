#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// What became of one file of a batch.
enum class TFileStatus : std::uint8_t {
    NotReached, // the batch stopped before it (cancelled, or it could not start)
    Unchanged,  // it needed nothing
    Done,       // changed: its tag written, its name changed, or it was restored
    Failed,     // left as it was, or as far as the reason says
};

struct TFileResult {
    TFileStatus Status = TFileStatus::NotReached;
    std::string Reason; // for Failed
};

struct TBatchOutcome {
    TBatchOutcome() = default;
    explicit TBatchOutcome(std::size_t files) : Files(files) {}

    // Why the batch did not start; nothing was changed then.
    std::string Error;
    // Files changed: tags written, names changed, files restored.
    std::size_t Done = 0;
    // Files that needed nothing.
    std::size_t Unchanged = 0;
    bool Cancelled = false;
    // Files left as they were, each with the reason, in the order met.
    std::vector<TBatchFailure> Failures;
    // Remarks that are not failures: a modification time not put back, a
    // journal record that could not be written.
    std::vector<std::string> Notes;
    // Every file of the batch in the order given (rows, the rename plan's
    // rows, the journal's files): what became of it.
    std::vector<TFileResult> Files;

    void MarkDone(std::size_t file) {
        Files[file].Status = TFileStatus::Done;
        ++Done;
    }
    void MarkUnchanged(std::size_t file) {
        Files[file].Status = TFileStatus::Unchanged;
        ++Unchanged;
    }
    void MarkFailed(std::size_t file, const std::string& path, const std::string& reason) {
        Files[file] = {TFileStatus::Failed, reason};
        Failures.push_back({path, reason});
    }
    // What became of a file a step was tried on: failed with `reason` when
    // there is one, else done or found as it should be. Whether it did not
    // fail.
    bool Mark(std::size_t file, const std::string& path, const std::string& reason, bool changed) {
        if (!reason.empty())
            MarkFailed(file, path, reason);
        else if (changed)
            MarkDone(file);
        else
            MarkUnchanged(file);
        return reason.empty();
    }
};
