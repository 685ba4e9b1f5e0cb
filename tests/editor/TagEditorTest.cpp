// The editor core without a display: showing a file, saving, removing and
// undoing its tag, the edit state, and a shown file that goes away, checked
// on the rows, the state and the bytes on disk.

#include "editor/tag/TagEditor.h"

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "WriteFaults.h"
#include "analysis/ErrnoMessage.h"
#include "analysis/PosixFile.h"
#include "editor/tag/Reasons.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using fixtures::Bytes;
using R = TInfoRowId;
using TEdits = std::vector<std::pair<R, std::string>>;

// Eight frames of 417 bytes make 3,336 bytes, and 3,464 with an ID3v1 tag behind them. The size
// checks and the file size limits below are built on this number.
constexpr std::size_t AudioBytes = 8 * 417;

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8);
}

Bytes Tagged(const fixtures::TagSpec& tag) {
    return fixtures::Concat({Audio(), fixtures::TagBlock(tag)});
}

// The values that stay on disk wherever a test does not edit them. Genre 17 is shown as "Rock";
// the tests pass other codes to get a genre without a name.
fixtures::TagSpec OldTag(unsigned char genre = 17, int track = 5) {
    return fixtures::TrackTag("Old title", "Old artist", "Old album", "1987", "Old comment", track,
                              genre);
}

// The ID3v1 fields of a file's last 128 bytes.
struct TDiskTag {
    Bytes Block;
    explicit TDiskTag(const std::string& path) {
        const Bytes all = fixtures::ReadFileBytes(path);
        Block.assign(all.end() - 128, all.end());
    }
    std::string Text(std::size_t offset, std::size_t size) const {
        std::string text(Block.begin() + offset, Block.begin() + offset + size);
        // A field ends at its first zero byte. A field that is full has none; find then gives npos
        // and substr keeps the whole field.
        return text.substr(0, text.find('\0'));
    }
    bool Present() const { return Text(0, 3) == "TAG"; }
    std::string Title() const { return Text(3, 30); }
    std::string Year() const { return Text(93, 4); }
    std::string Comment() const { return Text(97, 30); }
    // A zero at byte 125 means that byte 126 is a track number. Otherwise both bytes belong to a
    // comment of more than 28 characters, and the tag has no track.
    int Track() const { return Block[125] == 0 ? Block[126] : 0; }
    int Genre() const { return Block[127]; }
};

const std::string& Row(const TInfoRowTexts& rows, R row) {
    return rows[static_cast<std::size_t>(row)];
}

// GoogleTest makes a new fixture for each test, so folder and editor start fresh. The folder is
// declared first and so outlives the editor.
class TagEditorTest : public testing::Test {
protected:
    fixtures::TempFolder Dir{0755};
    TTagEditor Editor{TEditorSettings{}};

    std::string Write(const std::string& name, const Bytes& bytes) {
        return Dir.Write(name, bytes);
    }
    // Shows the file and types the edits into its rows.
    TInfoRowTexts ShowAndEdit(const std::string& path, const TEdits& edits) {
        return ShowAndEdit(Editor, path, edits);
    }
    // Static, with the editor passed in, for the tests that build an editor with settings of their
    // own.
    static TInfoRowTexts ShowAndEdit(TTagEditor& editor, const std::string& path,
                                     const TEdits& edits) {
        // An EXPECT and not an ASSERT: an ASSERT returns without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(editor.Show(path).Shown);
        TInfoRowTexts rows = editor.RecordRows();
        for (const auto& [row, text] : edits)
            rows[static_cast<std::size_t>(row)] = text;
        // The edits live only in the returned rows. The editor learns that something was typed,
        // not what, until the rows are passed to Save; that is why Undo can answer from its
        // record.
        editor.SetEditState(esModified);
        return rows;
    }
};

TEST_F(TagEditorTest, ShowFillsTheRowsOrSaysWhyNot) {
    // A folder with an audio file's name: the refusal must come from what the entry is, not from
    // its extension.
    ASSERT_EQ(::mkdir(Dir.Path("e.mp3").c_str(), 0755), 0);
    const struct {
        const char* Name;
        std::string Path;
        TEditState State;
        const char* Title;
        const char* Genre;
        const char* Track;
        std::string Reason;
    } cases[] = {
        {"tagged", Write("a.mp3", Tagged(OldTag())), esTagged, "Old title", "Rock", "5", ""},
        {"untagged", Write("b.mp3", Audio()), esUntagged, "", "", "", ""},
        {"genre without name, track 0", Write("c.mp3", Tagged(OldTag(200, 0))), esTagged,
         "Old title", "", "", ""},
        // The search looks 2,048 bytes far: a longer file says so, a
        // shorter one was searched whole.
        {"not audio", Write("d.mp3", fixtures::Filler(4000)), esNone, "", "", "",
         "not MPEG audio: no frames in the first 2,048 bytes"},
        {"not audio, searched whole", Write("i.mp3", fixtures::Filler(1500)), esNone, "", "", "",
         "not MPEG audio: no frames in its 1,500 bytes"},
        {"too short", Write("g.mp3", fixtures::Filler(5)), esNone, "", "", "",
         "not MPEG audio: only 5 bytes"},
        {"empty", Write("j.mp3", {}), esNone, "", "", "", "empty file"},
        {"cut inside its first frame", Write("h.mp3", fixtures::Frame(fixtures::FrameSpec{})),
         esNone, "", "", "", "the file ends inside its first frames"},
        {"folder", Dir.Path("e.mp3"), esNone, "", "", "", "not a regular file"},
        {"missing", Dir.Path("f.mp3"), esNone, "", "", "", "not found"},
    };
    const std::string first = Write("first.mp3", Tagged(OldTag()));
    // A tagged file is shown before each case, so rows or a state left over from it would show up
    // in the checks of a file that is refused.
    for (const auto& c : cases) {
        // Each case follows a file shown with its tag.
        ASSERT_TRUE(Editor.Show(first).Shown);
        const TShowOutcome outcome = Editor.Show(c.Path);
        EXPECT_EQ(outcome.Shown, c.Reason.empty()) << c.Name;
        EXPECT_EQ(outcome.Reason, c.Reason) << c.Name;
        EXPECT_EQ(Editor.EditState(), c.State) << c.Name;
        // The path is that of the file asked for, even when it could not be shown.
        EXPECT_EQ(Editor.CurrentPath(), c.Path) << c.Name;
        EXPECT_EQ(Row(outcome.Rows, R::irTitle), c.Title) << c.Name;
        EXPECT_EQ(Row(outcome.Rows, R::irGenre), c.Genre) << c.Name;
        EXPECT_EQ(Row(outcome.Rows, R::irTrack), c.Track) << c.Name;
        if (!outcome.Shown) {
            EXPECT_EQ(outcome.Rows, ClearedInfoRows()) << c.Name;
        }
    }
}

// The separators are chosen to differ from the usual ones, so a format fixed in the code would
// fail. The size is 3,336 bytes of audio and 128 of tag, written as 3.464.
TEST_F(TagEditorTest, TheRowsUseTheFormatsHandedIn) {
    TEditorSettings settings;
    settings.Format.ThousandSeparator = '.';
    settings.Format.TimeSeparator = '-';
    TTagEditor editor(settings);
    const TShowOutcome outcome = editor.Show(Write("a.mp3", Tagged(OldTag())));
    ASSERT_TRUE(outcome.Shown);
    EXPECT_EQ(Row(outcome.Rows, R::irSize), "3.464 ( M)");
    EXPECT_EQ(Row(outcome.Rows, R::irDuration), "00-00-00 (0 sec)");
    // "dd.mm.yyyy hh-nn-ss": each 9 a digit.
    const std::string shape = "99.99.9999 99-99-99";
    const std::string modified = Row(outcome.Rows, R::irModified);
    // The lengths must agree before the loop, which indexes the shown time by the positions of the
    // pattern. The time itself is the moment of the test run, so only its shape can be checked.
    ASSERT_EQ(modified.size(), shape.size()) << modified;
    for (std::size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(modified[i])) != 0
                                    : modified[i] == shape[i])
            << modified;
}

// Every case starts from the same old tag, edits some rows and compares the block on disk, so the
// fields not edited are checked as well.
TEST_F(TagEditorTest, SaveStoresTheRowsAsTheRulesSay) {
    // 35 characters, of which the title field keeps the first 30, up to the capital J; the last
    // five are lost.
    const std::string title35 = "0123456789abcdefghijABCDEFGHIJxyzuv";
    const std::string comment30(30, 'c');
    // Some rows are changed silently instead of being refused: a track that is no number becomes
    // none, a year keeps four characters, and a genre is looked up with its case, so "rock" is
    // stored as 255, no genre.
    const struct {
        const char* Name;
        TEdits Edits;
        std::string Title, Year, Comment;
        int Genre, Track;
        const char* TrackRow; // as shown after the save
    } cases[] = {
        {"track 07", {{R::irTrack, "07"}}, "Old title", "1987", "Old comment", 17, 7, "7"},
        {"track abc", {{R::irTrack, "abc"}}, "Old title", "1987", "Old comment", 17, 0, ""},
        {"track empty", {{R::irTrack, ""}}, "Old title", "1987", "Old comment", 17, 0, ""},
        {"track 255", {{R::irTrack, "255"}}, "Old title", "1987", "Old comment", 17, 255, "255"},
        {"last genre",
         {{R::irGenre, "Dance Hall"}},
         "Old title",
         "1987",
         "Old comment",
         125,
         5,
         "5"},
        {"genre in other case",
         {{R::irGenre, "rock"}},
         "Old title",
         "1987",
         "Old comment",
         255,
         5,
         "5"},
        {"five-character year",
         {{R::irYear, "20245"}},
         "Old title",
         "2024",
         "Old comment",
         17,
         5,
         "5"},
        {"35-character title",
         {{R::irTitle, title35}},
         title35.substr(0, 30),
         "1987",
         "Old comment",
         17,
         5,
         "5"},
        {"full comment and a track",
         {{R::irComment, comment30}},
         "Old title",
         "1987",
         comment30.substr(0, 28),
         17,
         5,
         "5"},
        {"full comment, no track",
         {{R::irComment, comment30}, {R::irTrack, ""}},
         "Old title",
         "1987",
         comment30,
         17,
         0,
         ""},
        {"every row emptied",
         {{R::irTitle, ""},
          {R::irArtist, ""},
          {R::irAlbum, ""},
          {R::irYear, ""},
          {R::irGenre, ""},
          {R::irTrack, ""},
          {R::irComment, ""}},
         "",
         "",
         "",
         255,
         0,
         ""},
    };
    for (const auto& c : cases) {
        // Writes the file anew, so that no case sees what the one before it saved.
        const std::string path = Write("a.mp3", Tagged(OldTag()));
        const TWriteOutcome outcome = Editor.Save(ShowAndEdit(path, c.Edits));
        ASSERT_EQ(outcome.Status, TWriteStatus::Written) << c.Name << ": " << outcome.Reason;
        EXPECT_EQ(outcome.Path, path) << c.Name;
        const TDiskTag tag(path);
        EXPECT_TRUE(tag.Present()) << c.Name;
        EXPECT_EQ(tag.Title(), c.Title) << c.Name;
        EXPECT_EQ(tag.Year(), c.Year) << c.Name;
        // With a track the comment has 28 bytes, without one 30. The full comment of 30 characters
        // is therefore saved whole only in the case that empties the track row.
        EXPECT_EQ(tag.Comment().substr(0, c.Track ? 28 : 30), c.Comment) << c.Name;
        EXPECT_EQ(tag.Genre(), c.Genre) << c.Name;
        EXPECT_EQ(tag.Track(), c.Track) << c.Name;
        // The new tag replaces the old one in place. Had it been appended, the file would be 128
        // bytes longer.
        EXPECT_EQ(fixtures::ReadFileBytes(path).size(), AudioBytes + 128) << c.Name;
        // The rows show the file as read back.
        EXPECT_EQ(Editor.EditState(), esTagged) << c.Name;
        const TInfoRowTexts rows = Editor.RecordRows();
        EXPECT_EQ(Row(rows, R::irTitle), c.Title) << c.Name;
        EXPECT_EQ(Row(rows, R::irTrack), c.TrackRow) << c.Name;
    }
}

TEST_F(TagEditorTest, AGenreWithoutNameIsSavedAsNone) {
    // The genre row of code 140 is empty; saving, even untouched, stores 255.
    const std::string path = Write("a.mp3", Tagged(OldTag(140)));
    const TWriteOutcome outcome = Editor.Save(ShowAndEdit(path, {{R::irArtist, "Someone"}}));
    ASSERT_EQ(outcome.Status, TWriteStatus::Written);
    EXPECT_EQ(TDiskTag(path).Genre(), 255);
}

// The other side of the saving rules: a number out of range, 32 as a track, or a character that
// the code page lacks stops the whole save. "abc" as a track is stored as none, but "-1" is a
// number and is refused.
TEST_F(TagEditorTest, RowsThatCannotBeStoredAreRefused) {
    const struct {
        const char* Name;
        TEdits Edits;
        R Row;
        const char* Mentions;
    } cases[] = {
        {"track 300", {{R::irTrack, "300"}}, R::irTrack, "0 to 255"},
        {"track -1", {{R::irTrack, "-1"}}, R::irTrack, "0 to 255"},
        {"track 32", {{R::irTrack, "32"}}, R::irTrack, "comment text"},
        {"cyrillic album", {{R::irAlbum, "Мир"}}, R::irAlbum, "ISO-8859-1"},
    };
    for (const auto& c : cases) {
        const std::string path = Write("a.mp3", Tagged(OldTag()));
        const Bytes before = fixtures::ReadFileBytes(path);
        const TInfoRowTexts rows = ShowAndEdit(path, c.Edits);
        // Known before anything is asked or written.
        const std::optional<TWriteOutcome> refusal = Editor.RefusalOf(rows);
        ASSERT_TRUE(refusal) << c.Name;
        EXPECT_EQ(refusal->RefusedRow, c.Row) << c.Name;
        const TWriteOutcome outcome = Editor.Save(rows);
        EXPECT_EQ(outcome.Status, TWriteStatus::Refused) << c.Name;
        // RefusalOf lets a front end ask beforehand. Save must come to the same reason and row, or
        // the user would be told two different things.
        EXPECT_EQ(outcome.Reason, refusal->Reason) << c.Name;
        EXPECT_EQ(outcome.RefusedRow, c.Row) << c.Name;
        EXPECT_NE(outcome.Reason.find(c.Mentions), std::string::npos) << outcome.Reason;
        // A refusal has no effect at all: the bytes, the edit state and the editor's record stay
        // as they were, so the user can correct the row and save again.
        EXPECT_EQ(fixtures::ReadFileBytes(path), before) << c.Name;
        EXPECT_EQ(Editor.EditState(), esModified) << c.Name;
        EXPECT_EQ(Editor.Analysis().Info.Title.Str(), "Old title") << c.Name;
    }
}

// Goes through the four states with the three commands, twelve pairs in all. Save and Undo need an
// edit; Remove needs a tag, edited or not.
TEST_F(TagEditorTest, EachCommandActsOnlyInItsStates) {
    const std::string tagged = Write("tagged.mp3", Tagged(OldTag()));
    const std::string plain = Write("plain.mp3", Audio());
    enum TCommand { Save, Remove, Undo };
    const struct {
        TEditState State;
        TCommand Command;
        bool Acts;
    } cases[] = {
        {esNone, Save, false},     {esNone, Remove, false},     {esNone, Undo, false},
        {esUntagged, Save, false}, {esUntagged, Remove, false}, {esUntagged, Undo, false},
        {esTagged, Save, false},   {esTagged, Remove, true},    {esTagged, Undo, false},
        {esModified, Save, true},  {esModified, Remove, true},  {esModified, Undo, true},
    };
    for (const auto& c : cases) {
        const std::string path = c.State == esUntagged ? plain : tagged;
        // An earlier Remove may have cut the tag from this file, so it is restored before each
        // case.
        fixtures::WriteFileBytes(tagged, Tagged(OldTag()));
        Editor.Clear();
        if (c.State != esNone) {
            ASSERT_TRUE(Editor.Show(path).Shown);
        }
        // Show leads to tagged or untagged by itself. The modified state comes from the front end
        // and has to be set by hand.
        if (c.State == esModified) Editor.SetEditState(esModified);
        ASSERT_EQ(Editor.EditState(), c.State);
        const Bytes before = fixtures::ReadFileBytes(path);
        bool acted = false;
        // Undo tells that it did nothing by an empty result, the other two by the status Skipped.
        // For those two the file's bytes are compared as well.
        if (c.Command == Undo) {
            acted = Editor.Undo().has_value();
        } else {
            const TWriteOutcome outcome =
                c.Command == Save ? Editor.Save(Editor.RecordRows()) : Editor.Remove();
            acted = outcome.Status != TWriteStatus::Skipped;
            if (!acted) {
                EXPECT_EQ(fixtures::ReadFileBytes(path), before);
            }
        }
        EXPECT_EQ(acted, c.Acts) << "state " << int(c.State) << ", command " << c.Command;
    }
}

// Undo goes back to the record, and the state after it depends on whether the file has a tag, not
// on a fixed value.
TEST_F(TagEditorTest, UndoShowsTheRecordWithTheStateOfItsTag) {
    TInfoRowTexts rows = ShowAndEdit(Write("a.mp3", Tagged(OldTag())), {{R::irArtist, "X"}});
    std::optional<TInfoRowTexts> undone = Editor.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(Row(*undone, R::irArtist), "Old artist");
    EXPECT_EQ(Editor.EditState(), esTagged);

    // A file without tag stays untagged, so Remove has nothing to do.
    rows = ShowAndEdit(Write("b.mp3", Audio()), {{R::irTitle, "Typed"}});
    undone = Editor.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(Row(*undone, R::irTitle), "");
    EXPECT_EQ(Editor.EditState(), esUntagged);
    EXPECT_EQ(Editor.Remove().Status, TWriteStatus::Skipped);
}

TEST_F(TagEditorTest, RemoveCutsTheTagOnce) {
    const std::string path = Write("a.mp3", Tagged(OldTag()));
    ASSERT_TRUE(Editor.Show(path).Shown);
    const TWriteOutcome outcome = Editor.Remove();
    ASSERT_EQ(outcome.Status, TWriteStatus::Written) << outcome.Reason;
    // The file must equal the bare audio byte for byte, so exactly the 128 bytes of the tag were
    // cut. A second removal that cut again would take audio, hence the check for Skipped at the
    // end.
    EXPECT_EQ(fixtures::ReadFileBytes(path), Audio());
    EXPECT_EQ(Editor.EditState(), esUntagged);
    EXPECT_EQ(Row(Editor.RecordRows(), R::irTitle), "");
    EXPECT_EQ(Editor.Remove().Status, TWriteStatus::Skipped);
}

// A failed write leaves the file as it was and the record as the file was
// read, with the edits kept for another try.
TEST_F(TagEditorTest, AFailedSaveLeavesTheRecordAsTheFileWasRead) {
    // The two faults strike at different points: one once the file is open and being written, the
    // other at opening it. The open case comes first, so it has run even where the other has to be
    // skipped.
    for (const bool whileOpen : {true, false}) {
        SCOPED_TRACE(whileOpen ? "write error on the open file" : "file cannot be opened");
        // The write error needs a file without a tag. Saving must then append 128 bytes and meets
        // the size limit, whereas an existing tag would be overwritten in place within the old
        // size.
        const std::string path =
            whileOpen ? Write("plain.mp3", Audio()) : Write("tagged.mp3", Tagged(OldTag()));
        const Bytes before = fixtures::ReadFileBytes(path);
        const TInfoRowTexts rows = ShowAndEdit(path, {{R::irTitle, "Not written"}});
        TWriteOutcome outcome;
        if (whileOpen) {
            // Appending the tag would take the file past its size limit.
            fixtures::FileSizeLimit limit(before.size());
            outcome = Editor.Save(rows);
        } else {
            fixtures::Unwritable readOnly(path);
            // The fixture tells whether it could really take the write access away. Where it could
            // not, the save would succeed and the test would prove nothing, so it is skipped.
            if (!readOnly.Active()) GTEST_SKIP() << readOnly.Reason();
            outcome = Editor.Save(rows);
        }
        const int error = whileOpen ? EFBIG : EACCES;
        EXPECT_EQ(outcome.Status, TWriteStatus::Failed);
        EXPECT_EQ(outcome.Path, path);
        EXPECT_EQ(outcome.Write.Kind,
                  whileOpen ? TOutcomeKind::WriteFailed : TOutcomeKind::OpenFailed);
        EXPECT_EQ(outcome.Write.Errno, error);
        EXPECT_EQ(outcome.WhileOpen, whileOpen);
        EXPECT_NE(outcome.Reason.find(ErrnoMessage(error)), std::string::npos) << outcome.Reason;
        EXPECT_EQ(fixtures::ReadFileBytes(path), before);
        EXPECT_EQ(Editor.EditState(), esModified);
        const std::string read = whileOpen ? "" : "Old title";
        // The record must show the title that is on disk, not the one typed: none for the plain
        // file, "Old title" for the tagged one.
        EXPECT_EQ(Editor.Analysis().Info.Title.Str(), read);
        EXPECT_EQ(Editor.Analysis().HasTag(), !whileOpen);

        // A second Save, with the fault gone, writes the edits.
        ASSERT_EQ(Editor.Save(rows).Status, TWriteStatus::Written);
        EXPECT_EQ(TDiskTag(path).Title(), "Not written");

        // Undo after a failure shows the file's own tag.
        ShowAndEdit(path, {{R::irTitle, "Again"}});
        // With a limit of 0 even a write within the file fails, which is needed here because the
        // file has a tag by now. The limit ends with the loop's pass, before the next file is
        // written.
        fixtures::FileSizeLimit none(0);
        EXPECT_EQ(Editor.Save(Editor.RecordRows()).Status, TWriteStatus::Failed);
        const std::optional<TInfoRowTexts> undone = Editor.Undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(Row(*undone, R::irTitle), "Not written");
        EXPECT_EQ(Editor.EditState(), esTagged);
    }
}

// The file is not modified when Remove is called, so the state after the failure must be tagged
// again, and not modified as after a failed save.
TEST_F(TagEditorTest, ARemovalThatFailsChangesNothing) {
    const std::string path = Write("a.mp3", Tagged(OldTag()));
    const Bytes before = fixtures::ReadFileBytes(path);
    ASSERT_TRUE(Editor.Show(path).Shown);
    TWriteOutcome outcome;
    {
        fixtures::Unwritable readOnly(path);
        if (!readOnly.Active()) GTEST_SKIP() << readOnly.Reason();
        outcome = Editor.Remove();
    }
    EXPECT_EQ(outcome.Status, TWriteStatus::Failed);
    EXPECT_EQ(outcome.Write.Errno, EACCES);
    // The error came from opening the file, before there was anything open to write to.
    EXPECT_FALSE(outcome.WhileOpen);
    EXPECT_EQ(fixtures::ReadFileBytes(path), before);
    EXPECT_EQ(Editor.EditState(), esTagged);
    EXPECT_EQ(Editor.Analysis().Info.Title.Str(), "Old title");
}

// A write the analysis refuses before changing a byte: another writer holds
// the lock, or another file stands at the path once the write opens it. The
// edits stay, the record is the file shown as it was read, and once the
// cause is gone a second try writes the file the user saw.
TEST_F(TagEditorTest, AWriteRefusedAtTheFileKeepsTheEdits) {
    // The file that the symbolic link will lead to in the replaced cases. Its bytes are compared
    // after each try, since a write that followed the link would land here.
    const std::string linked =
        Write("linked.mp3", Tagged(fixtures::TrackTag("Linked", "", "", "", "", 1, 0)));
    const Bytes linkedBefore = fixtures::ReadFileBytes(linked);
    const struct {
        const char* Name;
        bool Remove;
        bool Replace; // else a lock held
        TOutcomeKind Kind;
        const char* Mentions;
    } cases[] = {
        {"save, locked", false, false, TOutcomeKind::InUse, "in use"},
        {"remove, locked", true, false, TOutcomeKind::InUse, "in use"},
        {"save, replaced", false, true, TOutcomeKind::Replaced, "taken its place"},
        {"remove, replaced", true, true, TOutcomeKind::Replaced, "taken its place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write("a.mp3", Tagged(OldTag()));
        const std::string moved = Dir.Path("a.mp3.moved");
        const Bytes before = fixtures::ReadFileBytes(path);
        // A second opening of the file that holds the lock as another program would. It is used in
        // the locked cases only.
        TPosixFile holder;
        bool swapped = false;
        TEditorSettings settings;
        // Keeps the wait for the lock short, as these cases are meant to run into its end.
        settings.Writes.LockWait = std::chrono::milliseconds(20);
        // After the editor's own check of the file shown, as the write opens it.
        if (c.Replace)
            settings.Writes.BeforeOpen = [&] {
                // The hook runs before each opening, and the second try opens the file too. The
                // exchange makes the swap happen once, so that try finds the names as the first
                // left them.
                if (std::exchange(swapped, true)) return;
                ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
                ASSERT_EQ(::symlink(linked.c_str(), path.c_str()), 0);
            };
        TTagEditor editor(settings);
        const TInfoRowTexts rows = ShowAndEdit(editor, path, {{R::irTitle, "Edited"}});
        if (!c.Replace) {
            ASSERT_EQ(holder.Open(path, O_RDWR), 0);
            ASSERT_EQ(holder.TryLock(), 0);
        }
        const TWriteOutcome outcome = c.Remove ? editor.Remove() : editor.Save(rows);
        EXPECT_EQ(outcome.Status, TWriteStatus::Failed);
        EXPECT_FALSE(outcome.WhileOpen);
        EXPECT_EQ(outcome.Write.Kind, c.Kind);
        EXPECT_NE(outcome.Reason.find(c.Mentions), std::string::npos) << outcome.Reason;
        EXPECT_EQ(outcome.Path, path);
        // In the replaced cases the file shown now goes by its moved name, so that is where its
        // unchanged bytes must be.
        EXPECT_EQ(fixtures::ReadFileBytes(c.Replace ? moved : path), before);
        EXPECT_EQ(fixtures::ReadFileBytes(linked), linkedBefore);
        EXPECT_EQ(editor.EditState(), esModified);
        EXPECT_EQ(editor.Analysis().Info.Title.Str(), "Old title");

        // The cause gone, the same edits reach the file shown, under the
        // name it has now.
        holder.Close();
        const TWriteOutcome again = c.Remove ? editor.Remove() : editor.Save(rows);
        ASSERT_EQ(again.Status, TWriteStatus::Written) << again.Reason;
        const std::string now = c.Replace ? moved : path;
        EXPECT_EQ(again.Path, now);
        EXPECT_EQ(TDiskTag(now).Present(), !c.Remove);
        if (!c.Remove) {
            EXPECT_EQ(TDiskTag(now).Title(), "Edited");
        }
        EXPECT_EQ(fixtures::ReadFileBytes(linked), linkedBefore);
        // In the replaced cases this removes the link and not linked.mp3 behind it. Left in place,
        // the link would stand where the next case writes its a.mp3.
        std::remove(path.c_str());
        std::remove(moved.c_str());
    }
}

// A change that reached the file but did not end cleanly: the record is the
// file as read again and the state its tag's, whatever the rows held.
TEST_F(TagEditorTest, AnUncertainWriteLeavesTheRecordAsTheFileNowIs) {
    // The status is Uncertain and not Failed when bytes may have changed. The editor can then no
    // longer keep its old record and has to read the file again.
    const struct {
        const char* Name;
        bool Remove;
        bool TaggedBefore;
        TWriteStep FailingStep;
        std::uint64_t Room; // bytes the file may grow by; ~0 for no limit
        TOutcomeKind Kind;
        TEditState State;
        const char* Title;
        const char* Mentions;
    } cases[] = {
        {"save not confirmed", false, false, TWriteStep::Flush, ~0ull, TOutcomeKind::NotConfirmed,
         esTagged, "Edited", "not confirmed"},
        {"removal not confirmed", true, true, TWriteStep::Flush, ~0ull, TOutcomeKind::NotConfirmed,
         esUntagged, "", "not confirmed"},
        {"append stopped, not undone", false, false, TWriteStep::Undo, 50, TOutcomeKind::MayBeMixed,
         esUntagged, "", "mixed block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write("a.mp3", c.TaggedBefore ? Tagged(OldTag()) : Audio());
        TEditorSettings settings;
        // Makes one chosen step fail with an I/O error and lets the others through. The third case
        // adds the size limit: the append stops after 50 of its 128 bytes, and the fault then
        // keeps those 50 from being taken back.
        settings.Writes.Fault = [&](TWriteStep step) { return step == c.FailingStep ? EIO : 0; };
        TTagEditor editor(settings);
        const TInfoRowTexts rows = ShowAndEdit(editor, path, {{R::irTitle, "Edited"}});
        TWriteOutcome outcome;
        {
            // The limit exists only for the case that gives a number of bytes, and only around the
            // write itself.
            std::optional<fixtures::FileSizeLimit> limit;
            if (c.Room != ~0ull) limit.emplace(AudioBytes + c.Room);
            outcome = c.Remove ? editor.Remove() : editor.Save(rows);
        }
        EXPECT_EQ(outcome.Status, TWriteStatus::Uncertain);
        EXPECT_TRUE(outcome.WhileOpen);
        EXPECT_EQ(outcome.Write.Kind, c.Kind);
        EXPECT_NE(outcome.Reason.find(c.Mentions), std::string::npos) << outcome.Reason;
        // After the stopped append the file has 3,336 + 50 bytes and no whole tag at its end, so
        // it counts as untagged.
        EXPECT_EQ(editor.EditState(), c.State);
        EXPECT_EQ(editor.Analysis().Info.Title.Str(), c.Title);
        EXPECT_EQ(Row(editor.RecordRows(), R::irTitle), c.Title);
        // The edits are not kept after such a write. The state is that of the file, so there is
        // nothing to undo, in contrast to a write that failed cleanly.
        EXPECT_FALSE(editor.Undo());
    }
}

TEST_F(TagEditorTest, TheShownFileIsFollowedOrLetGo) {
    // A folder that the editor has not seen: a file moved here is out of reach and counts as gone,
    // although it still exists.
    fixtures::TempFolder elsewhere;
    const struct {
        const char* Name;
        // Changes the folder after a.mp3 (title "A") and b.mp3 (title "B")
        // were written and a.mp3 shown; returns where a.mp3's file is now.
        std::function<std::string(const std::string& a, const std::string& b)> Change;
        TShownFileChange Expected;
    } cases[] = {
        {"renamed in its folder",
         [&](const std::string& a, const std::string&) {
             const std::string to = Dir.Path("renamed.mp3");
             std::rename(a.c_str(), to.c_str());
             return to;
         },
         TShownFileChange::Followed},
        {"names swapped",
         [&](const std::string& a, const std::string& b) {
             // Swapping two names takes a third one. Afterwards both paths exist, but each leads
             // to the other file, so an editor that went by name would save into the wrong one.
             const std::string aside = Dir.Path("aside");
             std::rename(a.c_str(), aside.c_str());
             std::rename(b.c_str(), a.c_str());
             std::rename(aside.c_str(), b.c_str());
             return b;
         },
         TShownFileChange::Followed},
        {"deleted",
         [&](const std::string& a, const std::string&) {
             std::remove(a.c_str());
             return std::string();
         },
         TShownFileChange::Gone},
        {"moved to another folder",
         [&](const std::string& a, const std::string&) {
             std::rename(a.c_str(), elsewhere.Path("a.mp3").c_str());
             return std::string();
         },
         TShownFileChange::Gone},
        {"replaced under its name",
         [&](const std::string& a, const std::string&) {
             // Written under another name and then renamed over a.mp3, so that a different file
             // stands there. Writing to a.mp3 directly could keep the same file with new contents.
             const std::string fresh =
                 Dir.Write("fresh", Tagged(fixtures::TrackTag("Fresh", "", "", "", "", 1, 0)));
             std::rename(fresh.c_str(), a.c_str());
             return std::string();
         },
         TShownFileChange::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string a = Write("a.mp3", Tagged(fixtures::TrackTag("A", "", "", "", "", 1, 0)));
        const std::string b = Write("b.mp3", Tagged(fixtures::TrackTag("B", "", "", "", "", 1, 0)));
        const TInfoRowTexts rows = ShowAndEdit(a, {{R::irTitle, "Edited"}});
        const std::string now = c.Change(a, b);
        EXPECT_EQ(Editor.CheckShownFile(), c.Expected);
        if (c.Expected == TShownFileChange::Followed) {
            EXPECT_EQ(Editor.CurrentPath(), now);
            EXPECT_EQ(Editor.FileName(), now);
            // Following a rename keeps the edits, and the save below needs this state to write at
            // all.
            EXPECT_EQ(Editor.EditState(), esModified);
            // Save writes the file the user sees, under its new name.
            EXPECT_EQ(Editor.Save(rows).Status, TWriteStatus::Written);
            EXPECT_EQ(TDiskTag(now).Title(), "Edited");
        } else {
            EXPECT_EQ(Editor.EditState(), esNone);
            // Once the file is let go there is nothing to save to. Skipped shows that no write was
            // tried, not even at the old path, where another file may stand now.
            EXPECT_EQ(Editor.Save(rows).Status, TWriteStatus::Skipped);
        }
        // Nothing else was written.
        for (const std::string& other : {a, b})
            if (other != now && ::access(other.c_str(), F_OK) == 0) {
                // Looks at each remaining file other than the one shown; "Edited" in its title
                // would mean that the save went to the wrong file.
                EXPECT_NE(TDiskTag(other).Title(), "Edited") << other;
            }
        std::remove(a.c_str());
        std::remove(b.c_str());
        std::remove(Dir.Path("renamed.mp3").c_str());
    }
}

// A front end watches what the core names and asks it what a change of the
// folder means: only a change of the file's own entry is looked into, and
// after a followed rename the watch names the entry the file has now.
TEST_F(TagEditorTest, TheWatchNamesTheShownFileAndOnlyItsEntryCounts) {
    const std::string a = Write("a.mp3", Tagged(OldTag()));
    Write("other.mp3", Audio());
    // Without a shown file the watch is the default value, which a front end can compare with to
    // stop watching. The same holds at the end, after the file is gone.
    EXPECT_EQ(Editor.ShownFileWatch(), TShownFileWatch{});
    ASSERT_TRUE(Editor.Show(a).Shown);
    EXPECT_EQ(Editor.ShownFileWatch(), (TShownFileWatch{Dir.Path(), "a.mp3"}));

    const std::string renamed = Dir.Path("renamed.mp3");
    ASSERT_EQ(std::rename(a.c_str(), renamed.c_str()), 0);
    // Another entry of the folder changed: nothing is looked into.
    EXPECT_EQ(Editor.ShownEntriesChanged({"other.mp3"}), TShownFileChange::Same);
    // The file has been renamed already, yet the name is still the old one. The editor goes by the
    // entries it is told of and does not look for itself here.
    EXPECT_EQ(Editor.FileName(), a);
    // The list names the old entry, a.mp3, and that makes the editor look. It then finds the file
    // under its new name.
    EXPECT_EQ(Editor.ShownEntriesChanged({"renamed.mp3", "a.mp3"}), TShownFileChange::Followed);
    EXPECT_EQ(Editor.FileName(), renamed);
    EXPECT_EQ(Editor.ShownFileWatch(), (TShownFileWatch{Dir.Path(), "renamed.mp3"}));

    // Gone: the old name no longer counts, the new one does.
    ASSERT_EQ(std::remove(renamed.c_str()), 0);
    EXPECT_EQ(Editor.ShownEntriesChanged({"a.mp3", "other.mp3"}), TShownFileChange::Same);
    EXPECT_EQ(Editor.ShownEntriesChanged({"renamed.mp3"}), TShownFileChange::Gone);
    EXPECT_EQ(Editor.EditState(), esNone);
    EXPECT_EQ(Editor.ShownFileWatch(), TShownFileWatch{});
    EXPECT_FALSE(Editor.ShownRows());
    // With no file shown, even the last name it had means nothing any more, and the answer is Same
    // and not Gone a second time.
    EXPECT_EQ(Editor.ShownEntriesChanged({"renamed.mp3"}), TShownFileChange::Same);
}

// The rows a front end shows are the core's: those Show returned, the file
// as a write read it back, the file as read after a write that failed, and
// none once no file is shown; the edits in the front end's rows are its own.
TEST_F(TagEditorTest, TheShownRowsFollowShowWritesAndUndo) {
    const std::string path = Write("a.mp3", Tagged(OldTag()));
    EXPECT_FALSE(Editor.ShownRows());
    const TShowOutcome shown = Editor.Show(path);
    ASSERT_TRUE(shown.Shown);
    ASSERT_TRUE(Editor.ShownRows());
    EXPECT_EQ(*Editor.ShownRows(), shown.Rows);

    TInfoRowTexts rows = shown.Rows;
    rows[static_cast<std::size_t>(R::irTitle)] = "Written";
    Editor.SetEditState(esModified);
    ASSERT_EQ(Editor.Save(rows).Status, TWriteStatus::Written);
    EXPECT_EQ(Row(*Editor.ShownRows(), R::irTitle), "Written");
    // The size and the other facts are those of the file read back.
    EXPECT_EQ(*Editor.ShownRows(), Editor.RecordRows());

    rows[static_cast<std::size_t>(R::irTitle)] = "Not written";
    Editor.SetEditState(esModified);
    {
        // No write reaches a file past the size limit.
        fixtures::FileSizeLimit none(0);
        ASSERT_EQ(Editor.Save(rows).Status, TWriteStatus::Failed);
    }
    // The save failed, so the shown rows go back to the last title that reached the disk, although
    // the front end's own rows still hold the new one.
    EXPECT_EQ(Row(*Editor.ShownRows(), R::irTitle), "Written");
    const std::optional<TInfoRowTexts> undone = Editor.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(*Editor.ShownRows(), *undone);

    Editor.Clear();
    EXPECT_FALSE(Editor.ShownRows());
}

// No CheckShownFile comes before the save here, so Save has to find out by itself.
TEST_F(TagEditorTest, SaveFindsTheShownFileGoneWithoutBeingAsked) {
    const std::string path = Write("a.mp3", Tagged(OldTag()));
    const TInfoRowTexts rows = ShowAndEdit(path, {{R::irTitle, "Edited"}});
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // A folder now stands at the old path, so asking whether the path exists would not be enough:
    // the editor must see that this is not the file it showed.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    const TWriteOutcome outcome = Editor.Save(rows);
    EXPECT_EQ(outcome.Status, TWriteStatus::Gone);
    EXPECT_EQ(outcome.Path, path);
    EXPECT_EQ(outcome.Reason, GoneReason());
    EXPECT_EQ(Editor.EditState(), esNone);
    EXPECT_FALSE(Editor.Revert());
}

TEST_F(TagEditorTest, NothingStartsWhileAFileIsRead) {
    // A file whose frames start behind 1,500 bytes of filler: the search
    // lets events through several times before it finds them.
    const std::string slow =
        Write("slow.mp3", fixtures::Concat({fixtures::Filler(1500), Tagged(OldTag())}));
    const std::string other = Write("other.mp3", Tagged(OldTag()));
    // The hook needs the editor, and the editor is built from the settings that hold the hook. The
    // pointer breaks this circle and is set before the first Show can call it.
    TTagEditor* editor = nullptr;
    int pumped = 0;
    std::vector<std::string> ranWhileBusy;
    TEditorSettings settings;
    settings.Pump = [&] {
        // Only the first call tries the commands. The later ones just count, so each command is
        // tried once per count.
        if (pumped++ != 0) return;
        EXPECT_TRUE(editor->Busy());
        if (editor->Show(other).Shown) ranWhileBusy.push_back("show");
        if (editor->Save(editor->RecordRows()).Status != TWriteStatus::Skipped)
            ranWhileBusy.push_back("save");
        if (editor->Remove().Status != TWriteStatus::Skipped) ranWhileBusy.push_back("remove");
        if (editor->Undo()) ranWhileBusy.push_back("undo");
        if (editor->Revert()) ranWhileBusy.push_back("revert");
    };
    TTagEditor subject(settings);
    editor = &subject;
    subject.Show(other);
    // In this state Save, Remove and Undo would all act if the editor were idle, so their doing
    // nothing can only come from its being busy.
    subject.SetEditState(esModified);
    // The first Show may have called the hook already. Counting from 0 again makes the commands
    // run during the read of the slow file.
    pumped = 0;
    const TShowOutcome outcome = subject.Show(slow);
    EXPECT_GT(pumped, 0);
    // The message is built only if the check fails, and then the list has a first element to name.
    EXPECT_TRUE(ranWhileBusy.empty()) << ranWhileBusy.front();
    EXPECT_TRUE(outcome.Shown) << outcome.Reason;
    // The inner Show asked for the other file while this one was being read, and must not have
    // changed which file ends up shown.
    EXPECT_EQ(subject.CurrentPath(), slow);
    EXPECT_FALSE(subject.Busy());
}

TEST_F(TagEditorTest, TheStateListenerHearsEveryChangeOnce) {
    int changes = 0;
    // The listener gets no value and is called when the state really changes; setting the same
    // state again stays silent.
    Editor.OnEditStateChanged([&] { ++changes; });
    const std::string path = Write("a.mp3", Tagged(OldTag()));
    Editor.Show(path); // none -> tagged
    EXPECT_EQ(changes, 1);
    Editor.Show(path); // tagged again
    EXPECT_EQ(changes, 1);
    Editor.SetEditState(esModified);
    Editor.SetEditState(esModified);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Editor.ShowsModified(1));
    EXPECT_FALSE(Editor.ShowsModified(0));
    Editor.Undo();  // -> tagged
    Editor.Clear(); // -> none
    // The four calls are for tagged, modified, tagged again after Undo, and none after Clear.
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(Editor.ShowsModified(1));
}

} // namespace
