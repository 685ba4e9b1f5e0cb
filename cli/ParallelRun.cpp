#include "cli/ParallelRun.h"

#include "cli/Progress.h"
#include "cli/TerminalText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

std::size_t SizeOf(const TFileOutcome& outcome) {
    return outcome.Output.size() + outcome.Error.size();
}

TFileOutcome RunOne(const TFileWork& work, const TFileItem& item, const TRunOptions& options) {
    if (!item.Error.empty() && !options.WorkOnListingErrors) return {{}, item.Error};
    try {
        return work(item);
    } catch (const std::exception& e) {
        return {{}, e.what()};
    } catch (...) {
        return {{}, "unexpected failure"};
    }
}

class TWriter {
public:
    TWriter(const std::vector<TFileItem>& items, const TRunOptions& options)
        : Items(items), Options(options), Progress(options.Err, items.size(), options.Progress),
          OutIsTerminal(options.Progress && isatty(fileno(options.Out))) {}

    void Write(std::size_t index, const TFileOutcome& outcome) {
        const TFileItem& item = Items[index];
        if (!outcome.Output.empty() && OutputError == 0) {
            auto write = [&] {
                errno = 0;
                if (std::fwrite(outcome.Output.data(), 1, outcome.Output.size(), Options.Out) !=
                        outcome.Output.size() ||
                    (OutIsTerminal && std::fflush(Options.Out) != 0))
                    OutputError = errno ? errno : EIO;
            };
            // Output to the progress line's terminal must not land in it.
            if (OutIsTerminal)
                Progress.Interrupt(write);
            else
                write();
        }
        if (!outcome.Error.empty()) {
            // The output so far goes first, so that a terminal shows the
            // error after the file it follows.
            FlushOut();
            const std::string line =
                "mirolta: " + EscapeControls(item.Path + ": " + outcome.Error) + "\n";
            Progress.Interrupt([&] {
                std::fputs(line.c_str(), Options.Err);
                std::fflush(Options.Err);
            });
            ++Failures;
        }
        Progress.Update(index + 1, item.Path);
    }

    TRunResult Finish() {
        Progress.Finish();
        FlushOut();
        return {Failures, OutputError};
    }

private:
    void FlushOut() {
        if (OutputError != 0) return;
        errno = 0;
        if (std::fflush(Options.Out) != 0 || std::ferror(Options.Out))
            OutputError = errno ? errno : EIO;
    }

    const std::vector<TFileItem>& Items;
    const TRunOptions& Options;
    TProgress Progress;
    bool OutIsTerminal;
    std::size_t Failures = 0;
    int OutputError = 0;
};

// Work handed out in item order and written back in item order, by the
// threads that do the work: no thread only writes. The threads claim items
// with one atomic counter and mark each outcome ready in its own slot; the
// thread that has just finished one then takes the writer's turn when no
// other holds it, and writes every ready outcome that comes next in order.
// A dedicated writer slept and was woken for nearly every file (it is
// faster than the analyses), a third more work on two cores; and one lock
// for each file, with a wake-up of every thread, cost more than the
// analyses on fifteen. A lock is taken only to sleep or to wake a sleeper:
// a thread sleeps only while it is too far ahead of the output.
class TParallelRun {
public:
    TParallelRun(const std::vector<TFileItem>& items, const TFileWork& work,
                 const TRunOptions& options, TWriter& writer)
        : Items(items), Work(work), Options(options), Writer(writer), Slots(items.size()) {}

    // Every job on a thread of its own while the main thread waits: a
    // thread started by one that goes on working is put on its core, and
    // on two cores the two shared one for most of a short run (the
    // scheduler moves a thread that has just run only after a while).
    void Run() {
        std::vector<std::thread> threads;
        const std::size_t jobs = std::min<std::size_t>(Options.Jobs, Items.size());
        for (std::size_t i = 0; i < jobs; ++i)
            threads.emplace_back([this] { Worker(); });
        for (std::thread& t : threads)
            t.join();
    }

private:
    // A slot a cache line or two of its own: the thread filling one and the
    // thread writing its neighbour do not pull each other's line.
    struct alignas(64) TSlot {
        TFileOutcome Outcome;
        std::atomic<bool> Ready{false};
    };

    void Worker() {
        // The outcomes this thread made, freed by it once written: memory
        // given back by the thread that took it never waits for another
        // thread's allocator (the writer freeing every outcome queued for
        // the allocators' locks).
        // They are claimed, and so written, in order: those written are the
        // front of the queue.
        std::deque<std::size_t> mine;
        for (;;) {
            const std::size_t written = Written.load();
            while (!mine.empty() && mine.front() < written) {
                Slots[mine.front()].Outcome = TFileOutcome();
                mine.pop_front();
            }
            const std::size_t index = Next++;
            if (index >= Items.size()) return;
            WaitForRoom(index);
            const TFileItem& item = Items[index];
            const bool exclusive = Exclusive(item);
            if (exclusive) Hold(item);
            TFileOutcome outcome = RunOne(Work, item, Options);
            if (exclusive) Release(item);
            AheadBytes += SizeOf(outcome);
            Slots[index].Outcome = std::move(outcome);
            Slots[index].Ready = true;
            mine.push_back(index);
            // Only the outcome the output waits for gives something to
            // write; a later one is written by whoever writes before it,
            // which looks at the next slot after each write.
            if (index == Written.load()) WriteWhatIsReady();
        }
    }

    // Takes the writer's turn, unless another thread has it, and writes the
    // outcomes that are ready in order. An outcome that became ready while
    // the turn was being given up is seen by the look after it, by this
    // thread or by the one that made it ready.
    void WriteWhatIsReady() {
        for (;;) {
            if (Writing.exchange(true)) return;
            std::size_t written = Written.load();
            while (written < Slots.size() && Slots[written].Ready.load()) {
                // Written where it lies; the thread that made it frees it.
                const TFileOutcome& outcome = Slots[written].Outcome;
                Writer.Write(written, outcome);
                AheadBytes -= SizeOf(outcome);
                Written = ++written;
                if (WorkersWaiting.load() > 0) {
                    std::lock_guard<std::mutex> lock(Mutex);
                    WorkerWakes.notify_all();
                }
            }
            Writing = false;
            if (written >= Slots.size() || !Slots[written].Ready.load()) return;
        }
    }

    // Too far ahead of the output: the outcomes done and not yet written
    // hold the bound in bytes. The item the output waits for never waits,
    // so the bound cannot stall the run. There is no bound in files: every
    // file has its slot already, and one of 4,096 files stopped the threads
    // whenever the thread with the writer's turn was kept from running on
    // a busy machine (a quarter of the time of a run there).
    bool TooFarAhead(std::size_t index) const {
        return index > Written.load() && AheadBytes.load() >= Options.MaxAheadBytes;
    }

    void WaitForRoom(std::size_t index) {
        if (!TooFarAhead(index)) return;
        std::unique_lock<std::mutex> lock(Mutex);
        ++WorkersWaiting;
        WorkerWakes.wait(lock, [&] { return !TooFarAhead(index); });
        --WorkersWaiting;
    }

    // A writing command never works on two names of one file at once.
    void Hold(const TFileItem& item) {
        std::unique_lock<std::mutex> lock(Mutex);
        ++WorkersWaiting;
        WorkerWakes.wait(lock, [&] { return !Busy.count(Identity(item)); });
        --WorkersWaiting;
        Busy.insert(Identity(item));
    }

    void Release(const TFileItem& item) {
        std::lock_guard<std::mutex> lock(Mutex);
        Busy.erase(Identity(item));
        WorkerWakes.notify_all();
    }

    // Items that failed to list are never worked on, so they hold no file.
    bool Exclusive(const TFileItem& item) const {
        return Options.ExclusiveFiles && item.Error.empty();
    }

    static std::pair<dev_t, ino_t> Identity(const TFileItem& item) {
        return {item.Device, item.Inode};
    }

    const std::vector<TFileItem>& Items;
    const TFileWork& Work;
    const TRunOptions& Options;
    TWriter& Writer; // used by the thread that has the writer's turn only
    std::vector<TSlot> Slots;
    // Each counter on a cache line of its own: every thread changes them,
    // for every file.
    alignas(64) std::atomic<std::size_t> Next{0};
    alignas(64) std::atomic<std::size_t> Written{0};
    // Bytes of outcomes done and not yet written.
    alignas(64) std::atomic<std::size_t> AheadBytes{0};
    // Whether a thread has the writer's turn.
    alignas(64) std::atomic<bool> Writing{false};
    // Who sleeps, so that the writer takes the lock only to wake someone:
    // it stores its news before it looks, and a sleeper says so before it
    // looks at the news once more under the lock, so no wake-up is lost.
    std::atomic<int> WorkersWaiting{0};
    std::mutex Mutex;
    std::condition_variable WorkerWakes;
    std::set<std::pair<dev_t, ino_t>> Busy;
};

} // namespace

TRunResult RunInOrder(const std::vector<TFileItem>& items, const TFileWork& work,
                      const TRunOptions& options) {
    TWriter writer(items, options);
    if (options.Jobs <= 1 || items.size() <= 1) {
        for (std::size_t i = 0; i < items.size(); ++i)
            writer.Write(i, RunOne(work, items[i], options));
    } else {
        // On the heap: its counters sit on cache lines of their own, and a
        // stack frame is not always aligned that far (the address sanitizer's
        // frames of returned-from functions are not).
        std::make_unique<TParallelRun>(items, work, options, writer)->Run();
    }
    return writer.Finish();
}

void ForEachIndex(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t done)>& done) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
            if (done) done(i + 1);
        }
        return;
    }
    std::atomic<std::size_t> next{0}, finished{0};
    std::mutex mutex;
    std::condition_variable allDone;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::min<std::size_t>(jobs, count); ++t)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < count;) {
                work(i);
                if (++finished == count) {
                    std::lock_guard<std::mutex> lock(mutex);
                    allDone.notify_all();
                }
            }
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!allDone.wait_for(lock, std::chrono::milliseconds(100),
                                 [&] { return finished.load() == count; }))
            if (done) done(finished.load());
    }
    for (std::thread& t : threads)
        t.join();
    if (done) done(count);
}
