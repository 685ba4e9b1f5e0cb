// Built into the tag and text module, not into the programs: ICU is
// reached only through it. The texts are collected in CodePageTexts.cpp.

#include "editor/batch/CodePageGuess.h"

#include "analysis/TagEncoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <unicode/uchar.h>
#include <unicode/ucsdet.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

namespace {

// How much each judge counts. The detector knows languages, but a few
// dozen short titles give it little to go on; a reading with undefined
// bytes or mixed scripts is wrong whatever the statistics say.
constexpr double PlausibleWeight = 0.6;
constexpr double DetectorWeight = 0.4;
// A page of the same letters as the one the detector names (Latin-1 for
// windows-1252) gets this share of its confidence: their texts read alike
// but where they differ.
constexpr double RelativeShare = 0.8;

// What a fault of each kind weighs, against one character beyond ASCII.
constexpr double UndefinedWeight = 3; // U+FFFD or a control character
constexpr double SymbolWeight = 2;    // a symbol against a letter
constexpr double MixedWeight = 1;     // each letter of a word of two scripts
constexpr double CaseWeight = 1;      // a capital after a small letter in a word
constexpr double AccentWeight = 1;    // each accented letter past half a Latin word

std::vector<UChar32> CodePoints(std::string_view utf8) {
    std::vector<UChar32> points;
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        points.push_back(c < 0 ? 0xFFFD : c);
    }
    return points;
}

bool IsLetter(UChar32 c) {
    return u_isalpha(c) != 0;
}

// Punctuation that stands against letters in ordinary text: quotes,
// brackets and dashes («Кино», „Lied“, Rock–Pop).
bool IsJoiningPunctuation(UChar32 c) {
    switch (u_charType(c)) {
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_DASH_PUNCTUATION:
        return true;
    default:
        return false;
    }
}

bool IsMark(UChar32 c) {
    const std::int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
           type == U_ENCLOSING_MARK;
}

struct TFaults {
    std::size_t Beyond = 0; // characters beyond ASCII
    double Weight = 0;
};

void CountWord(const std::vector<UChar32>& word, TFaults& faults) {
    std::set<UScriptCode> scripts;
    std::size_t letters = 0, beyondLetters = 0;
    bool latinOnly = true;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const UChar32 c = word[i];
        if (c >= 0x80) ++faults.Beyond;
        if (c == 0xFFFD || (c >= 0x80 && u_iscntrl(c))) {
            faults.Weight += UndefinedWeight;
            continue;
        }
        if (IsLetter(c)) {
            ++letters;
            if (c >= 0x80) ++beyondLetters;
            UErrorCode status = U_ZERO_ERROR;
            const UScriptCode script = uscript_getScript(c, &status);
            if (U_SUCCESS(status) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
                scripts.insert(script);
                latinOnly = latinOnly && script == USCRIPT_LATIN;
            }
            if (i > 0 && IsLetter(word[i - 1]) && u_islower(word[i - 1]) && u_isupper(c) &&
                (c >= 0x80 || word[i - 1] >= 0x80))
                faults.Weight += CaseWeight;
            continue;
        }
        if (c < 0x80 || IsMark(c) || u_isdigit(c) || IsJoiningPunctuation(c)) continue;
        const bool touches =
            (i > 0 && IsLetter(word[i - 1])) || (i + 1 < word.size() && IsLetter(word[i + 1]));
        if (touches) faults.Weight += SymbolWeight;
    }
    if (scripts.size() > 1) faults.Weight += MixedWeight * static_cast<double>(beyondLetters);
    if (latinOnly && letters >= 3 && beyondLetters > (letters + 1) / 2)
        faults.Weight += AccentWeight * static_cast<double>(beyondLetters - (letters + 1) / 2);
}

void CountText(std::string_view utf8, TFaults& faults) {
    std::vector<UChar32> word;
    for (const UChar32 c : CodePoints(utf8)) {
        if (u_isUWhiteSpace(c)) {
            CountWord(word, faults);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    CountWord(word, faults);
}

// A code page's name as the detector and iconv may both spell it:
// "windows-1251", "WINDOWS-1251" and "CP1251" alike.
std::string Canonical(std::string_view name) {
    std::string canonical;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            canonical.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (canonical.rfind("CP125", 0) == 0) canonical = "WINDOWS" + canonical.substr(2);
    if (canonical == "LATIN1") canonical = "ISO88591";
    if (canonical == "LATIN2") canonical = "ISO88592";
    return canonical;
}

// Pages that hold the same letters at mostly the same bytes; the
// detector tells only one of each group.
// clang-format off
const std::vector<std::vector<std::string>> Relatives = {
    {"ISO88591", "WINDOWS1252", "ISO885915"},
    {"ISO88592", "WINDOWS1250"},
    {"KOI8R", "KOI8U"},
    {"ISO88597", "WINDOWS1253"},
    {"ISO88599", "WINDOWS1254"},
};
// clang-format on

bool Related(const std::string& a, const std::string& b) {
    for (const std::vector<std::string>& group : Relatives)
        if (std::find(group.begin(), group.end(), a) != group.end() &&
            std::find(group.begin(), group.end(), b) != group.end())
            return true;
    return false;
}

struct TDetected {
    std::string Name; // canonical
    int Confidence = 0;
};

// ICU's matches for all the texts together, one a line.
std::vector<TDetected> Detect(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += text + "\n";
    std::vector<TDetected> found;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status),
                                                                        &ucsdet_close);
    if (U_FAILURE(status)) return found;
    ucsdet_setText(detector.get(), all.data(), static_cast<std::int32_t>(all.size()), &status);
    std::int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status)) return found;
    for (std::int32_t i = 0; i < count; ++i) {
        UErrorCode each = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[i], &each);
        const std::int32_t confidence = ucsdet_getConfidence(matches[i], &each);
        if (U_SUCCESS(each) && name) found.push_back({Canonical(name), confidence});
    }
    return found;
}

int ConfidenceIn(const std::string& candidate, const std::vector<TDetected>& detected) {
    double best = 0;
    for (const TDetected& match : detected) {
        if (match.Name == candidate)
            best = std::max(best, double(match.Confidence));
        else if (Related(match.Name, candidate))
            best = std::max(best, RelativeShare * match.Confidence);
    }
    return static_cast<int>(std::lround(best));
}

bool BeyondAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

double Plausibility(const std::vector<std::string>& texts) {
    TFaults faults;
    for (const std::string& text : texts)
        CountText(text, faults);
    if (faults.Beyond == 0) return 1;
    return std::max(0.0, 1 - faults.Weight / static_cast<double>(faults.Beyond));
}

TCodePageGuess GuessCodePage(const std::vector<std::string>& texts,
                             const std::vector<std::string>& candidates) {
    TCodePageGuess guess;
    std::vector<std::string> telling;
    std::set<std::string> seen;
    for (const std::string& text : texts) {
        if (!BeyondAscii(text)) continue;
        telling.push_back(text);
        if (seen.insert(text).second && guess.Samples.size() < MaxCodePageSamples)
            guess.Samples.push_back(text);
    }
    guess.Telling = telling.size();
    const std::vector<TDetected> detected =
        telling.empty() ? std::vector<TDetected>() : Detect(telling);
    for (const std::string& name : candidates) {
        std::optional<TTagEncoding> encoding;
        try {
            encoding.emplace(name);
        } catch (const std::exception&) {
            continue;
        }
        if (!encoding->IsSingleByte()) continue;
        std::vector<std::string> read;
        read.reserve(telling.size());
        for (const std::string& text : telling)
            read.push_back(encoding->Decode(text));
        TCodePageRank rank;
        rank.Name = name;
        rank.Plausible = Plausibility(read);
        rank.DetectorConfidence = ConfidenceIn(Canonical(name), detected);
        rank.Score = static_cast<int>(std::lround(100 * PlausibleWeight * rank.Plausible +
                                                  DetectorWeight * rank.DetectorConfidence));
        guess.Ranks.push_back(std::move(rank));
    }
    std::stable_sort(
        guess.Ranks.begin(), guess.Ranks.end(),
        [](const TCodePageRank& a, const TCodePageRank& b) { return a.Score > b.Score; });
    return guess;
}
