// `mirolta set` when the disk refuses the new block: a file-size limit (set
// for the program as a shell's ulimit does, the signal it sends left alone)
// and a full file system. The program names the file and the reason, fails,
// and leaves the file as it was; when it cannot, it says what the file holds.

#include "MiroltaRun.h"
#include "TempFolder.h"
#include "WriteFaults.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using clitest::RunMirolta;
using fixtures::Bytes;
using fixtures::ReadFileBytes;

TEST(SetFault, AFileSizeLimitIsReportedAndTheFileUnchanged) {
    fixtures::TempFolder dir;
    const Bytes before = clitest::CbrAudio();
    const std::string file = dir.Write("a.mp3", before);
    clitest::RunOptions limited;
    limited.FileSizeLimit = before.size() + 50;
    const auto run = RunMirolta({"set", "--title", "X", file}, limited);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + file + ": cannot write the tag: File too large\n");
    EXPECT_EQ(ReadFileBytes(file), before);
}

TEST(SetFault, AFullFileSystemIsReportedAndTheFileUnchanged) {
    fixtures::TempFolder dir;
    const std::string root = dir.Path();
    const fixtures::ChildOutcome outcome =
        fixtures::RunOnSmallFileSystem(root, 64 * 1024, [&]() -> std::string {
            // Ending on a page boundary, the file leaves no room in its last page.
            Bytes before = clitest::CbrAudio(20);
            before.resize(3 * 4096, 0x20);
            const std::string file = root + "/a.mp3";
            fixtures::WriteFileBytes(file, before);
            fixtures::FillFileSystem(root + "/filler");
            // The journal outside the full file system, in a folder this
            // child removes itself: it leaves by _exit, past any static one.
            const fixtures::TempFolder state;
            clitest::RunOptions options;
            options.StateHome = state.Path();
            const auto run = RunMirolta({"set", "--title", "X", file}, options);
            if (run.Exit != 1) return "exit " + std::to_string(run.Exit) + ": " + run.Err;
            if (run.Err != "mirolta: " + file + ": cannot write the tag: No space left on device\n")
                return "the message: " + run.Err;
            if (ReadFileBytes(file) != before) return "the file changed";
            return {};
        });
    if (!outcome.Ran) {
        GTEST_SKIP() << outcome.Message;
    }
    EXPECT_EQ(outcome.Message, "");
}

// Faults the kernel would rarely give, made by strace: a disk that does not
// confirm the batch, an undo that fails after a write that stopped part of
// the way, and a journal that cannot be synced.
TEST(SetFault, WhatAFailedWriteLeftIsSaid) {
    std::string why;
    if (!clitest::StraceAvailable(why)) GTEST_SKIP() << why;
    const Bytes before = clitest::CbrAudio();
    fixtures::TagSpec tag;
    tag.Title = "X";
    const Bytes block = fixtures::TagBlock(tag);
    const struct {
        const char* Name;
        std::string Inject;
        std::uint64_t Limit; // bytes beyond the file; 0 for none
        std::string Err;     // the first line on standard error
        Bytes After;
        bool Undone; // `mirolta undo` puts the file back afterwards
    } cases[] = {
        {"the batch is not confirmed", "inject=syncfs:error=EIO", 0,
         "mirolta: FILE: written but not confirmed on disk: Input/output error",
         fixtures::Concat({before, block}), true},
        {"append stopped, undo fails", "inject=ftruncate:error=EIO", 50,
         "mirolta: FILE: cannot write the tag: File too large, and undoing the write failed too "
         "(Input/output error): the file may hold a mixed block",
         fixtures::Concat({before, Bytes(block.begin(), block.begin() + 50)}), false},
        {"the journal cannot be synced", "inject=fsync:error=EIO", 0,
         "mirolta: cannot write the journal ", before, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fixtures::TempFolder dir;
        fixtures::TempFolder state;
        const std::string file = dir.Write("a.mp3", before);
        clitest::RunOptions options;
        options.StateHome = state.Path();
        options.Launcher = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", c.Inject};
        if (c.Limit) options.FileSizeLimit = before.size() + c.Limit;
        const auto run = RunMirolta({"set", "--title", "X", file}, options);
        EXPECT_EQ(run.Exit, 1);
        std::string err = c.Err;
        if (const auto at = err.find("FILE"); at != std::string::npos) err.replace(at, 4, file);
        EXPECT_EQ(run.Err.rfind(err, 0), 0u) << run.Err;
        EXPECT_EQ(ReadFileBytes(file), c.After);
        if (!c.Undone) continue;
        clitest::RunOptions again;
        again.StateHome = state.Path();
        const auto undo = RunMirolta({"undo"}, again);
        EXPECT_EQ(undo.Exit, 0) << undo.Err;
        EXPECT_EQ(ReadFileBytes(file), before);
    }
}

} // namespace
