#pragma once

#include "editor/files/FileList.h"
#include "editor/files/WorkThreads.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What the work on one file gave.
struct TFileOutcome {
    std::string Output; // written to standard output as it stands
    std::string Error;  // the reason of a failure, empty on success
};

using TFileWork = std::function<TFileOutcome(const TFileItem& item)>;

struct TRunOptions {
    // Threads that work on files, the calling thread among them; whichever
    // finishes the file the output waits for writes it, and what is ready
    // after it.
    unsigned Jobs = 1;
    // Never work on two names of one file at once (commands that write).
    bool ExclusiveFiles = false;
    // Hand the items that carry an Error to the work too, which reports
    // them (info --json gives each a line); otherwise they are reported
    // without it.
    bool WorkOnListingErrors = false;
    std::FILE* Out = stdout;
    std::FILE* Err = stderr;
    bool Progress = false; // show the progress line on Err
    // Outcomes waiting for their turn hold at most about this many bytes (a
    // few more files' worth may be in work): a reader that stalls the
    // output stalls the workers, instead of the memory growing.
    std::size_t MaxAheadBytes = std::size_t{16} << 20;
};

struct TRunResult {
    std::size_t Failures = 0; // files that failed
    int OutputError = 0;      // errno of the first failed write to Out; 0 when all went out
};

// Runs `work` on every item, several at a time when Jobs > 1, and writes
// the outcomes strictly in the items' order: output to Out, and for each
// failure one line "mirolta: PATH: reason" to Err, its control characters
// escaped. Items that carry an
// Error are reported without running `work`, unless WorkOnListingErrors. After a failed write to
// Out nothing more is written there; the work and the error lines go on.
TRunResult RunInOrder(const std::vector<TFileItem>& items, const TFileWork& work,
                      const TRunOptions& options);

// Runs `work(i)` once for every i below `count`, on `jobs` threads (1: on
// the calling thread), for work whose results go into slots of their own
// and are reported afterwards. `done`, when set, is called on the calling
// thread with how many are done, now and then and once at the end.
void ForEachIndex(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t done)>& done = {});
