// A batch killed with SIGKILL at moments chosen by a seed: whatever the
// moment, every file holds either its old or its new tag and the same audio
// bytes, no new batch starts over it, and `mirolta undo` afterwards gives
// every file its old tag back. mirolta runs as an ordinary user ("nobody"
// when the tests run as root), for whom the journal's permissions count.

#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::TempFolder;

constexpr int FileCount = 2000;

std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%04d.mp3", i);
    return name;
}

// The last 128 bytes of a file, read without disturbing the batch.
Bytes Tail(const std::string& path) {
    Bytes tail(128);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0 && st.st_size >= 128 &&
                    pread(fd, tail.data(), tail.size(), st.st_size - 128) == 128;
    close(fd);
    return ok ? tail : Bytes();
}

struct TBatch {
    TempFolder Files{0755};
    TempFolder State;

    explicit TBatch(const Bytes& content) {
        clitest::GiveToNobody(Files.Path());
        clitest::GiveToNobody(State.Path());
        for (int i = 0; i < FileCount; ++i) {
            fixtures::WriteFileBytes(Files.Path(NameOf(i)), content);
            clitest::GiveToNobody(Files.Path(NameOf(i)));
        }
    }
    clitest::RunOptions Options() const {
        clitest::RunOptions options;
        options.StateHome = State.Path();
        options.AsNobody = true;
        return options;
    }
    std::vector<std::string> SetArgs() const {
        return {"set", "--artist", "New Artist", "-j", "2", Files.Path()};
    }
};

TEST(BatchCrash, EveryFileKeepsItsOldOrNewTagAndUndoGivesTheOldBack) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    const Bytes before = clitest::TaggedAudio(
        fixtures::TrackTag("Title", "Old Artist", "Album", "1999", "comment", 4, 17), 8);

    // A batch left to finish gives the new bytes and how long a batch takes.
    Bytes after;
    std::chrono::microseconds full{};
    {
        TBatch batch(before);
        const auto start = std::chrono::steady_clock::now();
        const auto run = clitest::RunMirolta(batch.SetArgs(), batch.Options());
        full = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        after = ReadFileBytes(batch.Files.Path(NameOf(FileCount / 2)));
        ASSERT_NE(after, before);
        ASSERT_EQ(Bytes(after.begin(), after.end() - 128),
                  Bytes(before.begin(), before.end() - 128));
    }
    const Bytes newTail(after.end() - 128, after.end());

    // Each kill point is either the moment a file chosen by the seed shows
    // its new tag (the batch is writing then), or a moment within the
    // batch's time (reading the files, writing the journal, or syncing).
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::uniform_int_distribution<int> anyFile(0, FileCount - 1);
    std::uniform_int_distribution<long long> anyMoment(0, full.count());
    bool killedWhileWriting = false;
    for (int point = 0; point < 5; ++point) {
        TBatch batch(before);
        const bool byFile = point % 2 == 0;
        const int watched = anyFile(random);
        const long long moment = anyMoment(random);
        SCOPED_TRACE(byFile ? "killed once " + NameOf(watched) + " was written"
                            : "killed after " + std::to_string(moment) + " µs");
        {
            clitest::StartedRun run(batch.SetArgs(), batch.Options());
            if (byFile) {
                const std::string path = batch.Files.Path(NameOf(watched));
                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                // Short naps, so that the watching leaves the batch its cores.
                while (Tail(path) != newTail && std::chrono::steady_clock::now() < give_up)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(moment));
            }
            kill(run.Pid(), SIGKILL);
            run.Wait();
        }

        int written = 0;
        for (int i = 0; i < FileCount; ++i) {
            const Bytes now = ReadFileBytes(batch.Files.Path(NameOf(i)));
            if (now == after) {
                ++written;
                continue;
            }
            ASSERT_EQ(now, before) << NameOf(i) << " holds neither its old nor its new bytes";
        }
        killedWhileWriting = killedWhileWriting || (written > 0 && written < FileCount);

        // Killed in the middle, the batch waits to be undone, and no new
        // batch starts over it.
        if (written > 0 && written < FileCount) {
            const auto next = clitest::RunMirolta(batch.SetArgs(), batch.Options());
            EXPECT_EQ(next.Exit, 1);
            EXPECT_NE(next.Err.find("cut short"), std::string::npos) << next.Err;
        }
        const auto undo = clitest::RunMirolta({"undo"}, batch.Options());
        // Killed before the journal was begun, there is nothing to undo.
        if (written > 0) {
            EXPECT_EQ(undo.Exit, 0) << undo.Err;
        }
        for (int i = 0; i < FileCount; ++i) {
            ASSERT_EQ(ReadFileBytes(batch.Files.Path(NameOf(i))), before)
                << NameOf(i) << " after undo (" << written << " were written at the kill)";
        }
    }
    // Each kill by a file lands while the batch writes, unless the watched
    // file was among the last ones written.
    EXPECT_TRUE(killedWhileWriting) << "no kill landed in the middle of the batch";
}

} // namespace
