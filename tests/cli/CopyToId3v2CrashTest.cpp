// A copy into ID3v2 tags killed with SIGKILL at moments chosen by a seed:
// whatever the moment, every file holds either its old bytes or its new
// ones (the audio the same in both), no new batch starts over it, and
// `mirolta undo` afterwards gives every file its old bytes back, with
// nothing left beside them. Half the files are written in place, half get
// a new ID3v2 tag and so a new copy renamed over them. mirolta runs as an
// ordinary user, as in the batch's crash test.

#include "Id3v2Fixtures.h"
#include "MiroltaRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <random>
#include <thread>

namespace {

using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::TempFolder;

constexpr int FileCount = 1000;

std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%04d.mp3", i);
    return name;
}

// Even files: an ID3v2.3 tag with room for the artist the ID3v1 tag holds.
// Odd files: the ID3v1 tag alone.
Bytes Content(int i) {
    const Bytes audio =
        clitest::TaggedAudio(fixtures::TrackTag("Title", "New Artist", "", "", "", 0, 255), 8);
    if (i % 2) return audio;
    const Bytes frames =
        fixtures::Concat({fixtures::Id3v2Frame(3, "TIT2", fixtures::TextBody(0, "Title")),
                          fixtures::Id3v2Frame(3, "TPE1", fixtures::TextBody(0, "Old Artist"))});
    return fixtures::Concat({fixtures::Id3v2TagOf(3, frames, 0, 512), audio});
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

struct TBatch {
    TempFolder Files{0755};
    TempFolder State;

    TBatch() {
        clitest::GiveToNobody(Files.Path());
        clitest::GiveToNobody(State.Path());
        for (int i = 0; i < FileCount; ++i) {
            fixtures::WriteFileBytes(Files.Path(NameOf(i)), Content(i));
            clitest::GiveToNobody(Files.Path(NameOf(i)));
        }
    }
    clitest::RunOptions Options() const {
        clitest::RunOptions options;
        options.StateHome = State.Path();
        options.AsNobody = true;
        return options;
    }
    std::vector<std::string> CopyArgs() const {
        return {"set", "--to-v2", "-j", "2", Files.Path()};
    }
};

TEST(CopyToId3v2Crash, EveryFileKeepsItsOldOrNewBytesAndUndoGivesTheOldBack) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;

    // A batch left to finish gives the new bytes and how long a batch takes.
    Bytes after[2];
    std::chrono::microseconds full{};
    {
        TBatch batch;
        const auto start = std::chrono::steady_clock::now();
        const auto run = clitest::RunMirolta(batch.CopyArgs(), batch.Options());
        full = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        for (int kind = 0; kind < 2; ++kind) {
            after[kind] = ReadFileBytes(batch.Files.Path(NameOf(FileCount / 2 + kind)));
            const Bytes before = Content(kind);
            ASSERT_NE(after[kind], before);
            // The audio and the ID3v1 tag behind the ID3v2 tag are the same.
            const Bytes audio = Content(1);
            ASSERT_TRUE(std::equal(audio.rbegin(), audio.rend(), after[kind].rbegin()));
        }
    }

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::uniform_int_distribution<int> anyFile(0, FileCount - 1);
    std::uniform_int_distribution<long long> anyMoment(0, full.count());
    bool killedWhileWriting = false;
    for (int point = 0; point < 5; ++point) {
        TBatch batch;
        const bool byFile = point % 2 == 0;
        const int watched = anyFile(random);
        const long long moment = anyMoment(random);
        SCOPED_TRACE(byFile ? "killed once " + NameOf(watched) + " was written"
                            : "killed after " + std::to_string(moment) + " µs");
        {
            clitest::StartedRun run(batch.CopyArgs(), batch.Options());
            if (byFile) {
                const std::string path = batch.Files.Path(NameOf(watched));
                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (ReadFileBytes(path) != after[watched % 2] &&
                       std::chrono::steady_clock::now() < give_up)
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
            if (now == after[i % 2]) {
                ++written;
                continue;
            }
            ASSERT_EQ(now, Content(i)) << NameOf(i) << " holds neither its old nor its new bytes";
        }
        killedWhileWriting = killedWhileWriting || (written > 0 && written < FileCount);

        if (written > 0 && written < FileCount) {
            const auto next = clitest::RunMirolta(batch.CopyArgs(), batch.Options());
            EXPECT_EQ(next.Exit, 1);
            EXPECT_NE(next.Err.find("cut short"), std::string::npos) << next.Err;
        }
        const auto undo = clitest::RunMirolta({"undo"}, batch.Options());
        if (written > 0) {
            EXPECT_EQ(undo.Exit, 0) << undo.Err;
        }
        for (int i = 0; i < FileCount; ++i)
            ASSERT_EQ(ReadFileBytes(batch.Files.Path(NameOf(i))), Content(i))
                << NameOf(i) << " after undo (" << written << " were written at the kill)";
        // What the kill left beside the files (new copies not yet renamed)
        // went with the undo, unless the kill came before the journal did.
        if (undo.Exit == 0) {
            EXPECT_EQ(Names(batch.Files.Path()).size(), std::size_t{FileCount});
        }
    }
    EXPECT_TRUE(killedWhileWriting) << "no kill landed in the middle of the batch";
}

} // namespace
