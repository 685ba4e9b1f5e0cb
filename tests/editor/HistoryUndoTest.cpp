// Undoing the history down to a chosen operation: newest first, each file
// back byte for byte through the operations that changed it, only the
// operations a person saw listed, and nothing older once one leaves files
// to put back. The summary the front ends word the operations from.

#include "editor/batch/HistoryUndo.h"

#include "BatchFixtures.h"
#include "editor/batch/BatchRunner.h"
#include "editor/batch/BatchUndo.h"
#include "editor/journal/OperationSummary.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace batchfixtures;
using F = TTagField;

class HistoryUndoTest : public testing::Test {
protected:
    TBatchFolder Batch;

    // A tag batch setting the title of the files.
    void SetTitle(const std::vector<std::string>& paths, const std::string& title) {
        std::vector<TBatchRow> rows;
        for (const std::string& path : paths)
            rows.push_back(Row(path, {{F::Title, title}}));
        TLockedBlockWriter writer;
        const TBatchOutcome outcome =
            WriteTagBatch(rows, TTagEncoding(), Batch.Journal, writer, {});
        ASSERT_EQ(outcome.Done, paths.size()) << outcome.Error;
    }
    THistoryUndo Undo(std::size_t count, const std::vector<TOperationKey>& expected = {}) {
        TLockedBlockWriter writer;
        return UndoNewest(Batch.Journal, count, expected, writer, {});
    }
    std::vector<TJournalState> States() const {
        std::vector<TJournalState> states;
        for (const TJournalOperation& operation : Batch.Journal.History())
            states.push_back(operation.Status.State);
        return states;
    }
};

// One file through three operations and back: each undo finds the file as
// the operation after it left it.
TEST_F(HistoryUndoTest, TheNewestAreUndoneNewestFirstDownToTheOneChosen) {
    const std::string a = Batch.Tagged("a.mp3", Tag("First"));
    const std::string b = Batch.Tagged("b.mp3", Tag("Other"));
    const Bytes aBefore = fixtures::ReadFileBytes(a);
    const Bytes bBefore = fixtures::ReadFileBytes(b);
    SetTitle({a}, "Second");
    const Bytes aSecond = fixtures::ReadFileBytes(a);
    SetTitle({a, b}, "Third");
    SetTitle({b}, "Fourth");

    // Down to the second operation of the list: b's two batches.
    THistoryUndo undo = Undo(2);
    EXPECT_EQ(undo.Error, "");
    EXPECT_FALSE(undo.LeftOlder);
    ASSERT_EQ(undo.Operations.size(), 2u);
    EXPECT_EQ(fixtures::ReadFileBytes(a), aSecond);
    EXPECT_EQ(fixtures::ReadFileBytes(b), bBefore);
    EXPECT_EQ(States(), (std::vector<TJournalState>{TJournalState::Undone, TJournalState::Undone,
                                                    TJournalState::Complete}));

    // Those undone need nothing; the third is undone now.
    undo = Undo(3);
    EXPECT_EQ(undo.Error, "");
    ASSERT_EQ(undo.Operations.size(), 1u);
    EXPECT_EQ(undo.Operations[0].Outcome.Done, 1u);
    EXPECT_EQ(fixtures::ReadFileBytes(a), aBefore);
    EXPECT_EQ(StepsToNewestUndoable(Batch.Journal.History()), 0u);
}

// An operation behind a newer one that changed its file again cannot be
// undone on its own: the file is neither as it left it nor as before.
TEST_F(HistoryUndoTest, AnOlderOperationAloneIsRefusedWhereANewerOneChangedTheFile) {
    const std::string a = Batch.Tagged("a.mp3", Tag("First"));
    SetTitle({a}, "Second");
    SetTitle({a}, "Third");
    const Bytes third = fixtures::ReadFileBytes(a);
    const std::vector<TJournalOperation> history = Batch.Journal.History();
    TLockedBlockWriter writer;
    const TBatchOutcome outcome = UndoOperation(Batch.Journal, history[1].Name, writer, {});
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Reason.rfind("changed since the batch", 0), 0u)
        << outcome.Failures[0].Reason;
    EXPECT_EQ(fixtures::ReadFileBytes(a), third);
}

// What a person chose from a list must still be the newest: another
// program's batch in between, and nothing is undone.
TEST_F(HistoryUndoTest, AHistoryChangedSinceItWasListedIsNotUndone) {
    const std::string a = Batch.Tagged("a.mp3", Tag("First"));
    SetTitle({a}, "Second");
    std::vector<TOperationKey> seen;
    for (const TJournalOperation& operation : Batch.Journal.History())
        seen.push_back(KeyOf(operation));
    SetTitle({a}, "Third");
    const Bytes third = fixtures::ReadFileBytes(a);

    const THistoryUndo undo = Undo(1, seen);
    EXPECT_EQ(undo.Error, "the history has changed since it was listed");
    EXPECT_TRUE(undo.Operations.empty());
    EXPECT_EQ(fixtures::ReadFileBytes(a), third);
}

// An operation that leaves a file to put back stops the undo: the older
// ones wait until it is undone whole.
TEST_F(HistoryUndoTest, AnOperationLeftInPartStopsTheUndoBeforeTheOlder) {
    const std::string a = Batch.Tagged("a.mp3", Tag("First"));
    const std::string b = Batch.Tagged("b.mp3", Tag("Other"));
    SetTitle({a}, "Older");
    const Bytes aOlder = fixtures::ReadFileBytes(a);
    SetTitle({a, b}, "Newer");
    ASSERT_EQ(std::rename(b.c_str(), (b + ".away").c_str()), 0);

    THistoryUndo undo = Undo(2);
    EXPECT_TRUE(undo.LeftOlder);
    ASSERT_EQ(undo.Operations.size(), 1u);
    EXPECT_EQ(undo.Operations[0].Outcome.Failures.size(), 1u);
    EXPECT_EQ(fixtures::ReadFileBytes(a), aOlder) << "the newer operation's a is put back";
    EXPECT_EQ(States(),
              (std::vector<TJournalState>{TJournalState::PartlyUndone, TJournalState::Complete}));

    ASSERT_EQ(std::rename((b + ".away").c_str(), b.c_str()), 0);
    undo = Undo(2);
    EXPECT_FALSE(undo.LeftOlder);
    EXPECT_EQ(undo.Error, "");
    EXPECT_EQ(States(), (std::vector<TJournalState>{TJournalState::Undone, TJournalState::Undone}));
    EXPECT_EQ(ValuesOnDisk(a).Title, "First");
    EXPECT_EQ(ValuesOnDisk(b).Title, "Other");
}

TEST(OperationSummary, TheFolderThatHoldsEveryFile) {
    const struct {
        std::vector<std::string> Paths;
        std::string Folder;
    } cases[] = {
        {{"/music/Album/a.mp3"}, "/music/Album"},
        {{"/music/Album/a.mp3", "/music/Album/b.mp3"}, "/music/Album"},
        // By whole names: /music/ab is not the folder of /music/abc.
        {{"/music/ab/a.mp3", "/music/abc/b.mp3"}, "/music"},
        {{"/music/a.mp3", "/other/b.mp3"}, "/"},
        {{"/a.mp3"}, "/"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonFolder(c.Paths), c.Folder) << (c.Paths.empty() ? "" : c.Paths.back());
}

TEST(OperationSummary, AnUndoStartsAtTheNewestNotUndone) {
    const auto history = [](std::vector<TJournalState> states) {
        std::vector<TJournalOperation> operations;
        for (const TJournalState state : states)
            operations.push_back({LastJournalName, {state, std::nullopt, {}}});
        return operations;
    };
    using S = TJournalState;
    EXPECT_EQ(StepsToNewestUndoable(history({})), 0u);
    EXPECT_EQ(StepsToNewestUndoable(history({S::Undone, S::Undone})), 0u);
    EXPECT_EQ(StepsToNewestUndoable(history({S::Complete, S::Complete})), 1u);
    EXPECT_EQ(StepsToNewestUndoable(history({S::Undone, S::PartlyUndone, S::Complete})), 2u);
    // One that cannot be used is not passed over: the undo says why.
    EXPECT_EQ(StepsToNewestUndoable(history({S::Undone, S::Refused, S::Complete})), 2u);
}

TEST(OperationSummary, SaysWhatWhereAndHowFar) {
    TJournal journal;
    journal.Header = {TBatchKind::Save, 42, 1, 2048};
    TJournalEntry entry;
    entry.Path = "/music/Album/song.mp3";
    journal.Entries = {entry};
    journal.After.resize(1);
    journal.Left.resize(1);
    journal.EntryUndone.resize(1);
    journal.Complete = true;
    const TOperationSummary summary =
        SummaryOf({LastJournalName, {TJournalState::Complete, journal, {}}});
    EXPECT_TRUE(summary.Known);
    EXPECT_EQ(summary.Kind, TBatchKind::Save);
    EXPECT_EQ(summary.Started, 42);
    EXPECT_EQ(summary.Files, 1u);
    EXPECT_EQ(summary.Folder, "/music/Album");
    EXPECT_EQ(summary.FileName, "song.mp3");
    EXPECT_EQ(summary.ToUndo, 1u);

    const TOperationSummary refused =
        SummaryOf({LastJournalName, {TJournalState::Refused, std::nullopt, "not trusted"}});
    EXPECT_FALSE(refused.Known);
    EXPECT_EQ(refused.Reason, "not trusted");
}

} // namespace
