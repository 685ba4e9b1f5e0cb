// Rewriting a tag frame by frame: the frames replaced read back as the new
// texts, every other frame is the same bytes in the same order, the tag
// keeps its version, and the pieces for the journal give the old tag back
// byte for byte. Tags are laid out byte by byte where TagLib cannot write
// them (compressed, encrypted and unsynchronised frames, iTunes' sizes,
// footers) and read back through TagLib.

#include "editor/id3v2/Id3v2Rewrite.h"
#include "editor/id3v2/Id3v2Layout.h"
#include "editor/id3v2/Id3v2Read.h"

#include "Id3v2Fixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace fixtures;

// The encoding byte defaults to 0, ISO-8859-1; a v2.4 test below passes 3 for UTF-8. The major
// version is handed on to the frame builder because v2.3 and v2.4 write a frame's size
// differently.
Bytes Text(int major, const std::string& id, const std::string& text, unsigned char encoding = 0) {
    return Id3v2Frame(major, id, TextBody(encoding, text));
}

// The language has to be three letters, since nothing separates it from the description. The zero
// byte after the description is written even when that is empty: "deu", "" and "alt" give the
// encoding byte, "deu", a zero and "alt".
Bytes Comment(int major, const std::string& language, const std::string& description,
              const std::string& text) {
    return Id3v2Frame(major, "COMM",
                      TextBody(0, language + description + std::string(1, '\0') + text));
}

// A frame whose four size bytes are a plain number, as iTunes writes v2.4.
Bytes PlainSized(const std::string& id, const Bytes& body) {
    // Version 3 is passed whatever tag the frame ends up in, because v2.3 sizes are plain
    // big-endian numbers while v2.4 keeps seven bits in each size byte.
    Bytes frame = Id3v2Frame(3, id, body);
    return frame;
}

// The needle is a whole frame, header included, so a changed size or flag byte fails the search as
// surely as a changed body. Building the string from iterators keeps its zero bytes.
bool Contains(const std::string& haystack, const Bytes& needle) {
    return haystack.find(std::string(needle.begin(), needle.end())) != std::string::npos;
}

std::string AsString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TId3v2Tag ReadBack(const std::string& tag) {
    return ReadId3v2TagFromBytes(reinterpret_cast<const unsigned char*>(tag.data()), tag.size());
}

struct Case {
    const char* Name;
    Bytes Tag;
    // Ids must be among those in the map of texts in the test body; its at() throws for others.
    std::vector<TId3v2FrameText> Frames;
    std::vector<Bytes> Kept; // frames that must stay byte for byte
    // Also chooses the checks: true expects the old size and a patch that can be applied in place,
    // false expects the padding of a grown tag.
    bool SameSize;
};

// The instantiated cases run as suite Layouts/Rewrite, so the plain tests below can use the name
// Rewrite without sharing this fixture.
class Rewrite : public testing::TestWithParam<Case> {};

TEST_P(Rewrite, ReplacesTheFramesAndKeepsTheRestByteForByte) {
    const Case& c = GetParam();
    const TId3v2Rewrite r = RewriteId3v2Tag(c.Tag.data(), c.Tag.size(), c.Frames);
    // Stops here on a refusal, as the checks that follow need a tag to read.
    ASSERT_EQ(r.Error, "");
    const TId3v2Layout before = ReadId3v2Layout(c.Tag.data(), c.Tag.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(r.Tag.data());
    const TId3v2Layout after = ReadId3v2Layout(bytes, r.Tag.size());
    ASSERT_TRUE(after.Ok()) << after.Refusal;
    EXPECT_EQ(after.Major, before.Major);
    EXPECT_EQ(after.Revision, before.Revision);
    EXPECT_EQ(after.Flags, before.Flags);
    EXPECT_EQ(after.Complete, r.Tag.size());
    EXPECT_EQ(r.SameSize, c.SameSize);
    if (c.SameSize) {
        EXPECT_EQ(r.Tag.size(), c.Tag.size());
    } else {
        // A grown tag ends in exactly Id3v2GrowPadding bytes after its frames. With a footer there
        // must be none, as ID3v2.4 forbids padding there, and the footer's own ten bytes are taken
        // off first.
        EXPECT_EQ(r.Tag.size() - after.FramesEnd - (after.Footer ? 10 : 0),
                  after.Footer ? 0 : Id3v2GrowPadding);
    }
    for (const Bytes& frame : c.Kept)
        EXPECT_TRUE(Contains(r.Tag, frame)) << "a kept frame is not in the new tag";
    // Kept frames keep their order: the ids of the new tag, without the
    // frames written, are those of the old one without them.
    auto ids = [&](const TId3v2Layout& layout) {
        // Filtering is by id alone. An added TALB drops out of the new list, so both lists can
        // match; a described COMM kept beside a replaced one drops out too, and only the search
        // for kept frames covers it.
        std::vector<std::string> out;
        for (const TId3v2FrameSpan& frame : layout.Frames)
            if (std::none_of(c.Frames.begin(), c.Frames.end(),
                             [&](const TId3v2FrameText& f) { return f.Id == frame.Id; }))
                out.push_back(frame.Id);
        return out;
    };
    EXPECT_EQ(ids(after), ids(before));

    const TId3v2Tag read = ReadBack(r.Tag);
    const std::map<std::string, std::string> texts = {{"TIT2", read.Title},
                                                      {"TPE1", read.Artist},
                                                      {"TALB", read.Album},
                                                      {"COMM", read.Comment},
                                                      {"TRCK", read.Track}};
    for (const TId3v2FrameText& frame : c.Frames)
        EXPECT_EQ(texts.at(frame.Id), frame.Text) << frame.Id;

    // Starts false so that the call has to report success itself.
    bool ok = false;
    EXPECT_EQ(Id3v2OldTagFromPieces(r.Tag, r.OldFromNew, ok), AsString(c.Tag));
    EXPECT_TRUE(ok);
    // Counts the bytes the pieces spell out instead of taking from the new tag. Were the whole old
    // tag spelled out, the count would equal its size and adding a kept frame would break the
    // bound below.
    std::size_t literal = 0;
    for (const TId3v2Piece& piece : r.OldFromNew)
        literal += piece.Bytes.size();
    // The pieces hold the frames replaced and the header, never the kept ones.
    for (const Bytes& frame : c.Kept)
        EXPECT_LE(literal + frame.size(), c.Tag.size());
    if (r.SameSize) {
        // Applies the change as an in-place write would: the old bytes must be found at the
        // offset, and swapping them for as many new ones must give the whole new tag.
        std::string patched = AsString(c.Tag);
        ASSERT_EQ(r.OldBytes.size(), r.NewBytes.size());
        EXPECT_EQ(patched.substr(r.ChangeOffset, r.OldBytes.size()), r.OldBytes);
        patched.replace(r.ChangeOffset, r.NewBytes.size(), r.NewBytes);
        EXPECT_EQ(patched, r.Tag);
        // The changed range must be tight, differing at both its first and last byte. An empty
        // range has no front or back to look at.
        if (!r.OldBytes.empty()) {
            EXPECT_NE(r.OldBytes.front(), r.NewBytes.front());
            EXPECT_NE(r.OldBytes.back(), r.NewBytes.back());
        }
    }
}

// The explicit length of 12 keeps the zero bytes inside the literal, which would otherwise end at
// the first one.
const Bytes Picture = Id3v2Frame(
    3, "APIC", TextBody(0, std::string("image/png\0\x03\0", 12) + std::string(3000, '\xAB')));
const Bytes Rva2 = Id3v2Frame(3, "RVA2", TextBody(0, std::string("track\0\x01\xFF\x00\x00", 10)));
const Bytes Tsiz = Text(3, "TSIZ", "12345");
// The body cannot be read as text, so the frame can only survive by being copied.
const Bytes Encrypted = Id3v2Frame(3, "TXXX", Bytes{0x01, 0xDE, 0xAD, 0xBE, 0xEF}, V23Encrypted);
const Bytes Compressed =
    Id3v2Frame(3, "TIT3", CompressedBody(3, TextBody(0, "sub")), V23Compressed);
const Bytes Described = Comment(3, "eng", "iTunNORM", " 0000012F");
// Unsynchronisation inserts zero bytes after certain 0xFF bytes; a kept frame must still have
// them.
const Bytes V24Unsynced =
    Id3v2Frame(4, "TIT3", Unsynchronise(TextBody(1, Utf16("\xFF"))), V24Unsynchronised);
// The body is over 200 bytes on purpose: up to 127, a plain size and a v2.4 size are the same four
// bytes.
const Bytes ItunesSized =
    PlainSized("TXXX", TextBody(0, std::string("k\0", 2) + std::string(200, 'v')));
// A three-letter id filled up to four bytes with a zero.
const Bytes OldStyleId = Id3v2Frame(3, std::string("TT2\0", 4), TextBody(0, "iTunes"));

// The number after the flags is the padding. In the first case TIT2 grows from 14 to 22 bytes and
// TALB adds 19, so 27 of the 512 are used and the size stays. "Booted" is as long as "Footed", so
// even a footed tag without padding keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Rewrite,
    testing::Values(
        Case{"v2.3 with room: in place, frames TagLib would drop kept",
             Id3v2TagOf(
                 3, Concat({Text(3, "TIT2", "Old"), Rva2, Tsiz, Encrypted, Compressed, Picture}), 0,
                 512),
             {{"TIT2", "A new title"}, {"TALB", "An album"}},
             {Rva2, Tsiz, Encrypted, Compressed, Picture},
             true},
        Case{"v2.3 without room: grows",
             Id3v2TagOf(3, Concat({Text(3, "TIT2", "Old"), Picture})),
             {{"TIT2", "A longer title than before"}},
             {Picture},
             false},
        Case{"the described comment stays, the plain one is replaced in its place",
             Id3v2TagOf(3, Concat({Described, Comment(3, "deu", "", "alt"), Text(3, "TPE1", "A")}),
                        0, 256),
             {{"COMM", "neu"}},
             {Described, Text(3, "TPE1", "A")},
             true},
        Case{"v2.4 with iTunes sizes and an unsynchronised frame",
             Id3v2TagOf(4, Concat({ItunesSized, V24Unsynced, Text(4, "TPE1", "Old")}), 0, 64),
             {{"TPE1", "Жанна"}},
             {ItunesSized, V24Unsynced},
             true},
        Case{"v2.3 with a v2.2 id written by iTunes",
             Id3v2TagOf(3, Concat({OldStyleId, Text(3, "TRCK", "1")}), 0, 32),
             {{"TRCK", "2/9"}},
             {OldStyleId},
             true},
        Case{"v2.4 with a footer and frames of another size",
             Id3v2TagOf(4, Concat({Text(4, "TIT2", "Footed"), Text(4, "TXXX", "k\0v")}), TagFooter),
             {{"TIT2", "A title with a footer"}},
             {Text(4, "TXXX", "k\0v")},
             false},
        Case{"v2.4 with a footer and a frame of the same size",
             Id3v2TagOf(4, Concat({Text(4, "TIT2", "Footed"), Text(4, "TXXX", "k\0v")}), TagFooter),
             {{"TIT2", "Booted"}},
             {Text(4, "TXXX", "k\0v")},
             true},
        Case{"padding that holds bytes is given back by the pieces",
             Concat({Id3v2TagOf(3, Concat({Text(3, "TIT2", "Old"), Picture, Bytes{0, 0, 'j', 'u'}}),
                                0, 100)}),
             {{"TIT2", "New"}},
             {Picture},
             true}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest allows only letters, digits and underscores here, and names must stay unique
        // after the replacement: "v2.3 without room: grows" becomes "v2_3_without_room__grows".
        std::string name = info.param.Name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Rewrite, ANewTagIsVersionThreeWithPaddingAndLatinOneOrUtf16Text) {
    const TId3v2Rewrite r = RewriteId3v2Tag(nullptr, 0, {{"TIT2", "Café"}, {"TPE1", "Жанна"}});
    ASSERT_EQ(r.Error, "");
    const auto* bytes = reinterpret_cast<const unsigned char*>(r.Tag.data());
    const TId3v2Layout layout = ReadId3v2Layout(bytes, r.Tag.size());
    ASSERT_TRUE(layout.Ok());
    EXPECT_EQ(layout.Major, 3);
    ASSERT_EQ(layout.Frames.size(), 2u);
    EXPECT_EQ(r.Tag.size() - layout.FramesEnd, Id3v2GrowPadding);
    // The encoding byte: ISO-8859-1 where it holds the text, else UTF-16.
    EXPECT_EQ(r.Tag[layout.Frames[0].Offset + 10], '\0');
    EXPECT_EQ(r.Tag[layout.Frames[1].Offset + 10], '\1');
    // With no old tag there is nothing for an undo to rebuild.
    EXPECT_TRUE(r.OldFromNew.empty());
    EXPECT_FALSE(r.SameSize);
    const TId3v2Tag read = ReadBack(r.Tag);
    EXPECT_EQ(read.Title, "Café");
    EXPECT_EQ(read.Artist, "Жанна");
}

TEST(Rewrite, AFrameInUtf8KeepsItsEncodingInVersionFour) {
    const Bytes tag = Id3v2TagOf(4, Text(4, "TIT2", "Old", 3), 0, 64);
    const TId3v2Rewrite r = RewriteId3v2Tag(tag.data(), tag.size(), {{"TIT2", "Neu"}});
    ASSERT_EQ(r.Error, "");
    // Ten bytes of tag header and ten of frame header come before the encoding byte. "Neu" would
    // fit ISO-8859-1, so a 3 here can only come from the old frame.
    EXPECT_EQ(r.Tag[10 + 10], '\3');
}

TEST(Rewrite, TheCommentKeepsItsLanguage) {
    const Bytes tag = Id3v2TagOf(3, Comment(3, "fra", "", "vieux"), 0, 64);
    const TId3v2Rewrite r = RewriteId3v2Tag(tag.data(), tag.size(), {{"COMM", "neuf"}});
    ASSERT_EQ(r.Error, "");
    // Tag header, frame header and encoding byte take 21 bytes, then comes the language. The
    // request carries only an id and a text, so "fra" must come from the replaced frame.
    EXPECT_EQ(r.Tag.substr(10 + 11, 3), "fra");
    EXPECT_EQ(ReadBack(r.Tag).Comment, "neuf");
}

TEST(Rewrite, RefusesLayoutsItCannotKeep) {
    struct Refused {
        const char* name;
        Bytes tag;
        std::vector<TId3v2FrameText> frames;
        // Part of the expected error message, so rewording a message can fail this test.
        const char* reason;
    };
    const Bytes frames = Text(3, "TIT2", "Old");
    const Bytes whole = Id3v2TagOf(3, frames, 0, 100);
    // The cut at 40 bytes falls in the padding, after the only frame, and is refused all the same.
    // Compression matters only in a frame to be replaced: the compressed TIT3 above is kept, the
    // compressed COMM here is refused.
    const Refused cases[] = {
        {"v2.2",
         Id3v2TagOf(2, Id3v2Frame(2, "TT2", TextBody(0, "Old"))),
         {{"TIT2", "x"}},
         "ID3v2.2"},
        {"an extended header",
         Id3v2TagOf(3, Concat({Bytes{0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, frames}), TagExtendedHeader),
         {{"TIT2", "x"}},
         "extended header"},
        {"unsynchronised as a whole",
         Id3v2TagOf(3, frames, TagUnsynchronised),
         {{"TIT2", "x"}},
         "unsynchronised"},
        {"cut short", Bytes(whole.begin(), whole.begin() + 40), {{"TIT2", "x"}}, "ends inside"},
        {"a compressed comment",
         Id3v2TagOf(3,
                    Id3v2Frame(3, "COMM", CompressedBody(3, TextBody(0, "eng\0c")), V23Compressed)),
         {{"COMM", "x"}},
         "compressed"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const TId3v2Rewrite r = RewriteId3v2Tag(c.tag.data(), c.tag.size(), c.frames);
        EXPECT_NE(r.Error.find(c.reason), std::string::npos) << r.Error;
        // A refusal must not hand back a partial tag that a caller could write.
        EXPECT_TRUE(r.Tag.empty());
    }
}

} // namespace
