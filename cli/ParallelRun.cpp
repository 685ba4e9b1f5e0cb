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

// Work handed out in item order and written back in item order.
class TParallelRun {
public:
    TParallelRun(const std::vector<TFileItem>& items, const TFileWork& work,
                 const TRunOptions& options)
        : Items(items), Work(work), Options(options), Outcomes(items.size()),
          Ready(items.size(), false) {}

    void Run(TWriter& writer) {
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < Options.Jobs; ++i)
            threads.emplace_back([this] { Worker(); });
        for (std::size_t i = 0; i < Items.size(); ++i) {
            TFileOutcome outcome;
            {
                std::unique_lock<std::mutex> lock(Mutex);
                Changed.wait(lock, [&] { return Ready[i]; });
                outcome = std::move(Outcomes[i]);
                AheadBytes -= SizeOf(outcome);
                Written = i + 1;
            }
            Changed.notify_all();
            writer.Write(i, outcome);
        }
        for (std::thread& t : threads)
            t.join();
    }

private:
    void Worker() {
        for (;;) {
            std::size_t index;
            std::pair<dev_t, ino_t> file;
            {
                std::unique_lock<std::mutex> lock(Mutex);
                // Items are claimed in order; a writing command also waits
                // while another thread holds the same file under any name.
                // The bytes bound cannot stall the writer: when it waits for
                // an unclaimed item, every outcome done has been taken and
                // nothing counts against the bound.
                Changed.wait(lock, [&] {
                    if (Next >= Items.size()) return true;
                    if (Next >= Written + MaxAhead || AheadBytes >= Options.MaxAheadBytes)
                        return false;
                    return !Exclusive(Items[Next]) || !Busy.count(Identity(Items[Next]));
                });
                if (Next >= Items.size()) return;
                index = Next++;
                file = Identity(Items[index]);
                if (Exclusive(Items[index])) Busy.insert(file);
            }
            TFileOutcome outcome = RunOne(Work, Items[index], Options);
            {
                std::lock_guard<std::mutex> lock(Mutex);
                AheadBytes += SizeOf(outcome);
                Outcomes[index] = std::move(outcome);
                Ready[index] = true;
                if (Exclusive(Items[index])) Busy.erase(file);
            }
            Changed.notify_all();
        }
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
    std::vector<TFileOutcome> Outcomes;
    std::vector<bool> Ready;
    std::set<std::pair<dev_t, ino_t>> Busy;
    std::size_t Next = 0, Written = 0;
    std::size_t AheadBytes = 0; // of outcomes done and not yet taken by the writer
    std::mutex Mutex;
    std::condition_variable Changed;
};

} // namespace

TRunResult RunInOrder(const std::vector<TFileItem>& items, const TFileWork& work,
                      const TRunOptions& options) {
    TWriter writer(items, options);
    if (options.Jobs <= 1 || items.size() <= 1) {
        for (std::size_t i = 0; i < items.size(); ++i)
            writer.Write(i, RunOne(work, items[i], options));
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
