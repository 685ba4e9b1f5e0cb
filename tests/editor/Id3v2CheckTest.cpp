#include "editor/id3v2/Id3v2Check.h"

#include "Id3v2Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

TId3v2Check Check(const Bytes& bytes, const TId3v2Limits& limits = {}) {
    return CheckId3v2Tag(bytes.data(), bytes.size(), limits);
}

Bytes Title(int major, const std::string& text) {
    return Id3v2Frame(major, major == 2 ? "TT2" : "TIT2", TextBody(0, text));
}

// A compressed title that inflates to `bytes` bytes.
Bytes InflatingTitle(int major, std::size_t bytes) {
    const Bytes content = TextBody(0, std::string(bytes - 1, 'A'));
    return Id3v2Frame(major, "TIT2", CompressedBody(major, content),
                      major == 3 ? V23Compressed : V24Compressed | V24LengthGiven);
}

// A compressed picture of `bytes` bytes: inflated, but hardly text.
Bytes InflatingPicture(std::size_t bytes) {
    const Bytes content = Concat({{0}, Bytes{'i', 'm', 'g', 0, 3, 0}, Bytes(bytes - 7, 0x5A)});
    return Id3v2Frame(4, "APIC", CompressedBody(4, content), V24Compressed | V24LengthGiven);
}

// Small limits, so that the fixtures that pass them stay small.
TId3v2Limits Small() {
    TId3v2Limits limits;
    limits.TagBytes = 64 << 10;
    limits.InflatedBytes = 16 << 10;
    limits.InflateWork = 256 << 10;
    limits.TextBytes = 8 << 10;
    limits.ValueCost = 64;
    limits.Nesting = 2;
    return limits;
}

// A chapter holding `inner` as its embedded frames.
Bytes Chapter(const Bytes& inner) {
    Bytes body = {'c', '1', 0};
    body.resize(body.size() + 16, 0); // start, end, offsets
    body.insert(body.end(), inner.begin(), inner.end());
    return Id3v2Frame(4, "CHAP", body);
}

TEST(Id3v2Check, TagsThatCostLittlePassAndAreCounted) {
    struct Case {
        const char* name;
        Bytes tag;
        int frames;
        std::uint64_t inflated;
    };
    const Case cases[] = {
        {"no tag at all", ConstantRateAudio(FrameSpec{}, 2), 0, 0},
        {"v2.2", Id3v2TagOf(2, Concat({Title(2, "Song"), Id3v2Frame(2, "TP1", TextBody(0, "A"))})),
         2, 0},
        {"v2.3 with padding", Id3v2TagOf(3, Title(3, "Song"), 0, 500), 1, 0},
        {"v2.4 in UTF-16", Id3v2TagOf(4, Id3v2Frame(4, "TIT2", TextBody(1, Utf16("Song")))), 1, 0},
        {"v2.3 compressed", Id3v2TagOf(3, InflatingTitle(3, 1000)), 1, 1000},
        {"v2.4 compressed", Id3v2TagOf(4, Concat({InflatingTitle(4, 1000), Title(4, "x")})), 2,
         1000},
        // An encrypted frame is kept as bytes: TagLib never inflates it.
        {"v2.4 compressed and encrypted",
         Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, Bytes(100000, 'A')),
                                  V24Compressed | V24LengthGiven | V24Encrypted)),
         1, 0},
        // The whole tag unsynchronised in v2.3: the walk runs over the
        // decoded bytes, where the compressed frame is.
        {"v2.3 unsynchronised",
         Id3v2TagOf(3, Unsynchronise(Concat({Title(3, "\xFF\xFE"), InflatingTitle(3, 1000)})),
                    TagUnsynchronised),
         2, 1000},
        // The extended header's size is skipped before the first frame.
        {"v2.4 extended header",
         Id3v2TagOf(4, Concat({SyncSafe(6), {1, 0}, InflatingTitle(4, 1000)}), TagExtendedHeader),
         1, 1000},
        {"v2.4 with footer", Id3v2TagOf(4, Title(4, "Song"), TagFooter), 1, 0},
        {"a chapter's own title", Id3v2TagOf(4, Chapter(InflatingTitle(4, 1000))), 2, 1000},
    };
    for (const Case& c : cases) {
        const TId3v2Check check = Check(c.tag);
        EXPECT_TRUE(check.Ok()) << c.name << ": " << check.Refusal;
        EXPECT_EQ(check.Frames, c.frames) << c.name;
        EXPECT_EQ(check.InflatedBytes, c.inflated) << c.name;
    }
}

TEST(Id3v2Check, RefusesTagsThatWouldCostTooMuch) {
    // A zlib stream that runs on past its frame's declared size: TagLib
    // inflates to the stream's end, so the count must too.
    const Bytes stream = Zlib(TextBody(0, std::string(100000, 'A')));
    Bytes shortFrame =
        Id3v2Frame(4, "TIT2", Concat({SyncSafe(10), Bytes(stream.begin(), stream.begin() + 4)}),
                   V24Compressed | V24LengthGiven);
    shortFrame.insert(shortFrame.end(), stream.begin() + 4, stream.end());

    // v2.4 frames with v2.3 sizes, as iTunes writes them: the syncsafe
    // reading of 0x00 00 01 00 is 128, the plain one 256, and only the
    // plain one reaches the next frame.
    Bytes itunes = Id3v2Frame(4, "TXXX", TextBody(0, std::string(255, 'x')));
    itunes[4] = 0, itunes[5] = 0, itunes[6] = 1, itunes[7] = 0;

    // Zlib blocks that inflate to nothing (stored, empty): no output, but
    // zlib still reads them all.
    Bytes empty = {0x78, 0x01};
    for (int i = 0; i < 4000; ++i)
        empty.insert(empty.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    const Bytes emptyFrame =
        Id3v2Frame(4, "TIT2", Concat({SyncSafe(1), empty}), V24Compressed | V24LengthGiven);
    TId3v2Limits littleWork = Small();
    littleWork.InflateWork = 8 << 10;

    Bytes values;
    for (int i = 0; i < 200; ++i)
        values.insert(values.end(), {'v', 0});

    struct Case {
        const char* name;
        Bytes tag;
        std::string refusal;
        TId3v2Limits limits = Small();
    };
    const Case cases[] = {
        {"inflates past the limit", Id3v2TagOf(4, InflatingTitle(4, 20000)),
         "its compressed ID3v2 frames inflate to more than 16 KB"},
        {"inflates past the limit in v2.3", Id3v2TagOf(3, InflatingTitle(3, 20000)),
         "its compressed ID3v2 frames inflate to more than"},
        {"several frames together past the limit",
         Id3v2TagOf(4, Concat({InflatingPicture(9000), InflatingPicture(9000)})),
         "inflate to more than"},
        {"a stream longer than its frame", Id3v2TagOf(4, shortFrame), "inflate to more than"},
        {"hidden by unsynchronisation",
         Id3v2TagOf(3, Unsynchronise(Concat({Title(3, "\xFF\xFF\xFF"), InflatingTitle(3, 20000)})),
                    TagUnsynchronised),
         "inflate to more than"},
        {"behind an iTunes size", Id3v2TagOf(4, Concat({itunes, InflatingTitle(4, 20000)})),
         "inflate to more than"},
        {"inside a chapter", Id3v2TagOf(4, Chapter(InflatingTitle(4, 20000))),
         "inflate to more than"},
        {"work without output", Id3v2TagOf(4, emptyFrame), "take too long to inflate", littleWork},
        {"too much text", Id3v2TagOf(4, Title(4, std::string(9000, 'T'))),
         "hold more than 8 KB of text"},
        {"too many values",
         Id3v2TagOf(4,
                    Id3v2Frame(4, "TXXX", TextBody(0, std::string(values.begin(), values.end())))),
         "of text"},
        {"a picture's long description",
         Id3v2TagOf(
             3,
             Id3v2Frame(
                 3, "APIC",
                 Concat({{0}, Bytes{'i', 'm', 'g', 0, 3}, Bytes(9000, 'd'), {0}, Bytes(10, 1)}))),
         "of text"},
        {"chapters nested too deep", Id3v2TagOf(4, Chapter(Chapter(Chapter(Title(4, "x"))))),
         "its ID3v2 chapters nest deeper than 2"},
        {"a tag longer than is read", Id3v2TagOf(4, Title(4, "x"), 0, 70000),
         "its ID3v2 tag takes 68.4 KB, more than the 64 KB read of a tag"},
        {"an unknown version", Id3v2TagOf(5, Title(4, "x")),
         "it has an ID3v2.5 tag; versions 2.2 to 2.4 are read"},
    };
    for (const Case& c : cases) {
        const TId3v2Check check = Check(c.tag, c.limits);
        EXPECT_NE(check.Refusal.find(c.refusal), std::string::npos)
            << c.name << ": '" << check.Refusal << "'";
    }
}

TEST(Id3v2Check, APictureIsNotTextButItsDescriptionIs) {
    // A picture of 40 KB passes 8 KB of text; its bytes are not text.
    const Bytes picture = Id3v2Frame(
        3, "APIC", Concat({{0}, Bytes{'i', 'm', 'g', 0, 3}, Bytes{'d', 0}, Bytes(40000, 0x5A)}));
    const TId3v2Check check = Check(Id3v2TagOf(3, picture), Small());
    EXPECT_TRUE(check.Ok()) << check.Refusal;
    EXPECT_LT(check.TextBytes, 100u);
}

TEST(Id3v2Check, TheDefaultLimitsRefuseAZlibBomb) {
    // 64 MB of one letter compress to about 64 KB; the limits as shipped
    // refuse it after inflating a little over 4 MB of it.
    const Bytes tag = Id3v2TagOf(4, InflatingTitle(4, 64u << 20));
    ASSERT_LT(tag.size(), 100000u);
    const TId3v2Check check = Check(tag);
    EXPECT_EQ(check.Refusal, "its compressed ID3v2 frames inflate to more than 4 MB");
    EXPECT_LT(check.InflatedBytes, (4u << 20) + (128u << 10));
}

TEST(Id3v2Check, HeaderFields) {
    const Bytes tag = Id3v2TagOf(3, Title(3, "x"), TagUnsynchronised | TagFooter);
    const TId3v2Header header = ReadId3v2Header(tag.data(), tag.size());
    EXPECT_TRUE(header.Found);
    EXPECT_EQ(header.Major, 3);
    EXPECT_TRUE(header.Unsynchronised);
    EXPECT_TRUE(header.Footer);
    EXPECT_EQ(header.CompleteSize(), tag.size());
    // A size byte with its high bit set is no size: a tag without frames.
    Bytes broken = tag;
    broken[7] = 0x80;
    EXPECT_EQ(ReadId3v2Header(broken.data(), broken.size()).BodySize, 0u);
    EXPECT_FALSE(ReadId3v2Header(tag.data(), 9).Found);
}

} // namespace
