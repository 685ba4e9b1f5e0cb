#include "analysis/TagEncoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct DecodeCase {
    const char* Name;
    const char* Encoding;
    // Built from a string literal, so it would end at the first zero byte; a case that needs one
    // must give the length as well.
    std::string Bytes;
    std::string Utf8;
};

class DecodeCases : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, DecodesToUtf8) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(TTagEncoding(c.Encoding).Decode(c.Bytes), c.Utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DecodeCases,
    testing::Values(DecodeCase{"Ascii", "ISO-8859-1", "Song 2", "Song 2"},
                    DecodeCase{"Latin1", "ISO-8859-1", "Caf\xE9 \xFF", "Café ÿ"},
                    // Latin-1 defines every byte, controls included.
                    DecodeCase{"Latin1Control", "ISO-8859-1", "\x05\x80", "\x05\xC2\x80"},
                    DecodeCase{"Cyrillic1251", "windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2",
                               "Привет"},
                    DecodeCase{"Koi8r", "KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
                    // 0x98 is not defined in windows-1251; it shows as U+FFFD.
                    DecodeCase{"Undefined1251Byte", "windows-1251", "a\x98z", "a\xEF\xBF\xBDz"},
                    DecodeCase{"Utf8", "UTF-8", "Caf\xC3\xA9", "Café"},
                    // A tag cut in the middle of a character, and a stray byte.
                    DecodeCase{"Utf8CutShort", "UTF-8", "ab\xC3", "ab\xEF\xBF\xBD"},
                    DecodeCase{"Utf8StrayByte", "UTF-8", "a\x80z", "a\xEF\xBF\xBDz"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.Name; });

TEST(TagEncoding, DefaultIsLatin1AndSingleByteIsDetected) {
    EXPECT_EQ(TTagEncoding().Name(), "ISO-8859-1");
    EXPECT_TRUE(TTagEncoding().IsSingleByte());
    EXPECT_TRUE(TTagEncoding("windows-1251").IsSingleByte());
    EXPECT_FALSE(TTagEncoding("UTF-8").IsSingleByte());
    EXPECT_FALSE(TTagEncoding("SHIFT_JIS").IsSingleByte());
}

TEST(TagEncoding, RefusesUnknownAndAsciiIncompatibleCodePages) {
    try {
        TTagEncoding("no-such-page");
        FAIL() << "accepted an unknown code page";
    } catch (const std::invalid_argument& e) {
        // The message has to repeat the name that was asked for, so that a mistyped code page can
        // be recognised.
        EXPECT_NE(std::string(e.what()).find("no-such-page"), std::string::npos);
    }
    // Their ASCII letters hold zero bytes, or are other bytes altogether.
    EXPECT_THROW(TTagEncoding("UTF-16LE"), std::invalid_argument);
    EXPECT_THROW(TTagEncoding("UCS-4"), std::invalid_argument);
    EXPECT_THROW(TTagEncoding("EBCDIC-US"), std::invalid_argument);
    EXPECT_THROW(TTagEncoding(""), std::invalid_argument);
}

TEST(TagEncoding, EncodesWhatTheCodePageHolds) {
    TTagEncodeResult r = TTagEncoding().Encode("Café");
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.Bytes, "Caf\xE9");
    // Entry i is the offset in Bytes just after character i. The é takes two bytes in the UTF-8
    // input but one in Latin-1, so the last end is 4, not 5.
    EXPECT_EQ(r.CharEnds, (std::vector<std::size_t>{1, 2, 3, 4}));

    r = TTagEncoding("windows-1251").Encode("Привет мир");
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.Bytes, "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0");

    EXPECT_TRUE(TTagEncoding().Encode("").Ok);
}

TEST(TagEncoding, ReportsTheFirstCharacterTheCodePageCannotHold) {
    // No transliteration: "Д" is not silently made "D" or "?".
    TTagEncodeResult r = TTagEncoding().Encode("abДЖ");
    EXPECT_FALSE(r.Ok);
    // "ab" would fit, yet no partial result is handed out: a refused text gives no bytes at all.
    EXPECT_TRUE(r.Bytes.empty());
    EXPECT_EQ(r.Unfit, "Д");
    EXPECT_EQ(r.UnfitOffset, 2u);
    EXPECT_EQ(r.Reason, "the code page ISO-8859-1 cannot hold the character 'Д' (U+0414)");

    r = TTagEncoding("windows-1251").Encode("Привет é");
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Unfit, "é");

    // Beyond the Basic Multilingual Plane.
    r = TTagEncoding("windows-1252").Encode("x\xF0\x9F\x8E\xB5");
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Reason.find("U+1F3B5"), std::string::npos) << r.Reason;
}

TEST(TagEncoding, RefusesTextThatIsNotUtf8) {
    // In order: a lead byte with nothing after it, an overlong form of "/", an encoded surrogate
    // (U+D800), and a three-byte character cut after two bytes.
    for (const std::string bad : {"a\xE9", "\xC0\xAF", "\xED\xA0\x80", "ab\xE2\x82"}) {
        TTagEncodeResult r = TTagEncoding().Encode(bad);
        EXPECT_FALSE(r.Ok) << bad;
        // An empty Unfit tells malformed input apart from a valid character that the page lacks.
        EXPECT_TRUE(r.Unfit.empty());
        EXPECT_NE(r.Reason.find("not valid UTF-8"), std::string::npos);
    }
}

TEST(TagEncoding, KeptBytesCutsOnlyBetweenCharacters) {
    // Two bytes a character in UTF-8: five bytes keep two characters.
    TTagEncodeResult r = TTagEncoding("UTF-8").Encode("ééé");
    ASSERT_TRUE(r.Ok);
    std::size_t characters = 0;
    // The characters end at 2, 4 and 6. A limit of 5 falls inside the third, so the cut goes back
    // to 4 and the count becomes 2.
    EXPECT_EQ(r.KeptBytes(5, &characters), 4u);
    EXPECT_EQ(characters, 2u);
    EXPECT_EQ(r.KeptBytes(6, &characters), 6u);
    EXPECT_EQ(characters, 3u);
    EXPECT_EQ(r.KeptBytes(0, &characters), 0u);
    EXPECT_EQ(characters, 0u);

    // One byte a character in a single-byte page.
    r = TTagEncoding("windows-1251").Encode("Привет");
    EXPECT_EQ(r.KeptBytes(4, &characters), 4u);
    EXPECT_EQ(characters, 4u);
}

TEST(TagEncoding, EveryByteOfASingleByteCodePageRoundTrips) {
    const TTagEncoding page("windows-1251");
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. Byte 0 is left out.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string text = page.Decode(byte);
        // U+FFFD stands for an undefined byte and has no place in windows-1251, so encoding it
        // could not give the byte back.
        if (text == "\xEF\xBF\xBD") continue; // not defined in the page
        TTagEncodeResult r = page.Encode(text);
        ASSERT_TRUE(r.Ok) << b << ": " << r.Reason;
        EXPECT_EQ(r.Bytes, byte) << b;
    }
}

TEST(TagEncoding, ARoomEncodesOnlyTheCharactersThatStartWithinIt) {
    // Two bytes a character: the second starts at byte 2, within a room of
    // 3, and runs past it, so KeptBytes can still cut it off.
    TTagEncodeResult r = TTagEncoding("UTF-8").Encode("ééééé", 3);
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.CharEnds, (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(r.Characters, 5u);
    std::size_t characters = 0;
    EXPECT_EQ(r.KeptBytes(3, &characters), 2u);
    EXPECT_EQ(characters, 1u);

    // The room is bytes of the code page, not of the UTF-8 text.
    r = TTagEncoding("windows-1251").Encode("Привет мир", 6);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Bytes, "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(r.Characters, 10u);

    // A text within its room is the whole text, as without one.
    EXPECT_EQ(TTagEncoding().Encode("Café", 30).Bytes, TTagEncoding().Encode("Café").Bytes);
}

} // namespace
