// Analysing the files of an export on several threads.

#include "editor/export/ExportScan.h"
#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/FileAnalysis.h"

#include <gtest/gtest.h>

namespace {

// Scans a fixed set of 41 paths and checks that the result depends on neither the thread count nor
// the order in which files finish. SetUp builds the set once for each test: 34 readable files, 6
// of filler and 1 missing name. ScanExportFiles splits them into Files and Failures, each in the
// order given, while its callbacks supply failure texts and report progress. The other tests stop
// a scan through the shared cancel flag, before it starts or from a progress report, and scan an
// empty list.
class ExportScanTest : public ::testing::Test {
protected:
    // 40 files: every seventh is not audio, one name is not there at all.
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            const std::string name = "f" + std::to_string(100 + i) + ".mp3";
            // True for i = 3, 10, 17, 24, 31 and 38, which gives the six unreadable files.
            if (i % 7 == 3) {
                Paths.push_back(Folder.Write(name, fixtures::Filler(5000)));
                continue;
            }
            fixtures::TagSpec tag;
            tag.Marker = "TAG";
            tag.Title = "Title " + std::to_string(i);
            Paths.push_back(Folder.Write(
                name, fixtures::Concat({fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 10 + i),
                                        fixtures::TagBlock(tag)})));
        }
        // Inserted at index 5, between f104 and f105, so a failure to open falls between failures
        // to recognise audio.
        Paths.insert(Paths.begin() + 5, Folder.Path("missing.mp3"));
    }

    fixtures::TempFolder Folder;
    std::vector<std::string> Paths;
};

TEST_F(ExportScanTest, ResultsKeepTheGivenOrderOnAnyNumberOfThreads) {
    std::vector<std::string> reference;
    // One thread sets the reference, and 64 is more threads than there are paths.
    for (unsigned jobs : {1u, 4u, 64u}) {
        TExportScanOptions options;
        options.Jobs = jobs;
        options.Reason = [](const TFileAnalysis& file) {
            return "result " + std::to_string(file.Result);
        };
        std::size_t reports = 0, lastDone = 0, lastTotal = 0;
        // The counters are plain variables, so this relies on reports not overlapping.
        options.Progress = [&](std::size_t done, std::size_t total, const std::string&) {
            EXPECT_GE(done, lastDone);
            lastDone = done;
            lastTotal = total;
            ++reports;
        };
        const TExportScan scan = ScanExportFiles(Paths, options);
        EXPECT_FALSE(scan.Cancelled);
        // A fatal check, because the fixed indexes into reference below need these exact counts.
        ASSERT_EQ(scan.Files.size(), 34u) << jobs;
        ASSERT_EQ(scan.Failures.size(), 7u) << jobs;
        std::vector<std::string> seen;
        for (const TAudioFileInfo& info : scan.Files)
            seen.push_back(info.FileName + " " + info.Title.Str());
        for (const TExportFailure& failure : scan.Failures)
            seen.push_back(failure.Path + " " + failure.Reason);
        // The first round only stores its own result; the rounds with 4 and 64 threads are the
        // real comparison.
        if (reference.empty()) reference = seen;
        EXPECT_EQ(seen, reference) << jobs << " threads";
        EXPECT_EQ(lastDone, Paths.size());
        EXPECT_EQ(lastTotal, Paths.size());
        EXPECT_GE(reports, 1u);
    }
    // Given order: f100 ... f139 with the missing name sixth.
    EXPECT_EQ(reference[0], Folder.Path("f100.mp3") + " Title 0");
    EXPECT_EQ(reference[33], Folder.Path("f139.mp3") + " Title 39");
    // Failures follow the 34 files, so index 34 is the first of them: f103, where i = 3.
    EXPECT_EQ(reference[34], Folder.Path("f103.mp3") + " result -1");
    EXPECT_EQ(reference[35], Folder.Path("missing.mp3") + " result -1");
}

TEST_F(ExportScanTest, ACancelledScanStopsEarly) {
    std::atomic<bool> cancel{true};
    TExportScanOptions options;
    options.Jobs = 4;
    options.Cancel = &cancel;
    const TExportScan scan = ScanExportFiles(Paths, options);
    EXPECT_TRUE(scan.Cancelled);
    EXPECT_TRUE(scan.Files.empty());

    // Cancelled from the progress report, on the calling thread.
    std::atomic<bool> later{false};
    options.Jobs = 1;
    options.Cancel = &later;
    options.Progress = [&](std::size_t done, std::size_t, const std::string&) {
        if (done >= 1) later = true;
    };
    const TExportScan partial = ScanExportFiles(Paths, options);
    EXPECT_TRUE(partial.Cancelled);
    // Only an upper bound: how many files finish before the flag is noticed is left open.
    EXPECT_LT(partial.Files.size() + partial.Failures.size(), Paths.size());
}

TEST_F(ExportScanTest, NoPathsNoFiles) {
    const TExportScan scan = ScanExportFiles({}, TExportScanOptions{});
    EXPECT_FALSE(scan.Cancelled);
    EXPECT_TRUE(scan.Files.empty());
    EXPECT_TRUE(scan.Failures.empty());
}

} // namespace
