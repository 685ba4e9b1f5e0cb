#include "editor/batch/AsciiText.h"

#include <stdexcept>
#include <unicode/translit.h>
#include <unicode/unistr.h>

struct TAsciiTransliterator::TRules {
    std::unique_ptr<icu::Transliterator> Transliterator;
};

TAsciiTransliterator::TAsciiTransliterator() : Rules(std::make_unique<TRules>()) {
    UErrorCode status = U_ZERO_ERROR;
    Rules->Transliterator.reset(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !Rules->Transliterator)
        throw std::runtime_error(std::string("ICU cannot build the rules for ASCII text: ") +
                                 u_errorName(status));
}

TAsciiTransliterator::~TAsciiTransliterator() = default;

std::string TAsciiTransliterator::ToAscii(std::string_view utf8) const {
    // Malformed UTF-8 becomes U+FFFD here, which has no ASCII form.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    Rules->Transliterator->transliterate(text);
    std::string result;
    result.reserve(static_cast<std::size_t>(text.length()));
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        result.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '?');
    }
    return result;
}
