// The ID3v2 tag of the file the editor shows: read through the descriptor
// the editor analysed the file with, compared with the ID3v1 rows, copied
// into them; a read for a file no longer shown is dropped.

#include "editor/tagpair/ShownId3v2.h"

#include "AudioFixtures.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"
#include "editor/tag/TagEditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixtures::Bytes;
using F = TTagField;
using R = TInfoRowId;

// The text is 32 bytes long, two more than an ID3v1 title field has. Its first 30 bytes end in
// "the C", so a missing "at" is what tells a cut title from the whole one in the checks below.
const std::string Chase = "The Chase Is Better Than the Cat";

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8);
}

// An ID3v1 tag as a tagger of 30 bytes left it, and the ID3v2 tag whole.
std::string BothTags(const fixtures::TempFolder& folder, const std::string& name) {
    // The ID3v1 texts are raw bytes of the code page, so the ö is the single byte F6 here and
    // UTF-8 in the ID3v2 artist below; the two must still compare as the same. Genre 9 against the
    // ID3v2 tag's Rock gives this pair its one field that truly differs.
    const Bytes v1 = fixtures::TagBlock(fixtures::TrackTag(
        Chase.substr(0, 30), "Mot\xF6rhead", "Another Perfect Day", "1983", "", 11, 9));
    return fixtures::TaggedByTagLib(folder, name, fixtures::Concat({Audio(), v1}),
                                    TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) {
                                        tag.setTitle(fixtures::TagLibText(Chase));
                                        tag.setArtist(fixtures::TagLibText("Motörhead"));
                                        tag.setAlbum(fixtures::TagLibText("Another Perfect Day"));
                                        tag.setYear(1983);
                                        // The ID3v2 text carries the number of tracks as well.
                                        // Compared with the ID3v1 track 11, only the part before
                                        // the slash may count.
                                        fixtures::SetTextFrame(tag, "TRCK", "11/13");
                                        tag.setGenre("Rock");
                                        fixtures::AddPictureFrame(tag, 100000);
                                    });
}

// The editor's rows hold file facts beside the tag's texts. TagFieldDefs pairs each tag field with
// its row, so this picks out just the fields that Compare takes.
TTagTexts TagRows(const TInfoRowTexts& rows) {
    TTagTexts texts;
    for (const TTagFieldDef& def : TagFieldDefs)
        At(texts, def.Field) = rows[static_cast<std::size_t>(def.Row)];
    return texts;
}

// How many of this process's descriptors are open on `path`.
int OpenDescriptorsOn(const std::string& path) {
    // Files are told apart by device and inode, not by name, so a descriptor is counted even if it
    // was opened under another name. A path that cannot be looked up gives -1, which no test can
    // mistake for a count of 0.
    struct stat wanted {};
    if (::stat(path.c_str(), &wanted) != 0) return -1;
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    while (const dirent* entry = ::readdir(fds)) {
        struct stat st {};
        const std::string fd = std::string("/proc/self/fd/") + entry->d_name;
        // The first test skips the folder's own "." and ".." entries. stat follows each link in
        // /proc/self/fd to the open file itself, and the descriptor that opendir holds leads to
        // the /proc folder, so it is not counted.
        if (entry->d_name[0] != '.' && ::stat(fd.c_str(), &st) == 0 && st.st_dev == wanted.st_dev &&
            st.st_ino == wanted.st_ino)
            ++count;
    }
    ::closedir(fds);
    return count;
}

// Follows one file through the whole chain: the editor opens and analyses it, hands over its
// descriptor, TShownId3v2 makes a request of it, and the result is taken back and compared with
// the editor's rows.
TEST(ShownId3v2, TheTagOfTheFileShownIsReadThroughTheEditorsOpening) {
    fixtures::TempFolder folder;
    const std::string path = BothTags(folder, "a.mp3");
    const std::string other = folder.Write("b.mp3", Audio());
    TTagEditor editor{TEditorSettings{}};
    ASSERT_TRUE(editor.Show(path).Shown);
    std::optional<TShownOpening> opening = editor.TakeShownOpening();
    ASSERT_TRUE(opening);
    EXPECT_FALSE(editor.TakeShownOpening()) << "handed over once";

    TShownId3v2 shown;
    const TId3v2Request request = shown.Begin(std::move(opening->File), opening->Stat);
    EXPECT_EQ(shown.State(), TShownId3v2::TState::Reading);
    // Another file takes the name before the read: the read is of the file
    // shown, which the editor analysed.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    // By now the path names b.mp3's file, which has audio and no tag. A read by path would find no
    // title, so the title and version below can only come from the descriptor handed over.
    ASSERT_TRUE(shown.Take(request.Ticket, RunId3v2Request(request)));
    EXPECT_EQ(shown.State(), TShownId3v2::TState::Read);
    EXPECT_EQ(shown.Tag().Title, Chase);
    EXPECT_EQ(shown.Tag().Version, 4);

    const TTagComparison comparison =
        shown.Compare(TagRows(*editor.ShownRows()), editor.Encoding());
    ASSERT_TRUE(comparison.Compared);
    // The row holds the first 30 of the title's 32 bytes, which is all the field can keep, so this
    // is a cut and no disagreement. Disagree is true here because of the genre alone.
    EXPECT_EQ(At(comparison.Fields, F::Title).Agreement, TFieldAgreement::Cut);
    EXPECT_EQ(At(comparison.Fields, F::Artist).Agreement, TFieldAgreement::Same);
    EXPECT_EQ(At(comparison.Fields, F::Track).Agreement, TFieldAgreement::Same);
    EXPECT_EQ(At(comparison.Fields, F::Genre).Agreement, TFieldAgreement::Differs);
    EXPECT_TRUE(comparison.Disagree());
}

// Counts the process's open descriptors at each stage, since a leaked one would show in no other
// result.
TEST(ShownId3v2, TheEditorKeepsNoDescriptorOfTheFileItShows) {
    fixtures::TempFolder folder;
    const std::string path = BothTags(folder, "a.mp3");
    TTagEditor editor{TEditorSettings{}};
    ASSERT_TRUE(editor.Show(path).Shown);
    EXPECT_EQ(OpenDescriptorsOn(path), 1) << "the opening waits to be taken";
    {
        // The inner scope ends the life of the opening, and with it the last hold on the
        // descriptor. Without the braces the count after it would still be 1.
        const std::optional<TShownOpening> opening = editor.TakeShownOpening();
        ASSERT_TRUE(opening);
    }
    EXPECT_EQ(OpenDescriptorsOn(path), 0);
    // Nor after a show it is never taken from: the next one lets it go.
    ASSERT_TRUE(editor.Show(path).Shown);
    editor.Clear();
    EXPECT_EQ(OpenDescriptorsOn(path), 0);
    EXPECT_FALSE(editor.TakeShownOpening());
    // A file that is not shown leaves no opening either.
    const std::string noise = folder.Write("noise.mp3", fixtures::Filler(4000));
    EXPECT_FALSE(editor.Show(noise).Shown);
    EXPECT_FALSE(editor.TakeShownOpening());
    EXPECT_EQ(OpenDescriptorsOn(noise), 0);
}

// Each Begin gives out a new ticket and makes the one before it stale. Take accepts a result only
// with the ticket that is current, and only once, so a slow read cannot put its tag beside another
// file.
TEST(ShownId3v2, AReadForAFileNoLongerShownIsDropped) {
    fixtures::TempFolder folder;
    const std::string first = BothTags(folder, "a.mp3");
    TPosixFile file;
    ASSERT_EQ(file.Open(first, O_RDONLY), 0);
    struct stat st {};
    ASSERT_EQ(file.Stat(st), 0);
    // The file lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // file is declared before the requests that share it and therefore outlives them.
    const auto shared = std::shared_ptr<const TPosixFile>(&file, [](const TPosixFile*) {});

    TShownId3v2 shown;
    const TId3v2Request old = shown.Begin(shared, st);
    const TId3v2Request now = shown.Begin(shared, st);
    // Both requests read the same file, so their results are equal; the ticket alone decides. The
    // refused one must also leave the state at Reading, because the newer read is still awaited.
    EXPECT_FALSE(shown.Take(old.Ticket, RunId3v2Request(old)));
    EXPECT_EQ(shown.State(), TShownId3v2::TState::Reading);
    EXPECT_TRUE(shown.Take(now.Ticket, RunId3v2Request(now)));
    EXPECT_FALSE(shown.Take(now.Ticket, RunId3v2Request(now))) << "taken once";

    // Clear makes a ticket stale just as a second Begin does, though no new request follows it.
    const TId3v2Request cleared = shown.Begin(shared, st);
    shown.Clear();
    EXPECT_FALSE(shown.Take(cleared.Ticket, RunId3v2Request(cleared)));
    EXPECT_EQ(shown.State(), TShownId3v2::TState::None);
    EXPECT_FALSE(shown.CanCopy());
    EXPECT_FALSE(shown.Compare(TTagTexts{}, TTagEncoding{}).Compared);
}

// The tag is built by hand and passed to Take directly, so no file is read: the request is needed
// for its ticket alone, and a null file will do.
TEST(ShownId3v2, CopiesTheTagIntoTheRowsByTheFillRules) {
    TId3v2Tag tag;
    tag.HasTag = true;
    tag.Version = 3;
    // The blanks around the title are dropped in the copy, but its 32 bytes are kept whole: the
    // row may hold more than the ID3v1 field does.
    tag.Title = "  " + Chase + " ";
    tag.Year = 1983;
    tag.Track = "07/13";
    tag.Genres = {"(17)"};
    TShownId3v2 shown;
    const TId3v2Request request = shown.Begin(nullptr, {});
    ASSERT_TRUE(shown.Take(request.Ticket, tag));
    ASSERT_TRUE(shown.CanCopy());

    TTagTexts rows;
    At(rows, F::Title) = "Old";
    At(rows, F::Artist) = "Kept artist";
    At(rows, F::Genre) = "Jazz";
    const TCopyToId3v1 copy = *shown.CopyToRows(rows, TTagEncoding{});
    EXPECT_EQ(At(copy.Rows, F::Title), Chase);
    EXPECT_EQ(At(copy.Rows, F::Artist), "Kept artist"); // the tag has no artist
    EXPECT_EQ(At(copy.Rows, F::Year), "1983");
    EXPECT_EQ(At(copy.Rows, F::Track), "7");
    EXPECT_EQ(At(copy.Rows, F::Genre), "Rock");
    EXPECT_EQ(At(copy.Rows, F::Comment), "");
    // Changed is compared as a list, so its order counts as well: title, year, genre, track. The
    // artist and comment are absent because the tag has neither.
    EXPECT_EQ(copy.Changed, (std::vector<F>{F::Title, F::Year, F::Genre, F::Track}));
    EXPECT_TRUE(copy.Left.empty());
}

// Calls the copy function itself with a code page and an ASCII rule of the test's own, so that
// each field meets one reason for being left alone.
TEST(ShownId3v2, ACopyLeavesWhatTheID3v1TagCannotTakeOrHoldsAlready) {
    TId3v2Fields fields;
    fields.HasTag = true;
    At(fields.Fields, F::Title) = Chase;
    At(fields.Fields, F::Artist) = "Жанна";
    At(fields.Fields, F::Album) = "Жанна";
    At(fields.Fields, F::Genre) = "Synthwave";
    At(fields.Fields, F::Track) = "A1";
    TTagTexts rows;
    At(rows, F::Title) = Chase.substr(0, 30);
    At(rows, F::Artist) = "Zhanna";
    At(rows, F::Genre) = "Rock";
    At(rows, F::Track) = "3";
    // Knows one transliteration and returns other texts unchanged. It lets the artist row "Zhanna"
    // be recognised as the ASCII form of the tag's text, while the empty album row, with the same
    // text in the tag, has nothing to match and is reported.
    const auto ascii = [](std::string_view text) {
        return text == "Жанна" ? std::string("Zhanna") : std::string(text);
    };
    const TCopyToId3v1 copy = CopyId3v2ToRows(rows, fields, TTagEncoding("ISO-8859-1"), ascii);
    // What the rows hold already of the tag's texts stays: the first 30
    // bytes, the ASCII form.
    EXPECT_EQ(At(copy.Rows, F::Title), Chase.substr(0, 30));
    EXPECT_EQ(At(copy.Rows, F::Artist), "Zhanna");
    // What the ID3v1 tag cannot hold is not copied, and said why.
    EXPECT_EQ(At(copy.Rows, F::Album), "");
    EXPECT_EQ(At(copy.Rows, F::Genre), "Rock");
    EXPECT_EQ(At(copy.Rows, F::Track), "3");
    EXPECT_TRUE(copy.Changed.empty());
    // Stops the test on a wrong count, as the lines below index the list. Title and artist are not
    // in it: their rows hold the tag's texts in the form ID3v1 allows, so nothing was left out.
    ASSERT_EQ(copy.Left.size(), 3u);
    EXPECT_EQ(copy.Left[0].Field, F::Album);
    EXPECT_EQ(copy.Left[0].Reason,
              "the code page ISO-8859-1 cannot hold the character 'Ж' (U+0416)");
    EXPECT_EQ(copy.Left[1].Field, F::Genre);
    EXPECT_EQ(copy.Left[1].Text, "Synthwave");
    EXPECT_EQ(copy.Left[1].Reason, "the ID3v1 genre table has no genre of that name");
    EXPECT_EQ(copy.Left[2].Field, F::Track);
    EXPECT_EQ(copy.Left[2].Reason, "the ID3v1 tag holds a track number from 1 to 255, but not 32");
}

} // namespace
