/*
 * Pins down the results of the text helpers at their edges: empty text, missing separators, widths
 * and positions out of range, and bytes outside ASCII. Most tests run a table of inputs through
 * two or three related functions, so that their differences show side by side. The functions keep
 * no state between the calls made here, and the tests can run in any order.
 */
#include "analysis/TextFunctions.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

// Both functions stop at the first zero byte and drop trailing blanks, but TrimText drops leading
// blanks too. The s suffix keeps the zero byte and what follows it in the input; a plain literal
// would end there.
TEST(TextFunctions, TrimmingFollowsTheTagRules) {
    struct Case {
        std::string in, tag, full;
    };
    const Case cases[] = {
        {"AB\0CD  "s, "AB", "AB"},
        {"AB  \0"s, "AB", "AB"},
        {"    ", "", ""},
        {"  A B  ", "  A B", "A B"},
        {"\tA ", "\tA", "\tA"}, // a tab is not a blank
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimTagText(c.in), c.tag) << c.in;
        EXPECT_EQ(TrimText(c.in), c.full) << c.in;
    }
}

TEST(TextFunctions, FieldsCountEmptyOnesButNotATrailingSeparator) {
    struct Case {
        std::string text;
        int count;
        int n;
        std::string field;
    };
    // Fields are numbered from 1, and a number outside the range gives empty text, just as an
    // empty field does. In "a,,b" field 2 is empty but counted, so "b" is field 3; a lone
    // separator counts as no field.
    const Case cases[] = {
        {",", 0, 1, ""},    {",a", 2, 2, "a"},      {"a,,", 2, 2, ""},      {"a,,b", 3, 3, "b"},
        {"a,,b", 3, 4, ""}, {"FN,,20", 3, 3, "20"}, {"FN,L,20", 3, 2, "L"}, {"a,", 1, 1, "a"},
        {"", 0, 1, ""},     {"x", 1, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldCount(c.text, FieldSeparators), c.count) << c.text;
        EXPECT_EQ(ExtractField(c.text, c.n, FieldSeparators), c.field) << c.text << " #" << c.n;
    }
}

TEST(TextFunctions, AlignmentGivesExactlyTheWidth) {
    EXPECT_EQ(AlignLeft("ab", 5, '.'), "ab...");
    EXPECT_EQ(AlignLeft("abcdef", 3, '.'), "abc");
    EXPECT_EQ(AlignRight("ab", 5, ' '), "   ab");
    EXPECT_EQ(AlignRight("Hello", 3, ' '), "Hel");
    // Three fill characters are needed, and the odd one goes right: one before, two after.
    EXPECT_EQ(AlignCenter("ab", 5, '*'), "*ab**");
    EXPECT_EQ(AlignCenter("abcdef", 4, '*'), "abcd");
    for (auto align : {AlignLeft, AlignRight, AlignCenter}) {
        EXPECT_EQ(align("ab", 0, '*'), "");
        EXPECT_EQ(align("ab", -3, '*'), "");
    }
}

TEST(TextFunctions, CaseChangesTouchAsciiLettersOnly) {
    EXPECT_EQ(CapitalizeWords("hello-world (live)", WordStartChars), "Hello-World (Live)");
    EXPECT_EQ(CapitalizeWords("mIXED case", WordStartChars), "MIXED Case");
    EXPECT_EQ(CapitalizeWords("", WordStartChars), "");
    EXPECT_EQ(CapitalizeWords("a  b\tc", WordStartChars), "A  B\tc"); // a tab starts no word
    // A word starts after a member of the set as written, before re-casing:
    // with "x" in the set, the "x" that opens "xa" still starts a word.
    EXPECT_EQ(CapitalizeWords("xa aXb", "x"), "XA aXb");
    EXPECT_EQ(CapitalizeFirst(""), "");
    // The literal is split because a hex escape takes every hex digit that follows, and "a" is
    // one.
    EXPECT_EQ(CapitalizeFirst("\xe9"
                              "a"),
              "\xe9"
              "a");
    EXPECT_EQ(UpperCaseText("a\xe9z"), "A\xe9Z");
    EXPECT_EQ(LowerCaseText("A\xc9Z"), "a\xc9z");
}

TEST(TextFunctions, SplitAtNeedsTheSeparator) {
    EXPECT_EQ(SplitAt("Alpha Beta Gamma", " "), std::make_pair("Alpha"s, "Beta Gamma"s));
    // A missing separator gives two empty parts, not the whole text in one of them.
    EXPECT_EQ(SplitAt("Gamma", " "), std::make_pair(""s, ""s));
    EXPECT_EQ(SplitAt("a b", ""), std::make_pair(""s, ""s));
    EXPECT_EQ(TextBefore("x - y", " - "), "x");
    EXPECT_EQ(TextAfter("x - y", " - "), "y");
}

// The folder keeps its slash, so folder plus name gives back the path. A dot in a folder name
// starts no extension.
TEST(TextFunctions, PathPartsSplitAtTheSlash) {
    struct Case {
        std::string path, name, folder, ext;
    };
    const Case cases[] = {
        {"/music/a.mp3", "a.mp3", "/music/", ".mp3"},
        {"a.mp3", "a.mp3", "", ".mp3"},
        {"/my.folder/song", "song", "/my.folder/", ""},
        {"/music/", "", "/music/", ""},
        {"Song", "Song", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamePart(c.path), c.name) << c.path;
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtPart(c.path), c.ext) << c.path;
    }
}

TEST(TextFunctions, SmallHelpers) {
    // Positions count from 1, in the argument and in the result, which leaves 0 free to mean not
    // found.
    EXPECT_EQ(PosFrom("abcabc", "bc", 1), 2u);
    EXPECT_EQ(PosFrom("abcabc", "bc", 3), 5u);
    EXPECT_EQ(PosFrom("abc", "c", 4), 0u);
    EXPECT_EQ(PosFrom("abc", "a", 0), 0u);
    EXPECT_EQ(PosFrom("abc", "", 1), 0u);
    EXPECT_EQ(PosFrom("", "a", 1), 0u);
    EXPECT_EQ(RepeatChar('x', 3), "xxx");
    EXPECT_EQ(RepeatChar('x', -1), "");
    EXPECT_TRUE(IsDigits("0123"));
    EXPECT_FALSE(IsDigits(""));
    EXPECT_FALSE(IsDigits("12a"));
    EXPECT_EQ(LeftText("abc", 2), "ab");
    EXPECT_EQ(LeftText("abc", 9), "abc");
}
