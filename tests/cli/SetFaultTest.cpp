// `mirolta set` when the disk refuses the new block: a file-size limit (the
// limit passes to the program) and a full file system. The program names
// the file and the reason, fails, and leaves the file as it was.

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
    clitest::RunResult run;
    {
        const fixtures::FileSizeLimit limit(before.size() + 50);
        run = RunMirolta({"set", "--title", "X", file});
    }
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
            const auto run = RunMirolta({"set", "--title", "X", file});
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

} // namespace
