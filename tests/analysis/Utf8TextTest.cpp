// Counting and cutting file-system and locale texts at whole characters.

#include "analysis/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "é" is 2 bytes, "€" 3, "🎵" 4.
TEST(Utf8Text, PrefixKeepsWholeCharactersWithinTheBytes) {
    struct Case {
        std::string Text;
        std::size_t Bytes;
        std::string Kept;
    } const cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"ab\u00e9", 3, "ab"},            // é would need bytes 3 and 4
        {"ab\u00e9", 4, "ab\u00e9"},      //
        {"a\u20ac", 3, "a"},              // € needs three
        {"\U0001F3B5x", 3, ""},           // a 4-byte character alone
        {"\U0001F3B5x", 4, "\U0001F3B5"}, //
        {"ab\xE9z", 3, "ab\xE9"},         // Latin-1 é is a byte of its own
        {"a\xC3", 2, "a\xC3"},            // a sequence cut short: one byte
        {"\xE2\x82\xACx", 2, ""},         // whole € does not fit
        {"\xE0\x80\x80", 2, "\xE0\x80"},  // overlong: three single bytes
        {"\xED\xA0\x80", 1, "\xED"},      // a surrogate: three single bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Prefix(c.Text, c.Bytes), c.Kept) << c.Text << " in " << c.Bytes;
}

TEST(Utf8Text, CountsAndHeadsCountCharacters) {
    struct Case {
        std::string Text;
        std::size_t Length;
        std::string FirstTwo;
    } const cases[] = {
        {"", 0, ""},
        {"Caf\u00e9", 4, "Ca"},
        {"\u00e9\u20ac\U0001F3B5", 3, "\u00e9\u20ac"},
        {"\xE9\xE9\xE9", 3, "\xE9\xE9"},     // not UTF-8: every byte a character
        {"\xC3\xA9\xA9", 2, "\xC3\xA9\xA9"}, // é and a stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Length(c.Text), c.Length) << c.Text;
        EXPECT_EQ(Utf8Head(c.Text, 2), c.FirstTwo) << c.Text;
    }
}

// Widths count characters, of the text and of the fill alike.
TEST(Utf8Text, AlignmentCountsCharacters) {
    struct Case {
        char Align;
        std::string Text;
        long long Width;
        std::string Fill, Expected;
    } const cases[] = {
        {'L', "Caf\u00e9", 6, " ", "Caf\u00e9  "},
        {'R', "Caf\u00e9", 6, "\u00b7", "\u00b7\u00b7Caf\u00e9"},
        {'C', "\u00e9", 4, "-", "-\u00e9--"}, // the odd fill goes right
        {'C', "ab", 5, "\u20ac", "\u20acab\u20ac\u20ac"},
        {'L', "\u00e9t\u00e9", 2, " ", "\u00e9t"}, // cut at characters
        {'R', "\u00e9t\u00e9", 2, " ", "\u00e9t"}, // the start is kept
        {'C', "\u00e9t\u00e9", 0, " ", ""},
        {'L', "x", -3, " ", ""},
    };
    for (const Case& c : cases) {
        const std::string got = c.Align == 'L'   ? Utf8AlignLeft(c.Text, c.Width, c.Fill)
                                : c.Align == 'R' ? Utf8AlignRight(c.Text, c.Width, c.Fill)
                                                 : Utf8AlignCenter(c.Text, c.Width, c.Fill);
        EXPECT_EQ(got, c.Expected) << c.Align << " " << c.Text << " " << c.Width;
    }
}

} // namespace
