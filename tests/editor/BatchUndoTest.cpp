#include "editor/batch/BatchUndo.h"

#include "BatchFixtures.h"
#include "ChildProcess.h"
#include "editor/batch/BatchRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace batchfixtures;
using F = TTagField;

// Files of every kind a batch meets: one with a version 1.1 tag, one with
// a version 1.0 tag whose bytes a new save would not lay out the same way
// (blanks instead of zeros, bytes after the title's end), one without a
// tag.
struct TThreeFiles {
    explicit TThreeFiles(TBatchFolder& batch) {
        Paths.push_back(batch.Tagged("v11.mp3", Tag("One", 1)));
        fixtures::TagSpec old;
        old.Title = std::string("Two") + '\0' + "hidden";
        old.Artist = "Artist" + std::string(24, ' ');
        old.Comment = std::string(30, '!');
        old.Genre = 200;
        Paths.push_back(batch.Tagged("v10.mp3", old));
        Paths.push_back(batch.Untagged("none.mp3"));
        for (const std::string& path : Paths) {
            Bytes.push_back(fixtures::ReadFileBytes(path));
            struct stat st {};
            stat(path.c_str(), &st);
            Times.push_back(st.st_mtim);
        }
    }

    std::vector<TBatchRow> Rows() const {
        std::vector<TBatchRow> rows;
        for (const std::string& path : Paths)
            rows.push_back(Row(path, {{F::Title, "New"}, {F::Track, "9"}}));
        return rows;
    }

    void ExpectOriginal(std::size_t i) const {
        EXPECT_EQ(fixtures::ReadFileBytes(Paths[i]), Bytes[i]) << Paths[i];
        struct stat st {};
        stat(Paths[i].c_str(), &st);
        EXPECT_EQ(st.st_mtim.tv_sec, Times[i].tv_sec) << Paths[i];
        EXPECT_EQ(st.st_mtim.tv_nsec, Times[i].tv_nsec) << Paths[i];
    }
    void ExpectNew(std::size_t i) const {
        const TBlockFields values = ValuesOnDisk(Paths[i]);
        EXPECT_EQ(values.Title, "New") << Paths[i];
        EXPECT_EQ(values.Track, 9) << Paths[i];
    }

    std::vector<std::string> Paths;
    std::vector<fixtures::Bytes> Bytes;
    std::vector<timespec> Times;
};

TEST(BatchUndo, UndoPutsEveryByteAndTimeBackEvenAfterARestart) {
    TBatchFolder batch;
    const TThreeFiles files(batch);
    TLockedBlockWriter writer;
    ASSERT_EQ(WriteTagBatch(files.Rows(), TTagEncoding(), batch.Journal, writer, {}).Done, 3u);
    for (std::size_t i = 0; i < 3; ++i)
        files.ExpectNew(i);

    // A new store on the same folder, as the next start of the program has.
    TJournalStore restarted(batch.Journal.Folder());
    const TBatchOutcome undone = UndoLastBatch(restarted, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_EQ(undone.Done, 3u);
    EXPECT_TRUE(undone.Failures.empty());
    for (std::size_t i = 0; i < 3; ++i)
        files.ExpectOriginal(i);
    EXPECT_EQ(restarted.Status().State, TJournalState::Undone);

    const TBatchOutcome again = UndoLastBatch(restarted, writer, {});
    EXPECT_NE(again.Error, "");
}

TEST(BatchUndo, AFileChangedSinceTheBatchIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        // Changes the file and says where its bytes are now.
        std::function<std::string(const std::string&)> change;
        std::string reason;
    };
    const Case cases[] = {
        {"grown",
         [](const std::string& path) {
             fixtures::WriteFileBytes(
                 path, fixtures::Concat({fixtures::ReadFileBytes(path), Bytes(5, 0)}));
             return path;
         },
         "long"},
        {"tagged again by another program",
         [](const std::string& path) {
             Bytes bytes = fixtures::ReadFileBytes(path);
             bytes[bytes.size() - 128 + 3] = 'X';
             fixtures::WriteFileBytes(path, bytes);
             return path;
         },
         "its tag is neither"},
        {"touched",
         [](const std::string& path) {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             utimensat(AT_FDCWD, path.c_str(), times, 0);
             return path;
         },
         "modified after"},
        // The old file is kept, so the new one cannot reuse its inode.
        {"replaced by another file",
         [](const std::string& path) {
             const Bytes bytes = fixtures::ReadFileBytes(path);
             rename(path.c_str(), (path + ".old").c_str());
             fixtures::WriteFileBytes(path, bytes);
             return path;
         },
         "another file has its name"},
        {"gone",
         [](const std::string& path) {
             rename(path.c_str(), (path + ".old").c_str());
             return path + ".old";
         },
         "not found"},
    };
    for (const Case& c : cases) {
        TBatchFolder batch;
        const TThreeFiles files(batch);
        TLockedBlockWriter writer;
        ASSERT_EQ(WriteTagBatch(files.Rows(), TTagEncoding(), batch.Journal, writer, {}).Done, 3u);
        const std::string now = c.change(files.Paths[0]);
        const Bytes changed = fixtures::ReadFileBytes(now);

        const TBatchOutcome undone = UndoLastBatch(batch.Journal, writer, {});
        EXPECT_EQ(undone.Done, 2u) << c.name;
        ASSERT_EQ(undone.Failures.size(), 1u) << c.name;
        EXPECT_EQ(undone.Failures[0].Path, files.Paths[0]) << c.name;
        EXPECT_NE(undone.Failures[0].Reason.find(c.reason), std::string::npos)
            << c.name << ": " << undone.Failures[0].Reason;
        EXPECT_EQ(fixtures::ReadFileBytes(now), changed) << c.name;
        files.ExpectOriginal(1);
        files.ExpectOriginal(2);
    }
}

// A batch that dies after writing two of three files, as a crash would
// leave it: the journal has no end.
void CrashAfterTwoFiles(TBatchFolder& batch, const std::vector<TBatchRow>& rows) {
    const fixtures::ChildOutcome child = fixtures::RunInChild([&] {
        TLockedBlockWriter writer;
        TBatchProgress progress;
        progress.Step = [](std::size_t done, std::size_t) {
            if (done == 2) _exit(0);
        };
        WriteTagBatch(rows, TTagEncoding(), batch.Journal, writer, progress);
        return std::string("the batch ran to its end");
    });
    ASSERT_TRUE(child.Ran) << child.Message;
    ASSERT_EQ(batch.Journal.Status().State, TJournalState::Interrupted);
}

TEST(BatchUndo, ABatchCutShortIsUndoneOrCompletedAtTheNextStart) {
    for (const bool complete : {false, true}) {
        TBatchFolder batch;
        const TThreeFiles files(batch);
        CrashAfterTwoFiles(batch, files.Rows());
        files.ExpectNew(0);
        files.ExpectNew(1);
        files.ExpectOriginal(2);
        // No new batch while this one waits.
        TLockedBlockWriter writer;
        EXPECT_NE(WriteTagBatch(files.Rows(), TTagEncoding(), batch.Journal, writer, {}).Error, "");

        if (complete) {
            const TBatchOutcome done = CompleteLastBatch(batch.Journal, writer, {});
            EXPECT_EQ(done.Error, "");
            EXPECT_EQ(done.Done, 1u);
            EXPECT_EQ(done.Unchanged, 2u);
            for (std::size_t i = 0; i < 3; ++i)
                files.ExpectNew(i);
            EXPECT_EQ(batch.Journal.Status().State, TJournalState::Complete);
            // Completed, the batch can still be undone as a whole.
            EXPECT_EQ(UndoLastBatch(batch.Journal, writer, {}).Done, 3u);
        } else {
            const TBatchOutcome undone = UndoLastBatch(batch.Journal, writer, {});
            EXPECT_EQ(undone.Error, "");
            EXPECT_EQ(undone.Done, 2u);
            EXPECT_EQ(undone.Unchanged, 1u);
        }
        for (std::size_t i = 0; i < 3; ++i)
            files.ExpectOriginal(i);
        EXPECT_EQ(batch.Journal.Status().State, TJournalState::Undone);
    }
}

// SIGKILL during a write leaves the old bytes with a new modification
// time: the kernel sets the time before it copies the bytes.
TEST(BatchUndo, AWriteCutShortThatLeftOnlyANewTimeIsNotAChange) {
    TBatchFolder batch;
    const TThreeFiles files(batch);
    CrashAfterTwoFiles(batch, files.Rows());
    ASSERT_EQ(utimensat(AT_FDCWD, files.Paths[2].c_str(), nullptr, 0), 0);

    TLockedBlockWriter writer;
    const TBatchOutcome undone = UndoLastBatch(batch.Journal, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_TRUE(undone.Failures.empty());
    EXPECT_EQ(undone.Done, 2u);
    for (std::size_t i = 0; i < 2; ++i)
        files.ExpectOriginal(i);
    EXPECT_EQ(fixtures::ReadFileBytes(files.Paths[2]), files.Bytes[2]);
}

TEST(BatchUndo, ATornLastRecordDoesNotHideTheRecordsWrittenAfterIt) {
    TBatchFolder batch;
    const TThreeFiles files(batch);
    CrashAfterTwoFiles(batch, files.Rows());
    // The crash cut a done record in half.
    const std::string record = EncodeDoneRecord(2, TFileSnapshot{});
    const Bytes journal = fixtures::ReadFileBytes(batch.Journal.JournalPath());
    fixtures::WriteFileBytes(
        batch.Journal.JournalPath(),
        fixtures::Concat({journal, Bytes(record.begin(), record.begin() + 9)}));
    ASSERT_EQ(batch.Journal.Status().State, TJournalState::Interrupted);

    TLockedBlockWriter writer;
    EXPECT_EQ(UndoLastBatch(batch.Journal, writer, {}).Done, 2u);
    for (std::size_t i = 0; i < 3; ++i)
        files.ExpectOriginal(i);
    EXPECT_EQ(batch.Journal.Status().State, TJournalState::Undone);
}

} // namespace
