#include "cli/ParallelRun.h"

#include "cli/Progress.h"
#include "cli/TerminalText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Workers may run this many files ahead of the writer, besides the bound in
// bytes of the options.
constexpr std::size_t MaxAhead = 4096;

std::size_t SizeOf(const TFileOutcome& outcome) {
    return outcome.Output.size() + outcome.Error.size();
}

TFileOutcome RunOne(const TFileWork& work, const TFileItem& item) {
    if (!item.Error.empty()) return {{}, item.Error};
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

// Work handed out in item order and written back in item order. The
// workers claim items with one atomic counter and mark each outcome ready
// on its own; a lock is taken only to sleep or to wake a sleeper, so that
// with many threads and small files the threads do not queue for it
// (one lock and a wake-up of every thread for each file took more time
// than the analyses). The writer sleeps only while the next outcome is not
// ready, a worker only while it is too far ahead.
class TParallelRun {
public:
    TParallelRun(const std::vector<TFileItem>& items, const TFileWork& work,
                 const TRunOptions& options)
        : Items(items), Work(work), Options(options), Slots(items.size()) {}

    void Run(TWriter& writer) {
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < std::min<std::size_t>(Options.Jobs, Items.size()); ++i)
            threads.emplace_back([this] { Worker(); });
        for (std::size_t i = 0; i < Items.size(); ++i) {
            TSlot& slot = Slots[i];
            if (!slot.Ready.load()) {
                std::unique_lock<std::mutex> lock(Mutex);
                WriterWaits = true;
                WriterWakes.wait(lock, [&] { return slot.Ready.load(); });
                WriterWaits = false;
            }
            TFileOutcome outcome = std::move(slot.Outcome);
            AheadBytes -= SizeOf(outcome);
            Written = i + 1;
            if (WorkersWaiting.load() > 0) {
                std::lock_guard<std::mutex> lock(Mutex);
                WorkerWakes.notify_all();
            }
            writer.Write(i, outcome);
        }
        for (std::thread& t : threads)
            t.join();
    }

private:
    struct TSlot {
        TFileOutcome Outcome;
        std::atomic<bool> Ready{false};
    };

    void Worker() {
        for (;;) {
            const std::size_t index = Next++;
            if (index >= Items.size()) return;
            WaitForRoom(index);
            const TFileItem& item = Items[index];
            const bool exclusive = Exclusive(item);
            if (exclusive) Hold(item);
            TFileOutcome outcome = RunOne(Work, item);
            if (exclusive) Release(item);
            AheadBytes += SizeOf(outcome);
            Slots[index].Outcome = std::move(outcome);
            Slots[index].Ready = true;
            if (WriterWaits.load()) {
                std::lock_guard<std::mutex> lock(Mutex);
                WriterWakes.notify_one();
            }
        }
    }

    // Too far ahead of the writer: by count, or by the bytes done and not
    // yet taken. The item the writer waits for never waits, so neither
    // bound can stall it.
    bool TooFarAhead(std::size_t index) const {
        const std::size_t written = Written.load();
        return index > written &&
               (index >= written + MaxAhead || AheadBytes.load() >= Options.MaxAheadBytes);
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
    std::vector<TSlot> Slots;
    std::atomic<std::size_t> Next{0}, Written{0};
    // Bytes of outcomes done and not yet taken by the writer.
    std::atomic<std::size_t> AheadBytes{0};
    // Who sleeps, so that the other side takes the lock only to wake
    // someone. Both sides store their news before they look whether the
    // other sleeps, and the sleeper says so before it looks at the news
    // once more under the lock: a wake-up cannot be lost in between.
    std::atomic<bool> WriterWaits{false};
    std::atomic<int> WorkersWaiting{0};
    std::mutex Mutex;
    std::condition_variable WriterWakes, WorkerWakes;
    std::set<std::pair<dev_t, ino_t>> Busy;
};

} // namespace

TRunResult RunInOrder(const std::vector<TFileItem>& items, const TFileWork& work,
                      const TRunOptions& options) {
    TWriter writer(items, options);
    if (options.Jobs <= 1 || items.size() <= 1) {
        for (std::size_t i = 0; i < items.size(); ++i)
            writer.Write(i, RunOne(work, items[i]));
    } else {
        TParallelRun(items, work, options).Run(writer);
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
