// Built into the tag and text module, not into the programs: ICU is
// reached only through it.

#include "editor/batch/AsciiText.h"

#include <stdexcept>
#include <unicode/translit.h>
#include <unicode/unistr.h>

struct TAsciiRules {
    std::unique_ptr<icu::Transliterator> Transliterator;
};

TAsciiRules* NewAsciiRules() {
    auto rules = std::make_unique<TAsciiRules>();
    UErrorCode status = U_ZERO_ERROR;
    rules->Transliterator.reset(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !rules->Transliterator)
        throw std::runtime_error(std::string("ICU cannot build the rules for ASCII text: ") +
                                 u_errorName(status));
    return rules.release();
}

void FreeAsciiRules(TAsciiRules* rules) {
    delete rules;
}

std::string RulesToAscii(const TAsciiRules& rules, std::string_view utf8) {
    // Malformed UTF-8 becomes U+FFFD here, which has no ASCII form.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    rules.Transliterator->transliterate(text);
    std::string result;
    result.reserve(static_cast<std::size_t>(text.length()));
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        result.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '?');
    }
    return result;
}
