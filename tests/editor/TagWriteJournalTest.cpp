// The editor's own saves and removals as operations of the undo history:
// the file's end recorded on disk before the write, the write undone byte
// for byte and time for time as a batch is, nothing left behind by a write
// that changed nothing, nothing written without its record, and a write
// that did not end cleanly left to be undone or completed.

#include "editor/tag/TagEditor.h"

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "editor/batch/BatchUndo.h"
#include "editor/batch/BatchWriter.h"
#include "editor/batch/HistoryUndo.h"
#include "editor/journal/JournalStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using fixtures::Bytes;
using R = TInfoRowId;

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8);
}

Bytes Tagged(const std::string& title) {
    return fixtures::Concat(
        {Audio(), fixtures::TagBlock(fixtures::TrackTag(title, "Artist", "", "", "", 1, 17))});
}

struct TStamp {
    Bytes Data;
    timespec Modified{};
};

TStamp StampOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return {fixtures::ReadFileBytes(path), st.st_mtim};
}

void ExpectSame(const TStamp& before, const std::string& path) {
    const TStamp now = StampOf(path);
    EXPECT_EQ(now.Data, before.Data) << path;
    EXPECT_EQ(now.Modified.tv_sec, before.Modified.tv_sec) << path;
    EXPECT_EQ(now.Modified.tv_nsec, before.Modified.tv_nsec) << path;
}

// A file of a fixed old time, so that its time coming back is seen.
std::string Old(const fixtures::TempFolder& folder, const std::string& name, const Bytes& bytes) {
    const std::string path = folder.Write(name, bytes);
    const timespec times[2] = {{1000000000, 0}, {1000000000, 123}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

class TagWriteJournalTest : public testing::Test {
protected:
    fixtures::TempFolder Dir;
    std::string Folder = Dir.Path("state/korvid");

    TEditorSettings Settings() const {
        TEditorSettings settings;
        settings.JournalFolder = Folder;
        return settings;
    }
    // The editor's write of `path`: a new title, or the tag cut off.
    static TWriteOutcome Write(TTagEditor& editor, const std::string& path, bool remove) {
        EXPECT_TRUE(editor.Show(path).Shown);
        TInfoRowTexts rows = editor.RecordRows();
        rows[static_cast<std::size_t>(R::irTitle)] = "Edited";
        editor.SetEditState(esModified);
        return remove ? editor.Remove() : editor.Save(rows);
    }
    std::vector<TJournalOperation> History() const { return TJournalStore(Folder).History(); }
};

TEST_F(TagWriteJournalTest, ASaveOrARemovalIsUndoneByteForByte) {
    const struct {
        const char* Name;
        Bytes File;
        bool Remove;
        TBatchKind Kind;
    } cases[] = {
        {"a new tag over the old", Tagged("Old"), false, TBatchKind::Save},
        {"a first tag", Audio(), false, TBatchKind::Save},
        {"a removal", Tagged("Old"), true, TBatchKind::Remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Old(Dir, "song.mp3", c.File);
        const TStamp before = StampOf(path);
        TEditorSettings settings = Settings();
        // What the journal on disk says the moment before the file changes.
        std::optional<TJournalEntry> recorded;
        settings.Writes.BeforeWrite = [&] {
            const Bytes bytes = fixtures::ReadFileBytes(Folder + "/" + LastJournalName);
            const TJournalDecode last = DecodeJournal(std::string(bytes.begin(), bytes.end()));
            if (last.Journal && last.Journal->Header.Kind == c.Kind && !last.Journal->Complete)
                recorded = last.Journal->Entries.at(0);
        };
        TTagEditor editor(settings);
        const TWriteOutcome outcome = Write(editor, path, c.Remove);
        ASSERT_EQ(outcome.Status, TWriteStatus::Written) << outcome.Reason;
        EXPECT_EQ(outcome.JournalNote, "");
        ASSERT_NE(StampOf(path).Data, before.Data);

        ASSERT_TRUE(recorded) << "the write came before its record";
        EXPECT_EQ(recorded->Path, path);
        EXPECT_EQ(recorded->Before.Size, static_cast<std::int64_t>(before.Data.size()));
        EXPECT_EQ(recorded->Before.Modified.Nanoseconds, 123);
        EXPECT_EQ(recorded->OldHasBlock, c.File.size() > Audio().size());
        if (recorded->OldHasBlock) {
            const Bytes old(before.Data.end() - 128, before.Data.end());
            EXPECT_TRUE(std::equal(old.begin(), old.end(), recorded->OldBlock.begin()));
        }
        EXPECT_EQ(recorded->NewHasBlock, !c.Remove);

        const std::vector<TJournalOperation> history = History();
        ASSERT_FALSE(history.empty());
        EXPECT_EQ(history[0].Status.State, TJournalState::Complete);
        EXPECT_TRUE(history[0].Status.Journal->After[0]) << "the time the write left";

        TJournalStore store(Folder);
        TLockedBlockWriter writer;
        const THistoryUndo undo = UndoNewest(store, 1, {KeyOf(history[0])}, writer, {});
        EXPECT_EQ(undo.Error, "");
        ASSERT_EQ(undo.Operations.size(), 1u);
        EXPECT_EQ(undo.Operations[0].Outcome.Done, 1u);
        ExpectSame(before, path);
        EXPECT_EQ(History()[0].Status.State, TJournalState::Undone);
    }
    EXPECT_EQ(History().size(), 3u) << "every write an operation of its own";
}

// A write refused under the file's lock changed nothing: it is no
// operation, and the one before it is the newest again.
TEST_F(TagWriteJournalTest, AWriteThatChangedNothingLeavesNoOperation) {
    const std::string first = Old(Dir, "first.mp3", Tagged("First"));
    TTagEditor editor(Settings());
    ASSERT_EQ(Write(editor, first, false).Status, TWriteStatus::Written);
    const std::vector<TJournalOperation> before = History();
    ASSERT_EQ(before.size(), 1u);

    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removal" : "save");
        const std::string path = Old(Dir, "second.mp3", Tagged("Second"));
        const TStamp unchanged = StampOf(path);
        TEditorSettings settings = Settings();
        settings.Writes.Fault = [](TWriteStep step) { return step == TWriteStep::Write ? EIO : 0; };
        TTagEditor failing(settings);
        const TWriteOutcome outcome = Write(failing, path, remove);
        EXPECT_EQ(outcome.Status, TWriteStatus::Failed);
        EXPECT_EQ(outcome.JournalNote, "");
        ExpectSame(unchanged, path);
        const std::vector<TJournalOperation> after = History();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].Name, LastJournalName);
        EXPECT_EQ(KeyOf(after[0]), KeyOf(before[0]));
    }
}

// Without its record a write may not happen: here a batch cut short waits
// for the user to undo or complete it.
TEST_F(TagWriteJournalTest, NothingIsWrittenWithoutItsRecord) {
    {
        TJournalEntry entry;
        entry.Path = Dir.Path("elsewhere.mp3");
        TJournalStore store(Folder);
        ASSERT_TRUE(store.Begin({}, {entry}).Session); // never completed
    }
    const std::string path = Old(Dir, "song.mp3", Tagged("Old"));
    const TStamp before = StampOf(path);
    TTagEditor editor(Settings());
    const TWriteOutcome outcome = Write(editor, path, false);
    EXPECT_EQ(outcome.Status, TWriteStatus::Failed);
    EXPECT_NE(outcome.Reason.find("the undo could not be recorded, so nothing was written"),
              std::string::npos)
        << outcome.Reason;
    EXPECT_NE(outcome.Reason.find("cut short"), std::string::npos) << outcome.Reason;
    ExpectSame(before, path);
    EXPECT_EQ(editor.EditState(), esModified);
    EXPECT_EQ(editor.Analysis().Info.Title.Str(), "Old");
    EXPECT_EQ(History().size(), 1u);
}

// A write that reached the file without ending cleanly is a batch cut
// short: the next start offers to undo or to complete it.
TEST_F(TagWriteJournalTest, AnUncertainWriteWaitsToBeUndoneOrCompleted) {
    const std::string path = Old(Dir, "song.mp3", Tagged("Old"));
    const TStamp before = StampOf(path);
    TEditorSettings settings = Settings();
    settings.Writes.Fault = [](TWriteStep step) { return step == TWriteStep::Flush ? EIO : 0; };
    TTagEditor editor(settings);
    ASSERT_EQ(Write(editor, path, false).Status, TWriteStatus::Uncertain);
    TJournalStore store(Folder);
    const TJournalStatus last = store.Status();
    ASSERT_EQ(last.State, TJournalState::Interrupted);
    EXPECT_EQ(last.Journal->Header.Kind, TBatchKind::Save);

    TLockedBlockWriter writer;
    const TBatchOutcome undone = UndoLastBatch(store, writer, {});
    EXPECT_EQ(undone.Error, "");
    EXPECT_EQ(undone.Done, 1u);
    ExpectSame(before, path);
}

// Without a journal folder (no HOME) the editor writes as it always did.
TEST_F(TagWriteJournalTest, WithoutAFolderNothingIsJournalled) {
    const std::string path = Old(Dir, "song.mp3", Tagged("Old"));
    TTagEditor editor(TEditorSettings{});
    EXPECT_EQ(Write(editor, path, false).Status, TWriteStatus::Written);
    struct stat st {};
    EXPECT_NE(stat(Dir.Path("state").c_str(), &st), 0);
}

} // namespace
