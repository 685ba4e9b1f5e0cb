#include "editor/batch/Id3v2Fill.h"

#include "BatchFixtures.h"
#include "ChildProcess.h"
#include "Id3v2Fixtures.h"
#include "editor/batch/BatchRecipe.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <unistd.h>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define KORVID_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVID_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using batchfixtures::FieldsLine;
using fixtures::Bytes;

// A real MPEG file: twenty Layer III frames from the builders.
Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
}

TagLib::String U(const std::string& utf8) {
    return TagLib::String(utf8, TagLib::String::UTF8);
}

void SetText(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text) {
    tag.removeFrames(id);
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(U(text));
    tag.addFrame(frame);
}

void AddComment(TagLib::ID3v2::Tag& tag, const std::string& description, const std::string& text) {
    auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF16);
    frame->setDescription(U(description));
    frame->setText(U(text));
    tag.addFrame(frame);
}

// Writes an MPEG file and gives it an ID3v2 tag of `version` through TagLib
// itself, so the reader is not checked against our own idea of the format.
std::string TaggedByTagLib(const fixtures::TempFolder& folder, const std::string& name,
                           TagLib::ID3v2::Version version,
                           const std::function<void(TagLib::ID3v2::Tag&)>& fill) {
    const std::string path = folder.Write(name, Audio());
    TagLib::MPEG::File file(path.c_str(), false);
    fill(*file.ID3v2Tag(true));
    EXPECT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version));
    return path;
}

TEST(Id3v2Fill, ReadsEveryFieldOfTagsTagLibWrote) {
    fixtures::TempFolder folder;
    struct Case {
        const char* name;
        TagLib::ID3v2::Version version;
        std::function<void(TagLib::ID3v2::Tag&)> fill;
        std::string found;
    };
    const Case cases[] = {
        {"v2.3, UTF-16 texts, a total track count, a parenthesised genre", TagLib::ID3v2::v3,
         [](TagLib::ID3v2::Tag& tag) {
             tag.setTitle(U("Жанна Café"));
             tag.setArtist(U("Artist"));
             tag.setAlbum(U("Album"));
             tag.setYear(1999);
             SetText(tag, "TRCK", "3/12");
             SetText(tag, "TCON", "(17)");
             // A player's own data comes first and is not the comment.
             AddComment(tag, "iTunNORM", " 0000021D 0000021D");
             AddComment(tag, "", "nice");
         },
         "Title=Жанна Café|Artist=Artist|Album=Album|Year=1999|Track=3|Genre=Rock|"
         "Comment=nice"},
        {"v2.4, a genre by name in another case, a date with month", TagLib::ID3v2::v4,
         [](TagLib::ID3v2::Tag& tag) {
             tag.setTitle(U("Song"));
             SetText(tag, "TDRC", "2004-05-06");
             SetText(tag, "TRCK", "07");
             SetText(tag, "TCON", "hip-hop");
         },
         "Title=Song|Year=2004|Track=07|Genre=Hip-Hop"},
        {"v2.4, a genre the ID3v1 table lacks stays as text", TagLib::ID3v2::v4,
         [](TagLib::ID3v2::Tag& tag) { SetText(tag, "TCON", "Vaporwave"); }, "Genre=Vaporwave"},
        {"v2.4, blank frames leave their fields alone", TagLib::ID3v2::v4,
         [](TagLib::ID3v2::Tag& tag) {
             SetText(tag, "TIT2", "   ");
             tag.setArtist(U("Band"));
         },
         "Artist=Band"},
    };
    for (const Case& c : cases) {
        const std::string path = TaggedByTagLib(folder, "a.mp3", c.version, c.fill);
        const TId3v2Fields read = ReadId3v2Fields(path);
        EXPECT_TRUE(read.HasTag) << c.name;
        EXPECT_EQ(read.Version, static_cast<int>(c.version)) << c.name;
        EXPECT_EQ(read.Error, "") << c.name;
        EXPECT_EQ(FieldsLine(read.Fields), c.found) << c.name;
    }
}

// ID3v2.2 frame: a three-letter id, a three-byte size, an encoding byte
// (0: ISO-8859-1) and the text.
Bytes V22Frame(const std::string& id, const std::string& text) {
    const std::size_t size = text.size() + 1;
    Bytes frame(id.begin(), id.end());
    frame.insert(frame.end(),
                 {static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 8),
                  static_cast<unsigned char>(size), 0});
    frame.insert(frame.end(), text.begin(), text.end());
    return frame;
}

// TagLib reads ID3v2.2 but cannot write it, so this tag is laid out here:
// the 10-byte header with version 2 and a syncsafe size, then the frames.
Bytes V22Tag(const Bytes& frames) {
    Bytes header = {'I', 'D', '3', 2, 0, 0};
    for (int shift : {21, 14, 7, 0})
        header.push_back(static_cast<unsigned char>((frames.size() >> shift) & 0x7F));
    return fixtures::Concat({header, frames});
}

TEST(Id3v2Fill, ReadsAnId3v22Tag) {
    fixtures::TempFolder folder;
    // COM: encoding, language, an empty description ending in a zero, text.
    const std::string comment = std::string("eng") + '\0' + "old tag";
    const std::string path =
        folder.Write("v22.mp3", fixtures::Concat({V22Tag(fixtures::Concat({
                                                      V22Frame("TT2", "Title"),
                                                      V22Frame("TP1", "Artist"),
                                                      V22Frame("TAL", "Album"),
                                                      V22Frame("TYE", "1987"),
                                                      V22Frame("TRK", "5/9"),
                                                      V22Frame("TCO", "(8)Jazz"),
                                                      V22Frame("COM", comment),
                                                  })),
                                                  Audio()}));
    const TId3v2Fields read = ReadId3v2Fields(path);
    EXPECT_TRUE(read.HasTag);
    EXPECT_EQ(read.Version, 2);
    EXPECT_EQ(FieldsLine(read.Fields), "Title=Title|Artist=Artist|Album=Album|Year=1987|Track=5|"
                                       "Genre=Jazz|Comment=old tag");
}

TEST(Id3v2Fill, FilesWithoutATagOrWithoutAFile) {
    fixtures::TempFolder folder;
    const TId3v2Fields plain = ReadId3v2Fields(folder.Write("plain.mp3", Audio()));
    EXPECT_FALSE(plain.HasTag);
    EXPECT_EQ(plain.Error, "");
    EXPECT_EQ(FieldsLine(plain.Fields), "");

    const TId3v2Fields missing = ReadId3v2Fields(folder.Path("missing.mp3"));
    EXPECT_FALSE(missing.HasTag);
    EXPECT_NE(missing.Error, "");
}

TEST(Id3v2Fill, GenreValuesToTableNames) {
    struct Case {
        std::vector<std::string> values;
        std::string text;
    };
    const Case cases[] = {
        {{"17"}, "Rock"},
        {{"(17)"}, "Rock"},
        {{"(17)Rock"}, "Rock"},
        {{" rock "}, "Rock"},
        {{"(125)"}, "Dance Hall"},
        // The first value that maps wins; blanks and unknown names are passed.
        {{"", "Vaporwave", "Jazz"}, "Jazz"},
        // Nothing maps: the first value, so the batch can show and mark it.
        {{"Vaporwave", "Chillwave"}, "Vaporwave"},
        {{"(RX)"}, "(RX)"},
        // Codes past the table are named from the extended list players use.
        {{"(130)"}, "Terror"},
        {{"(999)"}, "(999)"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id3v2GenreText(c.values), c.text) << ::testing::PrintToString(c.values);
}

TEST(Id3v2Fill, TrackTextsLoseTheirTotal) {
    const std::pair<std::string, std::string> cases[] = {
        {"3/12", "3"}, {" 07 ", "07"}, {"12", "12"}, {"A1", "A1"}, {"", ""}};
    for (const auto& [text, track] : cases)
        EXPECT_EQ(Id3v2TrackText(text), track) << text;
}

// A fill that reads a FIFO waits for a writer that never comes. The fill
// opens without blocking and refuses what is no regular file, also when
// the FIFO took the name after the batch read the file. In a child with an
// alarm, so that a hang fails the test instead of stopping the suite.
TEST(Id3v2Fill, AFifoInTheFilesPlaceDoesNotHangTheFill) {
    fixtures::TempFolder folder;
    const std::string fifo = folder.Path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string path = TaggedByTagLib(folder, "swapped.mp3", TagLib::ID3v2::v4,
                                            [](TagLib::ID3v2::Tag& tag) { tag.setTitle("Song"); });
    const fixtures::ChildOutcome outcome = fixtures::RunInChild([&] {
        alarm(10);
        const TId3v2Fields atPath = ReadId3v2Fields(fifo);
        if (atPath.Error != "it is not a regular file") return "a FIFO: '" + atPath.Error + "'";

        TBatchRow row = ReadBatchRow(path, 2048);
        if (!row.ReadError.empty()) return "the file: " + row.ReadError;
        if (std::remove(path.c_str()) != 0 || mkfifo(path.c_str(), 0600) != 0)
            return std::string("cannot put a FIFO in the file's place");
        TBatchRecipe recipe;
        recipe.FromId3v2 = true;
        // Refused by the file's identity ("another file", or a size of 0
        // where the file system gives the FIFO the freed inode).
        if (ApplyRecipe(row, recipe, TTagEncoding()).empty()) return std::string("swapped: filled");
        return std::string();
    });
    ASSERT_TRUE(outcome.Ran) << outcome.Message;
    EXPECT_EQ(outcome.Message, "");
}

// The batch takes its fields from the file it read, or from none.
TEST(Id3v2Fill, AFileChangedSinceTheBatchReadItGivesNoFields) {
    fixtures::TempFolder folder;
    const std::string path = TaggedByTagLib(folder, "a.mp3", TagLib::ID3v2::v4,
                                            [](TagLib::ID3v2::Tag& tag) { tag.setTitle("Old"); });
    TBatchRow row = ReadBatchRow(path, 2048);
    ASSERT_EQ(row.ReadError, "");
    {
        TagLib::MPEG::File file(path.c_str(), false);
        file.ID3v2Tag()->setTitle("A much longer title that moves the audio");
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    }
    TBatchRecipe recipe;
    recipe.FromId3v2 = true;
    EXPECT_NE(ApplyRecipe(row, recipe, TTagEncoding()), "");
    EXPECT_FALSE(At(row.Cells, TTagField::Title));
}

// What one file may cost a fill, read, filled and checked as a batch does
// it for mirolta and the window alike: 64 MB of memory beyond what the
// process holds and one second of processor time, set by setrlimit in a
// child. The hostile files are a few hundred kilobytes at most on disk.
TEST(Id3v2Fill, AnyOneFileIsFilledWithin64MegabytesAndOneSecond) {
#ifdef KORVID_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so an address-space "
                    "limit cannot be set; the first pass runs this test";
#endif
    using namespace fixtures;
    const auto text = [](std::size_t length, char c = 'A') {
        return TextBody(0, std::string(length, c));
    };
    std::string manyValues;
    for (int i = 0; i < 500000; ++i)
        manyValues += std::string("v") + '\0';
    struct Case {
        const char* name;
        Bytes tag;
        std::string note;  // the fill's refusal, empty when it fills
        std::string title; // the title cell then
    };
    const Case cases[] = {
        // 200 KB of zlib that inflate to 200 MB of title.
        {"a compressed title of 200 MB",
         Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, text(200u << 20)),
                                  V24Compressed | V24LengthGiven)),
         "its compressed ID3v2 frames inflate to more than 4 MB", ""},
        {"a title of 8 MB", Id3v2TagOf(4, Id3v2Frame(4, "TIT2", text(8u << 20))),
         "its ID3v2 frames hold more than 1 MB of text", ""},
        {"half a million values", Id3v2TagOf(4, Id3v2Frame(4, "TXXX", TextBody(0, manyValues))),
         "its ID3v2 frames hold more than 1 MB of text", ""},
        {"a tag of 100 MB", Id3v2TagOf(4, Id3v2Frame(4, "TIT2", text(5)), 0, 100u << 20),
         "its ID3v2 tag takes 100.0 MB, more than the 16 MB read of a tag", ""},
        // Just within what is read: filled, the title cut by the check.
        {"a title of 1,000,000 letters", Id3v2TagOf(4, Id3v2Frame(4, "TIT2", text(1000000, 'T'))),
         "", std::string(1000000, 'T')},
    };
    fixtures::TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("hostile.mp3", Concat({c.tag, Audio()}));
        const fixtures::ChildOutcome outcome = fixtures::RunInChild([&] {
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t memory = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (64u << 20);
            const rlimit as{memory, memory}, cpu{1, 2};
            if (setrlimit(RLIMIT_AS, &as) != 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
                return std::string("setrlimit failed");
            TBatchRow row = ReadBatchRow(path, 2048);
            TBatchRecipe recipe;
            recipe.FromId3v2 = true;
            const std::string note = ApplyRecipe(row, recipe, TTagEncoding());
            const TRowCheck check = CheckBatchRow(row, TTagEncoding());
            const std::string cell = At(row.Cells, TTagField::Title).value_or("");
            if (note != c.note) return "the note '" + note + "'";
            if (cell != c.title) return "a title cell of " + std::to_string(cell.size()) + " bytes";
            const TCellCheck& title = At(check.Cells, TTagField::Title);
            if (!c.title.empty() && title.Reason != "keeps 30 of 1000000 characters")
                return "the title's check: '" + title.Reason + "'";
            return std::string();
        });
        ASSERT_TRUE(outcome.Ran) << outcome.Message;
        EXPECT_EQ(outcome.Message, "") << c.name;
    }
}

} // namespace
