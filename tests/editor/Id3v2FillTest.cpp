#include "editor/batch/Id3v2Fill.h"

#include "BatchFixtures.h"

#include <gtest/gtest.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <functional>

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

} // namespace
