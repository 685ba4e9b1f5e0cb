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
// ICU lives in the tag and text module (editor/tagtext), which the first
// use loads: a program that never asks for ASCII never loads ICU.

// The rules as ICU builds them; only the module knows their insides.
struct TAsciiRules;
// Builds the rules. Throws std::runtime_error with ICU's reason when they
// cannot be built (ICU's data missing), or with the module's when the
// module cannot be loaded.
TAsciiRules* NewAsciiRules();
void FreeAsciiRules(TAsciiRules* rules);
// UTF-8 to ASCII. Bytes that are not UTF-8 count as characters without an
// ASCII form.
std::string RulesToAscii(const TAsciiRules& rules, std::string_view utf8);

// Building the rules takes ICU a while, so one object serves many texts. An
// object is not safe to share between threads; give each thread its own.
class TAsciiTransliterator {
public:
    // Throws as NewAsciiRules.
    TAsciiTransliterator() : Rules(NewAsciiRules(), &FreeAsciiRules) {}

    std::string ToAscii(std::string_view utf8) const { return RulesToAscii(*Rules, utf8); }

private:
    std::unique_ptr<TAsciiRules, void (*)(TAsciiRules*)> Rules;
};
