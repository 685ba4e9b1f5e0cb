/*
 * Runs whole batches of tag writes, and an undo, on real files in a temporary folder. Rows are
 * read first and given to WriteTagBatch, which lists the files to write in the journal, hands them
 * to a block writer and has the writer's Finish confirm them; the outcome holds counts, failures
 * and a status for each row. Two writers wrap the real one, one to watch the order of journal and
 * writes, one to report a disk error at the end. A row remembers the file as it was read, so a
 * change between reading and writing is refused, and a second batch has to read its rows again.
 */
#include "editor/batch/BatchRunner.h"

#include "BatchFixtures.h"
#include "WriteFaults.h"
#include "editor/batch/BatchUndo.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace batchfixtures;
using F = TTagField;

// The real writer, watched: before each write it reads the journal from
// disk and notes whether the journal already lists that file.
class TWatchingWriter final : public TBlockWriter {
public:
    // The store is kept by reference and must outlive the writer, so the tests declare the batch
    // folder first.
    explicit TWatchingWriter(const TJournalStore& journal) : Journal(journal) {}

    // The journal is read from disk on each call, so an entry counts only if it was stored before
    // the file is touched. The comparison needs the journal to hold the path exactly as the
    // request gives it. The path goes into Written before the real write, and so stays there even
    // if that write fails.
    TBlockWriteResult Write(const TBlockWriteRequest& request) override {
        const TJournalDecode decoded = DecodeJournal(ReadAll(Journal.JournalPath()));
        bool listed = false;
        if (decoded.Journal)
            for (const TJournalEntry& entry : decoded.Journal->Entries)
                listed = listed || entry.Path == request.Path;
        if (!listed) Unjournalled.push_back(request.Path);
        Written.push_back(request.Path);
        return Real.Write(request);
    }
    int Finish() override { return Real.Finish(); }

    std::vector<std::string> Written, Unjournalled;

private:
    // A journal that cannot be read becomes empty text, so that an exception from here does not
    // end the batch before the test can look at its lists.
    static std::string ReadAll(const std::string& path) {
        try {
            const Bytes bytes = fixtures::ReadFileBytes(path);
            return std::string(bytes.begin(), bytes.end());
        } catch (...) {
            return {};
        }
    }

    const TJournalStore& Journal;
    TLockedBlockWriter Real;
};

TEST(BatchRunner, WritesTheChangedRowsAfterJournallingThem) {
    TBatchFolder batch;
    const std::string a = batch.Tagged("a.mp3", Tag("Old A", 1));
    const std::string b = batch.Untagged("b.mp3");
    const std::string same = batch.Tagged("same.mp3", Tag("Same", 3));
    const std::string bad = batch.Tagged("bad.mp3", Tag("Bad", 4));
    const std::string cyrillic = batch.Tagged("cyrillic.mp3", Tag("Old C", 5));
    const Bytes sameBefore = fixtures::ReadFileBytes(same);
    const Bytes badBefore = fixtures::ReadFileBytes(bad);

    // Five rows, three of them to write: same.mp3 asks for the title it already has, and the track
    // 300 of bad.mp3 holds back its valid title too.
    const std::vector<TBatchRow> rows = {
        Row(a, {{F::Artist, "New Artist"}, {F::Track, "7"}}),
        Row(b, {{F::Title, "First Tag"}, {F::Genre, "jazz"}}),
        Row(same, {{F::Title, "Same"}}),
        Row(bad, {{F::Title, "Fine"}, {F::Track, "300"}}),
        // ISO-8859-1 has no Cyrillic: the title stays, the artist is written.
        Row(cyrillic, {{F::Title, "Жанна"}, {F::Artist, "Written"}}),
    };
    TWatchingWriter writer(batch.Journal);
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    TBatchProgress progress;
    progress.Step = [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); };

    const TBatchOutcome outcome =
        WriteTagBatch(rows, TTagEncoding(), batch.Journal, writer, progress);

    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.Done, 3u);
    EXPECT_EQ(outcome.Unchanged, 1u);
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Path, bad);
    EXPECT_EQ(outcome.Failures[0].Reason.rfind("Track: ", 0), 0u) << outcome.Failures[0].Reason;
    EXPECT_EQ(writer.Written, (std::vector<std::string>{a, b, cyrillic}));
    EXPECT_TRUE(writer.Unjournalled.empty());
    // The total is 3, not 5: rows that need nothing or fail their check are left out of the count
    // before the first step.
    EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    const TBlockFields newC = ValuesOnDisk(cyrillic);
    EXPECT_EQ(newC.Title, "Old C");
    EXPECT_EQ(newC.Artist, "Written");

    const TBlockFields newA = ValuesOnDisk(a);
    EXPECT_EQ(newA.Title, "Old A");
    EXPECT_EQ(newA.Artist, "New Artist");
    EXPECT_EQ(newA.Track, 7);
    // No cell of this row sets the genre, so the 17 that Tag gave the file has to survive the
    // rewriting of the block.
    EXPECT_EQ(newA.Genre, 17);
    const TBlockFields newB = ValuesOnDisk(b);
    EXPECT_TRUE(newB.HasTag);
    EXPECT_EQ(newB.Title, "First Tag");
    EXPECT_EQ(newB.Genre, 8);
    // The audio bytes before the new tag are untouched.
    const Bytes audio = Audio();
    const Bytes bytesB = fixtures::ReadFileBytes(b);
    // An untagged file grows by exactly one 128-byte block. The size is asserted first because the
    // comparison below reads audio.size() bytes from bytesB.
    ASSERT_EQ(bytesB.size(), audio.size() + 128);
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), bytesB.begin()));
    EXPECT_EQ(fixtures::ReadFileBytes(same), sameBefore);
    EXPECT_EQ(fixtures::ReadFileBytes(bad), badBefore);

    const TJournalStatus status = batch.Journal.Status();
    EXPECT_EQ(status.State, TJournalState::Complete);
    ASSERT_TRUE(status.Journal);
    EXPECT_EQ(status.Journal->Entries.size(), 3u);
    EXPECT_TRUE(status.Journal->After[0] && status.Journal->After[1] && status.Journal->After[2]);
}

// What another program may do to a file between the batch's reading and
// its writing; the writer, under the file's lock, finds each and leaves the
// file alone, and undo later passes it over as the batch recorded.
TEST(BatchRunner, AFileChangedSinceItWasReadIsRefused) {
    struct Case {
        const char* Name;
        std::function<void(const std::string& path)> Change;
        std::string Reason;
    };
    // Puts the access and modification times back after the change, to the nanosecond, so that the
    // time does not give it away. The lambda returns nothing because ASSERT_EQ needs a void
    // function, and a failed one leaves only the lambda, not the test.
    const auto keepTime = [](const std::string& path, const std::function<void()>& change) {
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        change();
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    const Case cases[] = {
        {"bytes appended",
         [](const std::string& path) {
             fixtures::WriteFileBytes(
                 path, fixtures::Concat({fixtures::ReadFileBytes(path), Bytes(10, 0)}));
         },
         "changed since it was read: its size changed"},
        {"another tag of the same size, the time put back",
         [&](const std::string& path) {
             // The audio is the same and a tag block has a fixed size, so with the time restored
             // the tag's own bytes are what is left to tell the files apart.
             keepTime(path, [&] {
                 fixtures::WriteFileBytes(
                     path, fixtures::Concat({Audio(), fixtures::TagBlock(Tag("Other"))}));
             });
         },
         "changed since it was read: its tag is not the one read"},
        {"another file put in its place",
         [](const std::string& path) {
             // The copy holds the same bytes but is written while the old file still exists, so it
             // has an inode of its own when the rename puts it under the old name. Comparing
             // contents could not find this change.
             const Bytes bytes = fixtures::ReadFileBytes(path);
             fixtures::WriteFileBytes(path + ".new", bytes);
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         },
         "another file has taken its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBatchFolder batch;
        const std::string a = batch.Tagged("a.mp3", Tag("A"));
        const std::string b = batch.Tagged("b.mp3", Tag("B"));
        // Both rows are read before Change runs on b. Read afterwards, row b would match the
        // changed file and nothing would be refused.
        const std::vector<TBatchRow> rows = {Row(a, {{F::Title, "New A"}}),
                                             Row(b, {{F::Title, "New B"}})};
        c.Change(b);
        // Taken after the change, since neither the batch nor the later undo may alter what the
        // other program left there.
        const Bytes changed = fixtures::ReadFileBytes(b);

        TLockedBlockWriter writer;
        const TBatchOutcome outcome =
            WriteTagBatch(rows, TTagEncoding(), batch.Journal, writer, {});
        EXPECT_EQ(outcome.Done, 1u);
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].Path, b);
        EXPECT_EQ(outcome.Failures[0].Reason.rfind(c.Reason, 0), 0u) << outcome.Failures[0].Reason;
        // Files follows the order of the rows, so index 1 is b.
        EXPECT_EQ(outcome.Files[1].Status, TFileStatus::Failed);
        EXPECT_EQ(fixtures::ReadFileBytes(b), changed);
        EXPECT_EQ(ValuesOnDisk(a).Title, "New A");

        const TBatchOutcome undone = UndoLastBatch(batch.Journal, writer, {});
        // The message is built only when the check fails, so Failures[0] is not reached while the
        // list is empty. Passing b over is neither a failure nor a file done, which leaves a as
        // the one file undone.
        EXPECT_TRUE(undone.Failures.empty()) << undone.Failures[0].Reason;
        EXPECT_EQ(undone.Done, 1u);
        EXPECT_EQ(ValuesOnDisk(a).Title, "A");
        EXPECT_EQ(fixtures::ReadFileBytes(b), changed);
    }
}

// Writing on many threads gives what one thread gives: the same files
// written, the same refusals in the same order, the same journal. Rows
// that fail their check, need nothing, name a file twice, or meet a file
// changed since it was read are spread among those that are written.
TEST(BatchRunner, ManyThreadsGiveTheOutcomeOfOne) {
    struct TRun {
        TBatchOutcome Outcome;
        std::vector<Bytes> Files;
        TJournalStatus Journal;
    };
    // Each call builds the same batch in a folder of its own, so that the two runs differ in the
    // number of jobs alone.
    auto run = [](unsigned jobs) {
        TBatchFolder batch;
        std::vector<TBatchRow> rows;
        std::vector<std::string> paths;
        // The remainders spread the kinds of row: 7 files get a title that cannot be encoded, 9
        // keep the title they have, and 4 are named by a second row, which makes 124 rows for 120
        // files.
        for (int i = 0; i < 120; ++i) {
            const std::string path =
                batch.Tagged("f" + std::to_string(i) + ".mp3", Tag("T" + std::to_string(i)));
            paths.push_back(path);
            std::string title = "New " + std::to_string(i);
            if (i % 17 == 3) title = "Жанна";                 // fails its check
            if (i % 13 == 5) title = "T" + std::to_string(i); // needs nothing
            rows.push_back(Row(path, {{F::Title, title}}));
            if (i % 29 == 7) rows.push_back(Row(path, {{F::Title, title}})); // named twice
        }
        // This comes after all rows are read, so they hold the old sizes. It changes files 11, 34,
        // 57, 80 and 103; number 57 needs nothing, as 57 % 13 is 5, so four of the five are left
        // to be refused.
        for (int i = 11; i < 120; i += 23) // changed since they were read
            fixtures::WriteFileBytes(
                paths[i], fixtures::Concat({fixtures::ReadFileBytes(paths[i]), Bytes(10, 0)}));
        TLockedBlockWriter writer;
        std::vector<std::size_t> steps;
        TBatchProgress progress;
        // The vector has no lock, so the calls must come one at a time even when 8 jobs are
        // writing. The check of the order below relies on the same rule.
        progress.Step = [&](std::size_t done, std::size_t) { steps.push_back(done); };
        std::vector<TRowCheck> checks;
        // One check for each row, at the same index, since the two lists are passed side by side.
        for (const TBatchRow& row : rows)
            checks.push_back(CheckBatchRow(row, TTagEncoding()));
        TRun result;
        result.Outcome = WriteTagBatch(rows, checks, batch.Journal, writer, progress, jobs);
        // Each write was counted once, in order.
        for (std::size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ(steps[k], k + 1) << jobs << " jobs";
        // The folders differ: the paths are made the same for comparing.
        for (TBatchFailure& failure : result.Outcome.Failures)
            failure.Path = failure.Path.substr(batch.Folder.Path().size());
        // The files and the journal are read here because their folder belongs to batch, which
        // ends with this call.
        for (const std::string& path : paths)
            result.Files.push_back(fixtures::ReadFileBytes(path));
        result.Journal = batch.Journal.Status();
        return result;
    };
    const TRun one = run(1), many = run(8);
    // Of 120 files, 7 cannot be encoded, 9 need nothing and 4 are refused, which leaves 100. The
    // lower bound only makes sure that enough was written for the comparisons to mean something.
    EXPECT_GT(one.Outcome.Done, 80u);
    EXPECT_EQ(many.Outcome.Done, one.Outcome.Done);
    EXPECT_EQ(many.Outcome.Unchanged, one.Outcome.Unchanged);
    // Failures are compared by position, not as a set: threads may finish in any order, but the
    // list has to come out as it does with one job. The sizes are asserted first because the loop
    // indexes both lists.
    ASSERT_EQ(many.Outcome.Failures.size(), one.Outcome.Failures.size());
    for (std::size_t i = 0; i < one.Outcome.Failures.size(); ++i) {
        EXPECT_EQ(many.Outcome.Failures[i].Path, one.Outcome.Failures[i].Path) << i;
        EXPECT_EQ(many.Outcome.Failures[i].Reason, one.Outcome.Failures[i].Reason) << i;
    }
    ASSERT_EQ(many.Outcome.Files.size(), one.Outcome.Files.size());
    for (std::size_t i = 0; i < one.Outcome.Files.size(); ++i) {
        EXPECT_EQ(many.Outcome.Files[i].Status, one.Outcome.Files[i].Status) << i;
        EXPECT_EQ(many.Outcome.Files[i].Reason, one.Outcome.Files[i].Reason) << i;
    }
    EXPECT_EQ(many.Outcome.Notes, one.Outcome.Notes);
    EXPECT_TRUE(many.Files == one.Files);
    ASSERT_TRUE(one.Journal.Journal && many.Journal.Journal);
    EXPECT_EQ(many.Journal.State, TJournalState::Complete);
    ASSERT_EQ(many.Journal.Journal->Entries.size(), one.Journal.Journal->Entries.size());
    for (std::size_t k = 0; k < one.Journal.Journal->Entries.size(); ++k) {
        // Only the presence of After is compared, as the two runs wrote different files in
        // different folders.
        EXPECT_EQ(many.Journal.Journal->After[k].has_value(),
                  one.Journal.Journal->After[k].has_value())
            << k;
        EXPECT_EQ(many.Journal.Journal->Left[k], one.Journal.Journal->Left[k]) << k;
    }
}

// The batch's writer hands the tag file the end it checked under the lock,
// and the tag file does not read it again: a write that fails part of the
// way is still undone from it, and the batch goes on with the next file.
TEST(BatchRunner, AFailedWriteLeavesTheFileAsItWas) {
    struct Case {
        const char* Name;
        bool Tagged;
        bool Remove;
        // 0, or the errno the write step fails with before writing.
        int Fault;
        // A file-size limit this many bytes past the file: an append that
        // stops part of the way.
        std::int64_t LimitPast;
        // The errno the failure reports; the file was put back (not "may
        // hold a mixed block").
        int Error;
    };
    // The first two cases fail at the write step on a file that has a tag. The third appends to a
    // file without one: 50 of the block's 128 bytes fit under the limit before EFBIG, so that part
    // has to be taken off again.
    const Case cases[] = {
        {"overwrite refused", true, false, EIO, 0, EIO},
        {"removal refused", true, true, EIO, 0, EIO},
        {"append cut short", false, false, 0, 50, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBatchFolder batch;
        // Longer than b, so that a size limit past it leaves b's write alone.
        const Bytes audio = fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
        const std::string a = batch.Folder.Write(
            "a.mp3", c.Tagged ? fixtures::Concat({audio, fixtures::TagBlock(Tag("A"))}) : audio);
        const std::string b = batch.Tagged("b.mp3", Tag("B"));
        std::vector<TBatchRow> rows = {Row(a, {{F::Title, "New A"}}),
                                       Row(b, {{F::Title, "New B"}})};
        // RemoveTag wins over the title cell that is still set: in the removal case b ends with no
        // tag at all.
        for (TBatchRow& row : rows)
            row.RemoveTag = c.Remove;
        const Bytes before = fixtures::ReadFileBytes(a);

        TWriteOptions options = BatchWriteOptions();
        // Shared with the hook below by reference, so it has to outlive the writer that keeps the
        // hook.
        bool faulted = false;
        if (c.Fault)
            options.Fault = [&](TWriteStep step) {
                // Returning 0 lets a step go on. Only the first Write step fails, and that is a's
                // because its row comes first; without the flag b would fail as well.
                if (step != TWriteStep::Write || faulted) return 0;
                faulted = true;
                return c.Fault;
            };
        TLockedBlockWriter writer(options);
        TBatchOutcome outcome;
        {
            // The inner block lifts the limit before the checks. The optional stays empty for the
            // cases that fail by errno, which then run with no limit.
            std::optional<fixtures::FileSizeLimit> limit;
            if (c.LimitPast) limit.emplace(before.size() + c.LimitPast);
            outcome = WriteTagBatch(rows, TTagEncoding(), batch.Journal, writer, {});
        }
        ASSERT_EQ(outcome.Failures.size(), 1u);
        EXPECT_EQ(outcome.Failures[0].Path, a);
        // The whole reason is compared, so an added remark that the file may hold a mixed block
        // would fail here.
        EXPECT_EQ(outcome.Failures[0].Reason, "cannot write the tag: " + ErrnoMessage(c.Error));
        EXPECT_EQ(fixtures::ReadFileBytes(a), before);
        EXPECT_EQ(outcome.Files[1].Status, TFileStatus::Done);
        EXPECT_EQ(ValuesOnDisk(b).HasTag, !c.Remove);
    }
}

// Two rows, two paths, one file: written once.
TEST(BatchRunner, AFileNamedByTwoRowsIsWrittenOnce) {
    TBatchFolder batch;
    const std::string a = batch.Tagged("a.mp3", Tag("A"));
    const std::string link = batch.Folder.Path("link.mp3");
    ASSERT_EQ(symlink(a.c_str(), link.c_str()), 0);

    TLockedBlockWriter writer;
    // Both rows want the same title, so the second has nothing left to do once the first is
    // written: its status is Done, but the count and the journal hold one file.
    TBatchOutcome outcome =
        WriteTagBatch({Row(a, {{F::Title, "Same"}}), Row(link, {{F::Title, "Same"}})},
                      TTagEncoding(), batch.Journal, writer, {});
    EXPECT_TRUE(outcome.Failures.empty());
    EXPECT_EQ(outcome.Done, 1u);
    EXPECT_EQ(outcome.Files[1].Status, TFileStatus::Done);
    ASSERT_TRUE(batch.Journal.Status().Journal);
    EXPECT_EQ(batch.Journal.Status().Journal->Entries.size(), 1u);
    EXPECT_EQ(ValuesOnDisk(a).Title, "Same");

    // Row reads the file again, since the first batch changed it and older rows would be refused.
    // Now the rows disagree: the first one is written, and the second becomes a failure under the
    // path it was given, not the file the link points to.
    outcome = WriteTagBatch({Row(a, {{F::Title, "One"}}), Row(link, {{F::Title, "Other"}})},
                            TTagEncoding(), batch.Journal, writer, {});
    EXPECT_EQ(outcome.Done, 1u);
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Path, link);
    EXPECT_EQ(ValuesOnDisk(a).Title, "One");
}

// The real writer, with a disk that does not confirm the batch.
class TUnconfirmedWriter final : public TBlockWriter {
public:
    TBlockWriteResult Write(const TBlockWriteRequest& request) override {
        return Real.Write(request);
    }
    int Finish() override {
        // The real Finish still runs, so the wrapped writer ends its batch as usual; its result is
        // dropped for a fixed EIO.
        Real.Finish();
        return EIO;
    }

private:
    TLockedBlockWriter Real;
};

TEST(BatchRunner, ABatchTheDiskDoesNotConfirmStaysOpen) {
    TBatchFolder batch;
    const std::string a = batch.Tagged("a.mp3", Tag("A"));
    const std::string b = batch.Tagged("b.mp3", Tag("B"));
    TUnconfirmedWriter writer;
    const TBatchOutcome outcome =
        WriteTagBatch({Row(a, {{F::Title, "New"}}), Row(b, {{F::Title, "B"}})}, TTagEncoding(),
                      batch.Journal, writer, {});
    // Row a was written and still turns into a failure, because a write counts only once Finish
    // confirms it. Row b already had the title "B", so there was no write to confirm and it stays
    // Unchanged.
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Path, a);
    EXPECT_EQ(outcome.Failures[0].Reason,
              "written but not confirmed on disk: " + ErrnoMessage(EIO));
    EXPECT_EQ(outcome.Files[1].Status, TFileStatus::Unchanged);
    // The journal must not be marked Complete while the new bytes may not have reached the disk.
    EXPECT_EQ(batch.Journal.Status().State, TJournalState::Interrupted);
}

TEST(BatchRunner, CancelStopsBeforeTheNextFileAndTheJournalEnds) {
    TBatchFolder batch;
    std::vector<TBatchRow> rows;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3"})
        rows.push_back(Row(batch.Tagged(name, Tag("Old")), {{F::Title, "New"}}));
    std::atomic<bool> cancel{false};
    TBatchProgress progress;
    progress.Cancel = &cancel;
    // The flag is false after the first file and true after the second, so files 3 and 4 are not
    // started.
    progress.Step = [&](std::size_t done, std::size_t) { cancel = done == 2; };

    TLockedBlockWriter writer;
    const TBatchOutcome outcome =
        WriteTagBatch(rows, TTagEncoding(), batch.Journal, writer, progress);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(outcome.Done, 2u);
    EXPECT_EQ(ValuesOnDisk(rows[1].Path).Title, "New");
    EXPECT_EQ(ValuesOnDisk(rows[2].Path).Title, "Old");
    const TJournalStatus status = batch.Journal.Status();
    // A cancelled batch still closes its journal: the state is Complete and the Cancelled flag
    // tells it from a full run, unlike the unconfirmed batch above, which stays Interrupted.
    EXPECT_EQ(status.State, TJournalState::Complete);
    EXPECT_TRUE(status.Journal->Cancelled);
}

TEST(BatchRunner, NothingIsWrittenWithoutAJournal) {
    TBatchFolder batch;
    const std::string a = batch.Tagged("a.mp3", Tag("A"));
    const Bytes before = fixtures::ReadFileBytes(a);
    // The journal's folder cannot be made: a file stands in its way.
    fixtures::WriteFileBytes(batch.Folder.Path("state"), Bytes{'x'});

    TWatchingWriter writer(batch.Journal);
    const TBatchOutcome outcome =
        WriteTagBatch({Row(a, {{F::Title, "New"}})}, TTagEncoding(), batch.Journal, writer, {});
    // The error belongs to the batch as a whole, not to a file. Written shows that the writer was
    // not even called, which the unchanged bytes alone could not prove.
    EXPECT_NE(outcome.Error, "");
    EXPECT_TRUE(writer.Written.empty());
    EXPECT_EQ(fixtures::ReadFileBytes(a), before);
}

TEST(BatchRunner, ABatchWithNothingToWriteKeepsTheLastJournal) {
    TBatchFolder batch;
    const std::string a = batch.Tagged("a.mp3", Tag("A"));
    TLockedBlockWriter writer;
    ASSERT_EQ(
        WriteTagBatch({Row(a, {{F::Title, "B"}})}, TTagEncoding(), batch.Journal, writer, {}).Done,
        1u);
    // The row is read again and finds "B" on disk, so setting "B" is no change and there is
    // nothing to journal.
    const TBatchOutcome again =
        WriteTagBatch({Row(a, {{F::Title, "B"}})}, TTagEncoding(), batch.Journal, writer, {});
    EXPECT_EQ(again.Done, 0u);
    EXPECT_EQ(again.Unchanged, 1u);
    const TJournalStatus status = batch.Journal.Status();
    ASSERT_TRUE(status.Journal);
    // The entry is the first batch's. A new journal for the second batch would have had none, and
    // with it the undo of the first would be lost.
    ASSERT_EQ(status.Journal->Entries.size(), 1u);
    EXPECT_EQ(FieldsOfBlock(&status.Journal->Entries[0].NewBlock).Title, "B");
}

} // namespace
