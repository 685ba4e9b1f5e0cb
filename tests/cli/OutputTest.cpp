// Standard output that cannot take what mirolta writes: a full device is
// reported once, and a reader that stops reading holds back the work
// instead of letting the waiting output grow without bound.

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

} // namespace
