/*
 * Checks a 128-byte ID3v1 block in both directions, and the tag record around it. Blocks made by
 * the fixtures go through ReadTagBlock into a reset record, and records go through BuildTagBlock,
 * whose bytes are compared with a fixture block or read back again. Much turns on bytes 125 and
 * 126, which hold either the end of a 30-character comment or a zero guard and a track number. The
 * last tests cover the genre table, and the setters and getters of TMPEGAudio, which cut texts to
 * the field widths and choose between tag fields and defaults.
 */
#include "analysis/TagBlock.h"
#include "AudioFixtures.h"
#include "analysis/MPEGAudio.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using fixtures::TagSpec;

// The input must be no longer than the block, since std::copy checks no bound. A shorter input
// leaves zeros behind it, because the block starts value-initialised.
TTagBlock ToBlock(const fixtures::Bytes& bytes) {
    TTagBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

// The record is reset before the block is read, so a refused block is judged against known
// starting values and not against whatever the declaration left.
TAudioFileInfo Read(const TagSpec& shape) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    ReadTagBlock(ToBlock(fixtures::TagBlock(shape)), info);
    return info;
}

// No character occurs twice, so a cut at the wrong place shows in the comparison. In a full
// comment the last two, '2' and '!', fall on bytes 125 and 126, where a track would otherwise be
// stored.
const std::string Comment30 = "abcdefghijklmnopqrstuvwxyz012!"; // 30 characters

// Title, Comment and Track are the values expected after reading; Block is the input. Name becomes
// part of the test name, so it must be unique and hold only characters that GoogleTest accepts
// there.
struct ReadCase {
    const char* Name;
    TagSpec Block;
    const char* Title;
    const char* Comment;
    int Track;
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReadTagBlockTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTagBlockTable, ReadsTheFields) {
    const ReadCase& c = GetParam();
    const TAudioFileInfo info = Read(c.Block);
    EXPECT_EQ(info.TagMarker, "TAG");
    EXPECT_EQ(info.Title, c.Title);
    EXPECT_EQ(info.Comment, c.Comment);
    EXPECT_EQ(info.Track, c.Track);
}

// A guard or track of -1 leaves bytes 125 and 126 to the comment, which Version10FullComment
// relies on. Other values are put into those bytes, as in Version11 with 0 and 7.
TagSpec Block(std::string title, std::string comment, int guard = -1, int track = -1) {
    TagSpec s;
    s.Title = std::move(title);
    s.Comment = std::move(comment);
    s.GuardByte = guard;
    s.TrackByte = track;
    return s;
}

// Trailing blanks go and leading ones stay. EndsAtTheFirstZero passes the length 5 because the
// literal alone would end at "AB" and the case would test nothing. BlankTrackByte has the zero
// guard, yet its track byte 32 is a space and reads as track 0.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadTagBlockTable,
    testing::Values(
        ReadCase{"ZeroPadded", Block("Song", ""), "Song", "", 0},
        ReadCase{"BlankPadded", Block("Song" + std::string(26, ' '), ""), "Song", "", 0},
        ReadCase{"LeadingBlanksStay", Block("  Song", ""), "  Song", "", 0},
        ReadCase{"EndsAtTheFirstZero", Block(std::string("AB\0CD", 5), ""), "AB", "", 0},
        ReadCase{"Version11", Block("T", "short comment", 0, 7), "T", "short comment", 7},
        ReadCase{"Version11FullComment", Block("T", Comment30.substr(0, 28), 0, 9), "T",
                 "abcdefghijklmnopqrstuvwxyz01", 9},
        // A version 1.0 comment filling all 30 bytes is no track number.
        ReadCase{"Version10FullComment", Block("T", Comment30), "T",
                 "abcdefghijklmnopqrstuvwxyz012!", 0},
        ReadCase{"Version10EndsInBlank", Block("T", Comment30.substr(0, 29) + " "), "T",
                 "abcdefghijklmnopqrstuvwxyz012", 0},
        // Byte 125 not zero: byte 126 is a comment character, not a track.
        ReadCase{"NoGuardNoTrack", Block("T", Comment30.substr(0, 28), 'x', 5), "T",
                 "abcdefghijklmnopqrstuvwxyz01x\x05", 0},
        ReadCase{"BlankTrackByte", Block("T", "c", 0, ' '), "T", "c", 0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.Name; });

TEST(ReadTagBlock, OtherFields) {
    TagSpec shape;
    shape.Artist = "Artist   ";
    shape.Album = "Album";
    shape.Year = "1999";
    shape.Genre = 17;
    const TAudioFileInfo info = Read(shape);
    EXPECT_EQ(info.Artist, "Artist");
    EXPECT_EQ(info.Album, "Album");
    EXPECT_EQ(info.Year, "1999");
    EXPECT_EQ(info.Genre, 17);
}

// The block carries a title and genre 3, but neither may reach the record: a marker that differs
// only in case makes the whole block count as no tag, leaving genre 255.
TEST(ReadTagBlock, OnlyAnUpperCaseMarkerIsATag) {
    TagSpec shape;
    shape.Marker = "tag";
    shape.Title = "Song";
    shape.Genre = 3;
    const TAudioFileInfo info = Read(shape);
    EXPECT_EQ(info.TagMarker, "BAD");
    EXPECT_TRUE(info.Title.Empty());
    EXPECT_EQ(info.Genre, 255);
}

// Fixed texts, so that a case varies only in what it is about. Genre 255 is the code without a
// name that stands for no genre.
TAudioFileInfo Record(const std::string& comment, std::uint8_t track, std::uint8_t genre = 255) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.Title = "Title";
    info.Artist = "Artist";
    info.Album = "Album";
    info.Year = "2001";
    info.Comment = comment;
    info.Track = track;
    info.Genre = genre;
    return info;
}

// Comparing whole blocks covers the position of each field and the padding between them. The
// comment "note" is short, so the guard and track 5 take none of its characters.
TEST(BuildTagBlock, LaysOutTheBlock) {
    const TTagBlock block = BuildTagBlock(Record("note", 5, 17));
    const TagSpec expected = fixtures::TrackTag("Title", "Artist", "Album", "2001", "note", 5, 17);
    EXPECT_EQ(block, ToBlock(fixtures::TagBlock(expected)));
}

// CommentBack differs from Comment where a track takes the last two comment bytes. The two byte
// values pin down the written layout itself.
struct RoundTripCase {
    const char* Name;
    std::string Comment;
    std::uint8_t Track;
    std::string CommentBack;
    int ByteAt125, ByteAt126;
};

// Test names show the case name instead of the bytes of the case.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.Name;
}

class TagRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// What a save writes is what the next analysis reads.
TEST_P(TagRoundTrip, WrittenBlockReadsBack) {
    // The raw bytes are checked before reading back, since a mistake made alike in writing and
    // reading would still round-trip.
    const RoundTripCase& c = GetParam();
    const TTagBlock block = BuildTagBlock(Record(c.Comment, c.Track));
    EXPECT_EQ(block[125], c.ByteAt125);
    EXPECT_EQ(block[126], c.ByteAt126);
    EXPECT_EQ(block[127], 255);
    TAudioFileInfo back;
    ResetAudioFileInfo(back);
    ReadTagBlock(block, back);
    EXPECT_EQ(back.Comment, c.CommentBack);
    EXPECT_EQ(back.Track, c.Track);
    EXPECT_EQ(back.Genre, 255);
}

// CommentOf29WithTrack loses its 29th character: track 5 needs byte 126 and its guard byte 125, so
// 28 characters remain. Without a track all 30 are kept. Track 255 shows that the full range of
// the byte survives.
INSTANTIATE_TEST_SUITE_P(
    Comments, TagRoundTrip,
    testing::Values(RoundTripCase{"FullCommentNoTrack", Comment30, 0, Comment30, '2', '!'},
                    RoundTripCase{"CommentOf29WithTrack", Comment30.substr(0, 29), 5,
                                  Comment30.substr(0, 28), 0, 5},
                    RoundTripCase{"ShortCommentWithTrack", "hi", 12, "hi", 0, 12},
                    RoundTripCase{"NoCommentNoTrack", "", 0, "", 0, 0},
                    RoundTripCase{"TrackOf255", "x", 255, "x", 0, 255}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.Name; });

// Letter for letter, the misspellings of the ID3v1 list included
// ("Psychadelic", "Progessive Rock", "Bebob").
TEST(Genres, EveryNameAsTheListHasIt) {
    // A genre is stored as its position in this list, so order matters as much as spelling: an
    // entry inserted or moved would change the meaning of the codes after it.
    const std::string expected =
        "Blues|Classic Rock|Country|Dance|Disco|Funk|Grunge|Hip-Hop|Jazz|Metal|New Age|Oldies|"
        "Other|Pop|R&B|Rap|Reggae|Rock|Techno|Industrial|Alternative|Ska|Death Metal|Pranks|"
        "Soundtrack|Euro-Techno|Ambient|Trip-Hop|Vocal|Jazz+Funk|Fusion|Trance|Classical|"
        "Instrumental|Acid|House|Game|Sound Clip|Gospel|Noise|AlternRock|Bass|Soul|Punk|Space|"
        "Meditative|Instrumental Pop|Instrumental Rock|Ethnic|Gothic|Darkwave|Techno-Industrial|"
        "Electronic|Pop-Folk|Eurodance|Dream|Southern Rock|Comedy|Cult|Gangsta|Top 40|"
        "Christian Rap|Pop/Funk|Jungle|Native American|Cabaret|New Wave|Psychadelic|Rave|"
        "Showtunes|Trailer|Lo-Fi|Tribal|Acid Punk|Acid Jazz|Polka|Retro|Musical|Rock & Roll|"
        "Hard Rock|Folk|Folk-Rock|National Folk|Swing|Fast Fusion|Bebob|Latin|Revival|Celtic|"
        "Bluegrass|Avantgarde|Gothic Rock|Progessive Rock|Psychedelic Rock|Symphonic Rock|"
        "Slow Rock|Big Band|Chorus|Easy Listening|Acoustic|Humour|Speech|Chanson|Opera|"
        "Chamber Music|Sonata|Symphony|Booty Bass|Primus|Porn Groove|Satire|Slow Jam|Club|Tango|"
        "Samba|Folklore|Ballad|Power Ballad|Rhythmic Soul|Freestyle|Duet|Punk Rock|Drum Solo|"
        "A capella|Euro-House|Dance Hall";
    // The separator is added only once something is in the string, so the result has no leading
    // bar to upset the comparison.
    std::string names;
    for (const char* name : GenreNames)
        names += (names.empty() ? "" : "|") + std::string(name);
    EXPECT_EQ(names, expected);
}

// With 126 names the last valid code is 125. Codes on either side of the table, -1 included, must
// give an empty text.
TEST(Genres, TableAndNames) {
    EXPECT_EQ(GenreNames.size(), 126u);
    EXPECT_EQ(GenreName(0), "Blues");
    EXPECT_EQ(GenreName(125), "Dance Hall");
    EXPECT_EQ(GenreName(126), "");
    EXPECT_EQ(GenreName(255), "");
    EXPECT_EQ(GenreName(-1), "");
}

// Each text is longer than its field or fits it: 40 characters become 30, and "19999" becomes
// "1999". MacroText starts as "stale" so that a setter that failed to expand the template again
// would show.
TEST(TagSetters, KeepTheFirstCharactersAndRefreshTheTemplate) {
    TMPEGAudio audio;
    audio.ResetData();
    audio.MacroText = "stale";
    audio.SetTitle(std::string(40, 't'));
    EXPECT_EQ(audio.Info.Title, std::string(30, 't'));
    EXPECT_EQ(audio.MacroText, ""); // the empty template expands to nothing
    audio.SetYear("19999");
    EXPECT_EQ(audio.Info.Year, "1999");
    audio.SetArtist(std::string(255, 'a'));
    EXPECT_EQ(audio.Info.Artist.Size(), 30u);
    audio.SetAlbum("Album");
    audio.SetComment(Comment30 + "tail");
    EXPECT_EQ(audio.Info.Comment, Comment30);
    audio.SetGenre(125);
    EXPECT_EQ(audio.GetGenreText(), "Dance Hall");
    audio.SetTrack(3);
    EXPECT_EQ(audio.Info.Track, 3);
    EXPECT_FALSE(audio.HasTag()); // setters never make a tag
}

// A default wins only while there is no tag and the default is not empty. So the edited title
// stays hidden at first, appears once the marker is "TAG", and appears again without a tag when
// the default is cleared. With a tag, an empty artist stays empty.
TEST(TagGetters, DefaultsStandInForAFileWithoutTag) {
    TMPEGAudio audio;
    audio.ResetData();
    audio.DefaultTitle = "Guessed title";
    audio.DefaultArtist = "Guessed artist";
    audio.SetTitle("Edited");
    EXPECT_EQ(audio.GetTitle(), "Guessed title");
    EXPECT_EQ(audio.GetArtist(), "Guessed artist");
    audio.Info.TagMarker = "TAG";
    EXPECT_EQ(audio.GetTitle(), "Edited");
    EXPECT_EQ(audio.GetArtist(), "");
    audio.DefaultTitle = "";
    audio.Info.TagMarker = "BAD";
    EXPECT_EQ(audio.GetTitle(), "Edited");
}

} // namespace
