#include "editor/id3v2/Id3v2Read.h"

#include "Id3v2Fixtures.h"
#include "TempFolder.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fixtures;

Bytes Audio() {
    return ConstantRateAudio(FrameSpec{}, 4);
}

Bytes Text(int major, const std::string& id, unsigned char encoding, const std::string& text,
           unsigned char format = 0) {
    return Id3v2Frame(major, id, TextBody(encoding, text), format);
}

// The fields read, as one line.
std::string Line(const TId3v2Tag& tag) {
    std::string genres;
    for (const std::string& genre : tag.Genres)
        genres += (genres.empty() ? "" : ",") + genre;
    return "v2." + std::to_string(tag.Version) + "|" + tag.Title + "|" + tag.Artist + "|" +
           tag.Album + "|" + std::to_string(tag.Year) + "|" + tag.Track + "|" + genres + "|" +
           tag.Comment;
}

TEST(Id3v2Read, ReadsTheFieldsWholeInEveryLayout) {
    const std::string comment = "eng" + std::string(1, '\0') + "a note";
    const std::string longTitle(300, 'L');
    struct Case {
        const char* name;
        Bytes tag;
        std::string line;
    };
    const Case cases[] = {
        {"v2.2",
         Id3v2TagOf(2, Concat({Text(2, "TT2", 0, "Title"), Text(2, "TP1", 0, "Artist"),
                               Text(2, "TAL", 0, "Album"), Text(2, "TYE", 0, "1987"),
                               Text(2, "TRK", 0, "5/9"), Text(2, "TCO", 0, "(8)Jazz"),
                               Text(2, "COM", 0, comment)})),
         "v2.2|Title|Artist|Album|1987|5/9|Jazz|a note"},
        {"v2.3 in UTF-16, cut by nothing",
         Id3v2TagOf(3, Concat({Text(3, "TIT2", 1, Utf16("Caf\xE9 " + longTitle)),
                               Text(3, "TYER", 0, "2001"), Text(3, "TCON", 0, "(17)")})),
         "v2.3|Café " + longTitle + "|||2001||17|"},
        {"v2.4 in UTF-8 with two genres",
         Id3v2TagOf(4, Concat({Text(4, "TIT2", 3, "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0"),
                               Text(4, "TDRC", 0, "2004-05-06"),
                               Text(4, "TCON", 3, std::string("Rock\0Jazz", 9))})),
         "v2.4|Жанна|||2004||Rock,Jazz|"},
        {"v2.3 compressed title",
         Id3v2TagOf(3,
                    Id3v2Frame(3, "TIT2", CompressedBody(3, TextBody(0, "Packed")), V23Compressed)),
         "v2.3|Packed|||0|||"},
        {"v2.4 compressed title",
         Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, TextBody(0, "Packed")),
                                  V24Compressed | V24LengthGiven)),
         "v2.4|Packed|||0|||"},
        {"v2.3 unsynchronised",
         Id3v2TagOf(3, Unsynchronise(Text(3, "TIT2", 1, Utf16("\xFF\xFF"))), TagUnsynchronised),
         "v2.3|ÿÿ|||0|||"},
        {"v2.4 frame unsynchronised",
         Id3v2TagOf(4, Concat({Id3v2Frame(4, "TIT2", Unsynchronise(TextBody(1, Utf16("\xFF"))),
                                          V24Unsynchronised),
                               Text(4, "TPE1", 0, "Next")})),
         "v2.4|ÿ|Next||0|||"},
        // TagLib 1.13 skips the extended header and also ends its walk that
        // many bytes early: the padding keeps the frame within its reach.
        {"v2.4 extended header",
         Id3v2TagOf(4, Concat({SyncSafe(6), {1, 0}, Text(4, "TIT2", 0, "After")}),
                    TagExtendedHeader, 64),
         "v2.4|After|||0|||"},
        {"v2.4 with a footer", Id3v2TagOf(4, Text(4, "TIT2", 0, "Footed"), TagFooter),
         "v2.4|Footed|||0|||"},
    };
    for (const Case& c : cases) {
        const Bytes file = Concat({c.tag, Audio()});
        const TId3v2Tag tag = ReadId3v2TagFromBytes(file.data(), file.size());
        EXPECT_TRUE(tag.HasTag) << c.name;
        EXPECT_EQ(tag.Error, "") << c.name;
        EXPECT_EQ(Line(tag), c.line) << c.name;
    }
}

TEST(Id3v2Read, RefusesWithTheReasonBeforeTagLibReads) {
    const Bytes bomb = Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, Bytes(8u << 20, 'A')),
                                                V24Compressed | V24LengthGiven));
    const Bytes file = Concat({bomb, Audio()});
    const TId3v2Tag tag = ReadId3v2TagFromBytes(file.data(), file.size());
    EXPECT_TRUE(tag.HasTag);
    EXPECT_EQ(tag.Version, 4);
    EXPECT_EQ(tag.Error, "its compressed ID3v2 frames inflate to more than 4 MB");
    EXPECT_EQ(tag.Title, "");
}

TEST(Id3v2Read, ReadsTheFileItOpenedWhateverThePathNamesLater) {
    TempFolder folder;
    const std::string path =
        folder.Write("a.mp3", Concat({Id3v2TagOf(4, Text(4, "TIT2", 0, "Mine")), Audio()}));
    const std::string other =
        folder.Write("b.mp3", Concat({Id3v2TagOf(4, Text(4, "TIT2", 0, "Other")), Audio()}));
    TPosixFile file;
    ASSERT_EQ(file.Open(path, O_RDONLY), 0);
    struct stat st {};
    ASSERT_EQ(file.Stat(st), 0);
    // Another file, then a FIFO, take the name between the open and the
    // read: the read is of the file opened.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_EQ(ReadId3v2Tag(file, st).Title, "Mine");
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadId3v2Tag(file, st).Title, "Mine");
}

TEST(Id3v2Read, FilesWithoutATagOrThatAreNoFiles) {
    TempFolder folder;
    const TId3v2Tag plain = ReadId3v2Tag(folder.Write("plain.mp3", Audio()));
    EXPECT_FALSE(plain.HasTag);
    EXPECT_EQ(plain.Error, "");

    const TId3v2Tag missing = ReadId3v2Tag(folder.Path("missing.mp3"));
    EXPECT_FALSE(missing.HasTag);
    EXPECT_EQ(missing.Error, "it cannot be opened: No such file or directory");

    // A FIFO opens without waiting for a writer and is refused by its
    // fstat; a folder likewise.
    const std::string fifo = folder.Path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadId3v2Tag(fifo).Error, "it is not a regular file");
    EXPECT_EQ(ReadId3v2Tag(folder.Path("")).Error, "it is not a regular file");

    // A tag cut short by the end of the file gives what is there.
    Bytes cut = Id3v2TagOf(4, Concat({Text(4, "TIT2", 0, "Kept"), Text(4, "TPE1", 0, "Lost")}));
    cut.resize(cut.size() - 3);
    EXPECT_EQ(ReadId3v2Tag(folder.Write("cut.mp3", cut)).Title, "Kept");
}

TEST(Id3v2Read, TheExtendedGenreList) {
    EXPECT_EQ(Id3v2ExtendedGenreName(130), "Terror");
    EXPECT_EQ(Id3v2ExtendedGenreName(17), "Rock");
    EXPECT_EQ(Id3v2ExtendedGenreName(250), "");
}

} // namespace
