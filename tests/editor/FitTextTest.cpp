#include "editor/batch/FitText.h"

#include <gtest/gtest.h>

namespace {

// Only what the code page cannot hold changes, and what comes out it holds.
TEST(FitText, OnlyTheCharactersTheCodePageCannotHoldAreWrittenInLatin) {
    const TCodePageFitter fitter;
    struct Case {
        const char* codePage;
        std::string text, fitted;
    };
    const Case cases[] = {
        // To ASCII would take Motörhead's ö; Latin-1 holds it.
        {"ISO-8859-1", "Motörhead", "Motörhead"},
        {"ISO-8859-1", "Жанна Фриске", "Zhanna Friske"},
        {"ISO-8859-1", "Café Жанна", "Café Zhanna"},
        // Russian by BGN's rules, with the text around as context: a lone
        // capital is written all capitals.
        {"ISO-8859-1", "Ж", "ZH"},
        // Central European letters stay in their page and lose only their
        // accents where it lacks them.
        {"WINDOWS-1250", "Příliš žluťoučký", "Příliš žluťoučký"},
        {"ISO-8859-1", "Příliš žluťoučký", "Prílis zlutoucký"},
        // A Latin letter the transliteration gives that the page lacks loses
        // its accent; a lone accent is dropped.
        {"WINDOWS-1251", "Motörhead Ёлка", "Motorhead Ёлка"},
        {"ISO-8859-1", "Київ", "Kiív"},
        {"ISO-8859-1", "Ελλάδα", "Elláda"},
        // Nothing Latin to give: '?'.
        {"ISO-8859-1", "Song \xF0\x9F\x8E\xB5", "Song ?"},
        // Not UTF-8: given back as it is, for the check to refuse.
        {"ISO-8859-1",
         "A\xFF"
         "B",
         "A\xFF"
         "B"},
        {"ISO-8859-1", "", ""},
    };
    for (const Case& c : cases) {
        const TTagEncoding encoding(c.codePage);
        const std::string fitted = fitter.Fit(c.text, encoding);
        EXPECT_EQ(fitted, c.fitted) << c.codePage << ": " << c.text;
        if (c.text.find('\xFF') == std::string::npos) {
            EXPECT_TRUE(encoding.Encode(fitted).Ok) << c.codePage << ": " << fitted;
        }
    }
}

} // namespace
