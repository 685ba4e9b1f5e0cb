#pragma once

#include <memory>
#include <string>
#include <string_view>

// Text for players that show only ASCII: 'Жанна Café' becomes 'Zanna Cafe'.
//
// ICU's "Any-Latin; Latin-ASCII" rules write every script in Latin letters
// and then drop the accents. A character those rules leave outside ASCII
// (an emoji, a symbol) becomes '?', so the result is always ASCII.
//
// Building the rules takes ICU a while, so one object serves many texts. An
// object is not safe to share between threads; give each thread its own.
class TAsciiTransliterator {
public:
    // Throws std::runtime_error with ICU's reason when the rules cannot be
    // built (ICU's data missing).
    TAsciiTransliterator();
    ~TAsciiTransliterator();
    TAsciiTransliterator(const TAsciiTransliterator&) = delete;
    TAsciiTransliterator& operator=(const TAsciiTransliterator&) = delete;

    // UTF-8 to ASCII. Bytes that are not UTF-8 count as characters without
    // an ASCII form.
    std::string ToAscii(std::string_view utf8) const;

private:
    struct TRules;
    std::unique_ptr<TRules> Rules;
};
