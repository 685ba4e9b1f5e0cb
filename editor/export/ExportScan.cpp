/*
 * Analyses a list of files on one or more threads and returns the results in the order of the
 * paths. Workers draw indexes from a shared atomic counter and write to the slot of that index, so
 * the slots need no lock; the mutex guards just the progress figures. The calling thread either
 * does the work itself or reports progress while the workers run. Slots are gathered only after
 * the workers have been joined.
 */
#include "editor/export/ExportScan.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the analysis of one path gave.
struct TSlot {
    // Tells a failed file from one never reached because of a cancel; neither has Info.
    bool Analysed = false;
    std::optional<TAudioFileInfo> Info; // set for a usable file
    TExportFailure Failure;             // set for any other analysed file
};

class TScanner {
public:
    // Threads are capped at the number of paths, so 8 jobs for 3 files start 3 threads.
    TScanner(const std::vector<std::string>& paths, const TExportScanOptions& options)
        : Paths(paths), Options(options), Analysis(options.Analysis), Slots(paths.size()),
          Threads(static_cast<unsigned>(std::min<std::size_t>(options.Jobs, paths.size()))) {
        // The working folder and the volume labels are asked once a scan,
        // not once a file.
        if (!Analysis.SharedFacts) Analysis.SharedFacts = &OwnFacts;
    }

    TExportScan Run() {
        if (Threads <= 1) {
            Work();
        } else {
            std::vector<std::thread> threads;
            for (unsigned i = 0; i < Threads; ++i)
                threads.emplace_back([this] { Work(); });
            WatchProgress();
            for (std::thread& t : threads)
                t.join();
        }
        Report(true);
        return Collect();
    }

private:
    bool Cancelled() const { return Options.Cancel && Options.Cancel->load(); }

    void Work() {
        for (;;) {
            // A cancel is noticed only between files; an analysis already begun is finished and
            // counted.
            if (Cancelled()) return;
            // Each index is handed out once. The counter runs past the end, as each worker draws
            // one index too many before it stops: 3 paths and 2 workers can leave it at 5.
            const std::size_t index = Next.fetch_add(1);
            if (index >= Paths.size()) return;
            Analyse(index);
            {
                std::lock_guard<std::mutex> lock(Mutex);
                ++Done;
                Latest = index;
            }
            Changed.notify_one();
            // Alone on the calling thread, the progress comes from here.
            if (Threads <= 1) Report(false);
        }
    }

    void Analyse(std::size_t index) {
        TSlot& slot = Slots[index];
        slot.Analysed = true;
        TFileAnalysis file = Options.Analyse(Paths[index], Analysis);
        if (file.Usable()) {
            slot.Info = std::move(file.Info);
            return;
        }
        slot.Failure.Index = index;
        slot.Failure.Path = Paths[index];
        slot.Failure.Result = file.Result;
        slot.Failure.Reason = Options.Reason ? Options.Reason(file) : file.Outcome.Text();
    }

    // The calling thread reports while the workers run.
    void WatchProgress() {
        std::unique_lock<std::mutex> lock(Mutex);
        // Setting the cancel flag notifies nobody, so the timed wait is what bounds the delay
        // before it is seen.
        while (Done < Paths.size() && !Cancelled()) {
            Changed.wait_for(lock, std::chrono::milliseconds(100));
            // Report locks the same mutex, which is not recursive, and the callback should not
            // hold up the workers.
            lock.unlock();
            Report(false);
            lock.lock();
        }
    }

    void Report(bool last) {
        if (!Options.Progress) return;
        const auto now = std::chrono::steady_clock::now();
        // The last report skips this limit, so the final count is told even right after another
        // report.
        if (!last && now - LastReport < std::chrono::milliseconds(100)) return;
        LastReport = now;
        std::size_t done, latest;
        {
            std::lock_guard<std::mutex> lock(Mutex);
            done = Done;
            latest = Latest;
        }
        Options.Progress(done, Paths.size(), done ? Paths[latest] : std::string());
    }

    TExportScan Collect() {
        TExportScan scan;
        // A cancel that comes after the last file is done leaves a complete result, so it does not
        // count.
        scan.Cancelled = Cancelled() && Done < Paths.size();
        for (TSlot& slot : Slots) {
            if (slot.Info)
                scan.Files.push_back(std::move(*slot.Info));
            else if (slot.Analysed)
                scan.Failures.push_back(std::move(slot.Failure));
        }
        return scan;
    }

    const std::vector<std::string>& Paths;
    const TExportScanOptions& Options;
    TSharedFileFacts OwnFacts;
    TAnalysisOptions Analysis; // the options', sharing OwnFacts when they share none
    std::vector<TSlot> Slots;
    unsigned Threads; // 0 or 1: the calling thread alone
    std::atomic<std::size_t> Next{0};
    std::mutex Mutex;
    std::condition_variable Changed;
    std::size_t Done = 0;   // under Mutex
    std::size_t Latest = 0; // under Mutex
    std::chrono::steady_clock::time_point LastReport{};
};

} // namespace

TExportScan ScanExportFiles(const std::vector<std::string>& paths,
                            const TExportScanOptions& options) {
    return TScanner(paths, options).Run();
}
