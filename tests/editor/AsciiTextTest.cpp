#include "editor/batch/AsciiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiText, EveryScriptInPlainLetters) {
    const TAsciiTransliterator ascii;
    struct Case {
        std::string text, ascii;
    };
    const Case cases[] = {
        // Any-Latin writes Ж as Ž (ISO 9), so ASCII gets a plain Z.
        {"Жанна Café", "Zanna Cafe"},
        {"Straße Ørsted Æther", "Strasse Orsted AEther"},
        {"Ελλάδα", "Ellada"},
        {"東京", "dong jing"},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x94 dash", "\"quoted\" - dash"},
        // No ASCII form at all: an emoji, bytes that are not UTF-8.
        {"Song \xF0\x9F\x8E\xB5", "Song ?"},
        {"A\xFF"
         "B",
         "A?B"},
        {"Plain ASCII, kept: 100%", "Plain ASCII, kept: 100%"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ascii.ToAscii(c.text), c.ascii) << c.text;
}

} // namespace
