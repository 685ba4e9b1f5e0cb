// Values with markup, separators and line breaks through each escaping.

#include "editor/export/ExportEscape.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportEscape, ValuesCannotBreakTheDocument) {
    struct Case {
        const char* value;
        const char* html;
        const char* csv;
        const char* m3u;
    };
    // HTML escapes every ampersand, even one that already opens an entity. CSV quotes a value
    // holding a comma, semicolon, tab, quote or line break and doubles its quotes, so a lone quote
    // becomes four. The apostrophe goes in before the quoting: "=1,2" ends up as '=1,2 inside
    // quotes. M3U turns each CR and each LF into its own space, which is why the closing "\r\n"
    // leaves two.
    const Case cases[] = {
        {"Plain Title", "Plain Title", "Plain Title", "Plain Title"},
        {"<b>Tom & Jerry</b>", "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;", "<b>Tom & Jerry</b>",
         "<b>Tom & Jerry</b>"},
        {"Say \"hi\"", "Say &quot;hi&quot;", "\"Say \"\"hi\"\"\"", "Say \"hi\""},
        {"It's", "It&#39;s", "It's", "It's"},
        {"Smith, John", "Smith, John", "\"Smith, John\"", "Smith, John"},
        {"a;b\tc", "a;b\tc", "\"a;b\tc\"", "a;b\tc"},
        {"two\nlines\r\n", "two\nlines\r\n", "\"two\nlines\r\n\"", "two lines  "},
        {"#EXTINF", "#EXTINF", "#EXTINF", "#EXTINF"},
        {"&amp;", "&amp;amp;", "\"&amp;\"", "&amp;"},
        {"\"", "&quot;", "\"\"\"\"", "\""},
        {"", "", "", ""},
        {"caf\xe9", "caf\xe9", "caf\xe9", "caf\xe9"}, // code-page bytes pass as they are
        // What a spreadsheet would run as a formula stays text behind an
        // apostrophe; the same characters later in a value are harmless.
        {"=HYPERLINK(\"http://x\")", "=HYPERLINK(&quot;http://x&quot;)",
         "\"'=HYPERLINK(\"\"http://x\"\")\"", "=HYPERLINK(\"http://x\")"},
        {"+1+cmd|' /C calc'!A0", "+1+cmd|&#39; /C calc&#39;!A0", "'+1+cmd|' /C calc'!A0",
         "+1+cmd|' /C calc'!A0"},
        {"-2+3", "-2+3", "'-2+3", "-2+3"},
        {"@SUM(A1:A9)", "@SUM(A1:A9)", "'@SUM(A1:A9)", "@SUM(A1:A9)"},
        {"\t=1", "\t=1", "\"'\t=1\"", "\t=1"},
        {"\r=1", "\r=1", "\"'\r=1\"", " =1"},
        {"=1,2", "=1,2", "\"'=1,2\"", "=1,2"},
        {"a=1-b@c", "a=1-b@c", "a=1-b@c", "a=1-b@c"},
        {"  =1", "  =1", "'  =1", "  =1"}, // aligned right
    };
    // Each routine gets the raw value, never another routine's result.
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeHtml(c.value), c.html) << c.value;
        EXPECT_EQ(EscapeCsv(c.value), c.csv) << c.value;
        EXPECT_EQ(EscapeM3u(c.value), c.m3u) << c.value;
    }
}

TEST(ExportEscape, NamesAndRoutines) {
    struct Case {
        const char* name;
        TExportEscape escape;
        TValueEscape routine;
    };
    // The mixed spellings show that the lookup ignores case. None has a null routine, so a caller
    // must test the pointer before calling it.
    const Case cases[] = {
        {"none", TExportEscape::None, nullptr},
        {"html", TExportEscape::Html, EscapeHtml},
        {"CSV", TExportEscape::Csv, EscapeCsv},
        {"M3u", TExportEscape::M3u, EscapeM3u},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ExportEscapeByName(c.name), c.escape) << c.name;
        EXPECT_EQ(ExportEscapeRoutine(c.escape), c.routine) << c.name;
        // The name given back need not be spelled as in the table, but reading it must lead to the
        // same escaping.
        EXPECT_EQ(ExportEscapeByName(ExportEscapeName(c.escape)), c.escape) << c.name;
    }
    // An unknown or empty name gives no value instead of None, so a misspelt name can be told from
    // a chosen "none".
    EXPECT_EQ(ExportEscapeByName("xml"), std::nullopt);
    EXPECT_EQ(ExportEscapeByName(""), std::nullopt);
}

} // namespace
