#include "analysis/FormatSettings.h"

#include "analysis/LocaleFormats.h"
#include "analysis/TagEncoding.h"

#include <langinfo.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

std::string LangInfo(nl_item item, const char* fallback) {
    const char* text = nl_langinfo(item);
    return (text && *text) ? std::string(text) : std::string(fallback);
}

// A locale's word in UTF-8: the locale gives it in its own character set
// (ISO-8859-6 for ar_EG, UTF-8 for ar_EG.UTF-8).
std::string LocaleWord(nl_item item, const std::string& codeset) {
    const std::string word = LangInfo(item, "");
    const bool ascii = std::all_of(word.begin(), word.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || codeset == "UTF-8") return word;
    try {
        return TTagEncoding(codeset).Decode(word);
    } catch (const std::invalid_argument&) {
        return word; // a character set iconv does not know: the bytes as they are
    }
}

// Fills the names a locale gives; a name it leaves empty keeps the default.
template <std::size_t N>
void Names(std::array<std::string, N>& names, nl_item first, const std::string& codeset) {
    for (std::size_t k = 0; k < N; ++k)
        if (std::string word = LocaleWord(static_cast<nl_item>(first + k), codeset); !word.empty())
            names[k] = std::move(word);
}

// Texts are single bytes here; a locale's separator may be a multi-byte
// UTF-8 character (a no-break space in French or Russian): it becomes `wide`.
char SingleByte(const std::string& text, char none, char wide) {
    if (text.empty()) return none;
    return text.size() == 1 ? text[0] : wide;
}

} // namespace

TFormatSettings TFormatSettings::FromProcessLocale() {
    // nl_langinfo follows the calling thread's locale (uselocale), else the
    // one the program chose with setlocale.
    TFormatSettings result;
    std::string timeFormat = LangInfo(T_FMT, "%H:%M:%S");
    // Some locales give their 12-hour form as "%r"; spell it out.
    if (const auto at = timeFormat.find("%r"); at != std::string::npos)
        timeFormat.replace(at, 2, LangInfo(T_FMT_AMPM, "%I:%M:%S %p"));
    result.ShortDateFormat = PatternFromStrftime(LangInfo(D_FMT, "%m/%d/%y"));
    result.LongTimeFormat = PatternFromStrftime(timeFormat);
    result.DateSeparator = PatternSeparator(result.ShortDateFormat, '/');
    result.TimeSeparator = PatternSeparator(result.LongTimeFormat, ':');
    result.ThousandSeparator = SingleByte(LangInfo(THOUSEP, ""), '\0', ' ');
    result.DecimalSeparator = SingleByte(LangInfo(RADIXCHAR, "."), '.', '.');

    const std::string codeset = LangInfo(CODESET, "ANSI_X3.4-1968");
    Names(result.ShortMonthNames, ABMON_1, codeset);
    Names(result.LongMonthNames, MON_1, codeset);
    Names(result.ShortDayNames, ABDAY_1, codeset);
    Names(result.LongDayNames, DAY_1, codeset);
    // A 24-hour locale may have no words for the halves of the day; its
    // formats then never ask for them.
    result.TimeAMString = LocaleWord(AM_STR, codeset);
    result.TimePMString = LocaleWord(PM_STR, codeset);
    return result;
}
