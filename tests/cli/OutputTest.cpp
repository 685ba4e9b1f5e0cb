// Standard output that cannot take what mirolta writes: a full device is
// reported once, and a reader that stops reading holds back the work
// instead of letting the waiting output grow without bound. And the order
// of the outcomes, whatever the threads do.

#include "MiroltaRun.h"
#include "TempFolder.h"
#include "cli/ParallelRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using clitest::RunMirolta;

TEST(Output, AFullDeviceIsAWriteError) {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    fixtures::TempFolder dir;
    const std::string file = dir.Write("a.mp3", clitest::CbrAudio());
    const std::string junk = dir.Write("junk.mp3", fixtures::Filler(100));
    clitest::RunOptions toFull;
    toFull.StdoutFd = full;
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {"rows", {"info", file}, ""},
        {"json lines, several threads", {"info", "--json", "-j", "2", file, file, file}, ""},
        {"listing", {"genres"}, ""},
        // The files' own failures are still reported, each in its place.
        {"with a failing file",
         {"info", "--json", junk, file},
         "mirolta: " + junk + ": not an MPEG audio file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = RunMirolta(c.Args, toFull);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Err, c.Err + "mirolta: write error: No space left on device\n");
    }
    close(full);
}

// Standard output whose reader does not read until the test lets it.
class StalledOutput {
public:
    StalledOutput() {
        cookie_io_functions_t io{};
        io.write = [](void* self, const char*, std::size_t size) -> ssize_t {
            auto& out = *static_cast<StalledOutput*>(self);
            std::unique_lock<std::mutex> lock(out.Mutex);
            out.Changed.wait(lock, [&] { return out.Reading; });
            out.Bytes += size;
            return static_cast<ssize_t>(size);
        };
        File = fopencookie(this, "w", io);
        setvbuf(File, nullptr, _IONBF, 0);
    }
    ~StalledOutput() { std::fclose(File); }

    void StartReading() {
        std::lock_guard<std::mutex> lock(Mutex);
        Reading = true;
        Changed.notify_all();
    }

    std::FILE* File = nullptr;
    std::size_t Bytes = 0;

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Reading = false;
};

TEST(Output, AStalledReaderHoldsBackTheWorkByBytes) {
    constexpr std::size_t Files = 64, OutputSize = 1 << 20, MaxAheadBytes = 4 << 20;
    constexpr unsigned Jobs = 4;
    std::vector<TFileItem> items(Files);
    for (std::size_t i = 0; i < Files; ++i)
        items[i].Path = "f" + std::to_string(i);
    std::atomic<std::size_t> started{0};
    const TFileWork work = [&](const TFileItem&) {
        ++started;
        return TFileOutcome{std::string(OutputSize, 'x'), {}};
    };

    StalledOutput out;
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    TRunOptions options;
    options.Jobs = Jobs;
    options.Out = out.File;
    options.Err = err;
    options.MaxAheadBytes = MaxAheadBytes;
    TRunResult result;
    std::thread batch([&] { result = RunInOrder(items, work, options); });

    // Wait until the workers stop taking files (or have taken them all).
    std::size_t seen = 0;
    for (int quiet = 0; quiet < 30 && started < Files; ++quiet) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (started != seen) quiet = 0;
        seen = started;
    }
    // The file being written, the outcomes that fill the bound, and one
    // more in each thread's hands.
    EXPECT_LE(started.load(), 1 + MaxAheadBytes / OutputSize + Jobs);

    out.StartReading();
    batch.join();
    EXPECT_EQ(result.Failures, 0u);
    EXPECT_EQ(result.OutputError, 0);
    EXPECT_EQ(out.Bytes, Files * OutputSize);
    std::fclose(err);
}

// Many threads finishing in any order, outcomes of every size and some
// failures between them: the output and the error lines come exactly in
// the items' order, each file once. Run a few times, since a lost wake-up
// would show only in some interleavings (as a hang, which ctest's timeout
// ends).
TEST(Output, OutcomesKeepTheItemsOrder) {
    constexpr std::size_t Files = 3000;
    std::vector<TFileItem> items(Files);
    for (std::size_t i = 0; i < Files; ++i) {
        items[i].Path = "f" + std::to_string(i);
        if (i % 97 == 5) items[i].Error = "not listed";
    }
    const TFileWork work = [](const TFileItem& item) {
        const std::size_t i = std::stoul(item.Path.substr(1));
        thread_local std::mt19937 random(static_cast<unsigned>(i));
        if (random() % 8 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        if (i % 31 == 0) return TFileOutcome{{}, "failed"};
        return TFileOutcome{std::string(i % 700, 'x') + item.Path + "\n", {}};
    };
    std::string expectedOut, expectedErr;
    std::size_t failures = 0;
    for (std::size_t i = 0; i < Files; ++i) {
        if (!items[i].Error.empty() || i % 31 == 0) ++failures;
        if (!items[i].Error.empty())
            expectedErr += "mirolta: f" + std::to_string(i) + ": not listed\n";
        else if (i % 31 == 0)
            expectedErr += "mirolta: f" + std::to_string(i) + ": failed\n";
        else
            expectedOut += std::string(i % 700, 'x') + items[i].Path + "\n";
    }
    for (unsigned jobs : {2u, 8u, 33u}) {
        for (std::size_t maxAhead : {std::size_t{1}, std::size_t{16} << 20}) {
            std::FILE* out = std::tmpfile();
            std::FILE* err = std::tmpfile();
            ASSERT_NE(out, nullptr);
            ASSERT_NE(err, nullptr);
            TRunOptions options;
            options.Jobs = jobs;
            options.Out = out;
            options.Err = err;
            options.MaxAheadBytes = maxAhead;
            const TRunResult result = RunInOrder(items, work, options);
            auto contents = [](std::FILE* file) {
                std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
                std::rewind(file);
                text.resize(std::fread(text.data(), 1, text.size(), file));
                std::fclose(file);
                return text;
            };
            const std::string what = std::to_string(jobs) + " jobs, " + std::to_string(maxAhead);
            EXPECT_EQ(result.Failures, failures) << what;
            EXPECT_TRUE(contents(out) == expectedOut) << what;
            EXPECT_EQ(contents(err), expectedErr) << what;
        }
    }
}

} // namespace
