/*
 * Checks that saving or removing a tag through TMPEGAudio touches nothing but the 128-byte block
 * at the end of a file, and that the object's record agrees with the disk afterwards. Byte
 * builders make audio and tag blocks, which are joined into whole files to compare against. Each
 * test names a file, edits the fields and then writes. Tests that drop privileges or limit file
 * size do so in a child process, whose function returns an empty string for success and the reason
 * for a failure otherwise.
 */
#include "AudioFixtures.h"
#include "ChildProcess.h"
#include "TagEdits.h"
#include "TempFolder.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagBlock.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>

namespace {

using fixtures::Bytes;
using fixtures::Concat;

// Cases build their before and after contents with separate calls, so they rely on equal bytes
// from every call.
Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 50);
}

// Title and comment differ from the new tag's, so a block that was not replaced shows up in the
// byte comparison.
Bytes OldTag() {
    fixtures::TagSpec tag;
    tag.Title = "Old title";
    tag.Comment = "old comment";
    tag.Genre = 1;
    return fixtures::TagBlock(tag);
}

// The tag Edit() gives the object, and so the block SaveTag writes.
fixtures::TagSpec NewShape() {
    return fixtures::TrackTag("New title", "New artist", "", "2024", "new comment", 9, 17);
}

// Built from the same shape that Edit applies, so the expected block and the edits cannot drift
// apart.
Bytes NewTag() {
    return fixtures::TagBlock(NewShape());
}

// Call it after SetFileName: the analysis started there fills the same record and would replace
// earlier edits.
void Edit(TMPEGAudio& audio) {
    fixtures::EditFields(audio, NewShape());
}

enum class Operation { Save, Delete };

struct WriteCase {
    const char* Name;
    Operation Op;
    Bytes Before;
    Bytes After;
    bool TaggedAfter; // the tag is read only from a file with a frame pair
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.Name;
}

class TagWriting : public testing::TestWithParam<WriteCase> {};

// Both operations return 0 on success, even when a removal finds nothing to remove. The record is
// checked too: saving on ten bytes of 'x' must leave FileLength at 10 + 128 = 138 although no
// frames were found.
TEST_P(TagWriting, ChangesOnlyTheEndOfTheFile) {
    const WriteCase& c = GetParam();
    fixtures::TempFolder folder;
    TMPEGAudio audio;
    audio.SetFileName(folder.Write("x.mp3", c.Before));
    Edit(audio);
    const std::int32_t result = c.Op == Operation::Save ? audio.SaveTag() : audio.DeleteTag();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fixtures::ReadFileBytes(folder.Path("x.mp3")), c.After);
    EXPECT_EQ(audio.HasTag(), c.TaggedAfter);
    EXPECT_EQ(audio.Info.FileLength, static_cast<std::int64_t>(c.After.size()));
}

// Without audio frames a trailing block does not count as a tag, so a save on a tag-only file
// appends (256 bytes in all) and a removal leaves it alone. With two blocks just the last one
// goes, and the earlier one then ends the file and is read as its tag. The case name becomes part
// of the test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, TagWriting,
    testing::Values(
        WriteCase{"SaveReplacesATag", Operation::Save, Concat({Audio(), OldTag()}),
                  Concat({Audio(), NewTag()}), true},
        WriteCase{"SaveAppendsToAnUntaggedFile", Operation::Save, Audio(),
                  Concat({Audio(), NewTag()}), true},
        WriteCase{"SaveOnATagOnlyFileAppends", Operation::Save, OldTag(),
                  Concat({OldTag(), NewTag()}), false},
        WriteCase{"SaveReplacesTheLastOfTwoTags", Operation::Save,
                  Concat({Audio(), OldTag(), OldTag()}), Concat({Audio(), OldTag(), NewTag()}),
                  true},
        WriteCase{"SaveOnAnyFile", Operation::Save, Bytes(10, 'x'),
                  Concat({Bytes(10, 'x'), NewTag()}), false},
        WriteCase{"DeleteRemovesATag", Operation::Delete, Concat({Audio(), OldTag()}), Audio(),
                  false},
        WriteCase{"DeleteWithoutTagChangesNothing", Operation::Delete, Audio(), Audio(), false},
        WriteCase{"DeleteKeepsATagOnlyFile", Operation::Delete, OldTag(), OldTag(), false},
        WriteCase{"DeleteRemovesOnlyTheLastOfTwoTags", Operation::Delete,
                  Concat({Audio(), OldTag(), OldTag()}), Concat({Audio(), OldTag()}), true}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.Name; });

TEST(SaveTag, TheRecordShowsWhatTheFileNowHolds) {
    fixtures::TempFolder folder;
    TMPEGAudio audio;
    audio.SetFileName(folder.Write("x.mp3", Audio()));
    const std::string comment30 = "a comment of thirty characters";
    audio.SetComment(comment30);
    audio.SetGenre(255);
    // Track 0 means no track. A real track number would take the last two bytes of the comment
    // field, and the 30-character text would lose its end.
    audio.SetTrack(0);
    ASSERT_EQ(audio.SaveTag(), 0);
    EXPECT_TRUE(audio.IsValid());
    EXPECT_TRUE(audio.HasTag());
    EXPECT_EQ(audio.Info.Comment, comment30); // all 30 characters without a track
    EXPECT_EQ(audio.Info.Track, 0);
    EXPECT_EQ(audio.GetGenreText(), "");
    const Bytes bytes = fixtures::ReadFileBytes(folder.Path("x.mp3"));
    // The genre is the last byte of the block, and the byte before it is the comment's thirtieth
    // character, the final "s" of "characters".
    EXPECT_EQ(bytes[bytes.size() - 1], 255);
    EXPECT_EQ(bytes[bytes.size() - 2], 's');
}

TEST(TagWriting, AMissingFileOrAFifoIsLeftAlone) {
    fixtures::TempFolder folder;
    const std::string fifo = folder.Path("pipe.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Covers a path with nothing there, a pipe, and the folder itself. Opening a pipe for writing
    // can block until a reader comes, so a save that did not check the file type first could hang
    // here.
    for (const std::string& path : {folder.Path("missing.mp3"), fifo, folder.Path()}) {
        TMPEGAudio audio;
        // With loading off, the edited title can survive to the last check only if neither failed
        // call analyses the path.
        audio.AutoLoad = false;
        audio.SetFileName(path);
        audio.SetTitle("Edited");
        EXPECT_EQ(audio.SaveTag(), -1) << path;
        EXPECT_EQ(audio.DeleteTag(), -1) << path;
        EXPECT_EQ(audio.Info.Title, "Edited"); // no analysis ran
    }
}

// Root writes any file, so the refusal is checked as "nobody".
TEST(TagWriting, AReadOnlyFileIsUntouched) {
    // Others need search permission on the folder, or the unprivileged child could not reach the
    // file at all.
    fixtures::TempFolder folder(0755);
    const Bytes before = Concat({Audio(), OldTag()});
    const std::string path = folder.Write("x.mp3", before);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Equal bytes alone would not reveal a rewrite with the same contents, so the modification
    // time is compared as well, down to nanoseconds.
    const timespec mtime = st.st_mtim;

    const fixtures::ChildOutcome outcome = fixtures::RunUnprivileged([&]() -> std::string {
        TMPEGAudio audio;
        audio.SetFileName(path);
        if (!audio.IsValid()) return "the file was not analysed";
        Edit(audio);
        if (const int r = audio.SaveTag(); r != EACCES) return "SaveTag gave " + std::to_string(r);
        // After a refused save the record shows the file's own tag again, not the edits.
        if (audio.Info.Title != "Old title") return "the record keeps the edits";
        if (const int r = audio.DeleteTag(); r != EACCES)
            return "DeleteTag gave " + std::to_string(r);
        if (!audio.HasTag()) return "the record lost the file's tag";
        return {};
    });
    // Not every machine lets the test change user, so this skips instead of failing.
    if (!outcome.Ran) GTEST_SKIP() << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(fixtures::ReadFileBytes(path), before);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, mtime.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, mtime.tv_nsec);
}

// A file-size limit makes the append fail part-way (as a full disk would):
// the error comes out with its errno, and the file is as it was.
TEST(TagWriting, AFailedAppendLeavesTheFileAsItWas) {
    fixtures::TempFolder folder;
    const Bytes before = Audio();
    const std::string path = folder.Write("x.mp3", before);
    const fixtures::ChildOutcome outcome = fixtures::RunInChild([&]() -> std::string {
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for 50 of the block's 128 bytes: the append starts, stops inside the block and has
        // to be taken back. The limit holds for the whole process, hence the child.
        const rlimit limit{before.size() + 50, before.size() + 50};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        TMPEGAudio audio;
        audio.SetFileName(path);
        Edit(audio);
        try {
            audio.SaveTag();
        } catch (const std::system_error& e) {
            if (e.code().value() != EFBIG) return std::string("wrong error: ") + e.what();
            if (std::string(e.what()).find(path) == std::string::npos)
                return std::string("the message names no file: ") + e.what();
            if (audio.Info.Title != "New title") return "the analysis ran after the failure";
            return {};
        }
        return "SaveTag did not throw";
    });
    ASSERT_TRUE(outcome.Ran) << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(fixtures::ReadFileBytes(path), before);
}

} // namespace
