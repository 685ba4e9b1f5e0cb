// Built into the tag and text module, not into the programs: ICU is
// reached only through it.

#include "editor/batch/FitText.h"

#include "analysis/Utf8Text.h"

#include <stdexcept>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <vector>

struct TFitRules {
    std::unique_ptr<icu::Transliterator> Latin;
    std::unique_ptr<icu::Transliterator> Ascii;
};

namespace {

std::unique_ptr<icu::Transliterator> Rules(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> rules(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !rules)
        throw std::runtime_error(std::string("ICU cannot build the rules '") + id +
                                 "': " + u_errorName(status));
    return rules;
}

bool Fits(const TTagEncoding& encoding, std::string_view utf8) {
    return encoding.Encode(utf8).Ok;
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

TFitRules* NewFitRules() {
    auto rules = std::make_unique<TFitRules>();
    rules->Latin = Rules("Russian-Latin/BGN; Any-Latin; NFC");
    rules->Ascii = Rules("Latin-ASCII");
    return rules.release();
}

void FreeFitRules(TFitRules* rules) {
    delete rules;
}

std::string FitToCodePage(const TFitRules& rules, std::string_view utf8,
                          const TTagEncoding& encoding) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, at);
        if (length == 0) return std::string(utf8); // not UTF-8: nothing to fit
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    // Which characters do not fit: each encoding stops at the first.
    std::vector<bool> unfit(characters.size(), false);
    bool any = false;
    for (std::size_t at = 0, offset = 0; at < characters.size();) {
        const TTagEncodeResult encoded = encoding.Encode(utf8.substr(offset));
        if (encoded.Ok) break;
        std::size_t skipped = 0;
        while (at < characters.size() && skipped < encoded.UnfitOffset) {
            skipped += characters[at].size();
            offset += characters[at].size();
            ++at;
        }
        if (at >= characters.size()) break;
        unfit[at] = any = true;
        offset += characters[at].size();
        ++at;
    }
    if (!any) return std::string(utf8);

    // Each run of characters that do not fit is written in Latin with the
    // whole text as its context (BGN writes Ж before a small letter "Zh",
    // alone "ZH"), right to left so the places before stay where they are.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    std::vector<std::int32_t> starts; // each character's index in `text`
    for (std::int32_t i = 0, n = 0; n < static_cast<std::int32_t>(characters.size()); ++n) {
        starts.push_back(i);
        i = text.moveIndex32(i, 1);
    }
    starts.push_back(text.length());
    std::string result;
    std::vector<std::string> pieces; // right to left
    for (std::size_t end = characters.size(); end > 0;) {
        std::size_t begin = end - 1;
        if (!unfit[begin]) {
            pieces.emplace_back(characters[begin]);
            end = begin;
            continue;
        }
        while (begin > 0 && unfit[begin - 1])
            --begin;
        icu::UnicodeString copy = text;
        UTransPosition at{0, copy.length(), starts[begin], starts[end]};
        rules.Latin->finishTransliteration(copy, at);
        const icu::UnicodeString latin = copy.tempSubStringBetween(starts[begin], at.limit);
        // What the page still cannot hold loses its accents, or becomes '?';
        // an accent left on its own (ї is written í with a diaeresis, which
        // no page holds as one letter) is dropped.
        std::string run;
        for (std::int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
            const UChar32 c = latin.char32At(i);
            icu::UnicodeString one(c);
            std::string letter = Utf8(one);
            if (!Fits(encoding, letter) && u_charType(c) == U_NON_SPACING_MARK) continue;
            if (!Fits(encoding, letter)) {
                rules.Ascii->transliterate(one);
                letter = Utf8(one);
            }
            run += Fits(encoding, letter) ? letter : "?";
        }
        pieces.push_back(std::move(run));
        end = begin;
    }
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        result += *piece;
    return result;
}
