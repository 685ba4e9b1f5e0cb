#include "editor/batch/BatchUndo.h"

#include "BatchFixtures.h"
#include "ChildProcess.h"
#include "editor/batch/BatchRunner.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace batchfixtures;

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}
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

// An undo that cannot put a file back (its drive is not mounted, it is
// gone for now) leaves it to the next undo, which tries that file alone.
TEST(BatchUndo, AFileThatCouldNotBePutBackWaitsForTheNextUndo) {
    TBatchFolder batch;
    const TThreeFiles files(batch);
    TLockedBlockWriter writer;
    ASSERT_EQ(WriteTagBatch(files.Rows(), TTagEncoding(), batch.Journal, writer, {}).Done, 3u);
    const std::string away = files.Paths[1] + ".away";
    ASSERT_EQ(rename(files.Paths[1].c_str(), away.c_str()), 0);

    TBatchOutcome undone = UndoLastBatch(batch.Journal, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_EQ(undone.Done, 2u);
    ASSERT_EQ(undone.Failures.size(), 1u);
    EXPECT_EQ(undone.Failures[0].Path, files.Paths[1]);
    files.ExpectOriginal(0);
    files.ExpectOriginal(2);
    TJournalStatus status = batch.Journal.Status();
    EXPECT_EQ(status.State, TJournalState::PartlyUndone);
    ASSERT_TRUE(status.Journal);
    EXPECT_EQ(status.Journal->EntriesToUndo(), 1u);
    // Not completed now: that would write the files the undo put back.
    EXPECT_NE(CompleteLastBatch(batch.Journal, writer, {}).Error, "");

    // Still away: the same file fails again, the others need nothing.
    undone = UndoLastBatch(batch.Journal, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_EQ(undone.Failures.size(), 1u);
    EXPECT_EQ(undone.Done, 0u);

    ASSERT_EQ(rename(away.c_str(), files.Paths[1].c_str()), 0);
    TJournalStore restarted(batch.Journal.Folder());
    undone = UndoLastBatch(restarted, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_TRUE(undone.Failures.empty());
    EXPECT_EQ(undone.Done, 1u);
    for (std::size_t i = 0; i < 3; ++i)
        files.ExpectOriginal(i);
    EXPECT_EQ(batch.Journal.Status().State, TJournalState::Undone);
}

// The journal is the user's own, and yet it is checked against the disk
// before anything is done: a damaged or forged entry must not turn an undo
// into a way to append chosen bytes to any file or move a file anywhere.
TEST(BatchUndo, AnEntryTheFilesDoNotBearOutIsRefused) {
    struct Case {
        const char* name;
        bool complete; // completes an interrupted batch instead of undoing it
        // The entry about the file at `victim`, in the folder `temp`.
        std::function<TJournalEntry(const fixtures::TempFolder& temp, const std::string& victim)>
            entry;
        std::string reason;
    };
    const auto identity = [](const std::string& path) {
        TFileSnapshot id;
        EXPECT_EQ(EntryIdentity(path, id), "");
        return id;
    };
    TTagBlock chosen{};
    std::copy_n("TAGchosen bytes", 15, chosen.begin());
    const Case cases[] = {
        // As if the file had lost a tag block to the batch: undo would
        // append the "old" block and set the time back.
        {"a tag put back into a file that is not MPEG audio", false,
         [&](const fixtures::TempFolder&, const std::string& victim) {
             TJournalEntry entry;
             entry.Path = victim;
             entry.Before = identity(victim);
             entry.Before.Size += 128;
             entry.Before.Modified = {978307200, 0};
             entry.WritesTag = true;
             entry.OldHasBlock = true;
             entry.OldBlock = chosen;
             return entry;
         },
         "its tag was not put back, for it does not read as MPEG audio now"},
        {"a tag written into a file that is not MPEG audio", true,
         [&](const fixtures::TempFolder&, const std::string& victim) {
             TJournalEntry entry;
             entry.Path = victim;
             entry.Before = identity(victim);
             entry.WritesTag = true;
             entry.NewHasBlock = true;
             entry.NewBlock = chosen;
             return entry;
         },
         "its tag was not written, for it does not read as MPEG audio now"},
        {"a name given back in another folder", false,
         [&](const fixtures::TempFolder& temp, const std::string& victim) {
             TJournalEntry entry;
             entry.Path = temp.Path("elsewhere/evil.sh");
             entry.NewPath = victim;
             entry.Before = identity(victim);
             return entry;
         },
         "refused: the journal names it in two folders"},
        {"a new name in another folder", true,
         [&](const fixtures::TempFolder& temp, const std::string& victim) {
             TJournalEntry entry;
             entry.Path = victim;
             entry.NewPath = temp.Path("elsewhere/evil.sh");
             entry.Before = identity(victim);
             return entry;
         },
         "refused: the journal names it in two folders"},
    };
    // A failed assertion ends its case alone.
    const auto check = [&](const Case& c) {
        TBatchFolder batch;
        ASSERT_EQ(mkdir(batch.Folder.Path("elsewhere").c_str(), 0700), 0);
        const std::string victim = batch.Folder.Write("notes.txt", fixtures::Filler(4000, 'n'));
        const Bytes before = fixtures::ReadFileBytes(victim);
        const TJournalEntry entry = c.entry(batch.Folder, victim);
        TJournalHeader header;
        header.Kind = entry.WritesTag ? TBatchKind::Tags : TBatchKind::Rename;
        header.Precision = 2048;
        // Written as a batch would write it, so only the entry is at fault.
        {
            TJournalStore::TOpened opened = batch.Journal.Begin(header, {entry});
            ASSERT_TRUE(opened.Session) << opened.Error;
            if (!c.complete) {
                ASSERT_EQ(opened.Session->Complete(false), "");
            }
        }

        TLockedBlockWriter writer;
        const TBatchOutcome outcome = c.complete ? CompleteLastBatch(batch.Journal, writer, {})
                                                 : UndoLastBatch(batch.Journal, writer, {});
        EXPECT_EQ(outcome.Error, "");
        EXPECT_EQ(outcome.Done, 0u);
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_NE(outcome.Failures[0].Reason.find(c.reason), std::string::npos)
            << outcome.Failures[0].Reason;
        EXPECT_EQ(fixtures::ReadFileBytes(victim), before);
        EXPECT_NE(identity(victim).Modified.Seconds, 978307200);
        EXPECT_FALSE(Exists(batch.Folder.Path("elsewhere/evil.sh")));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

} // namespace
