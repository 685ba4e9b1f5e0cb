#include "FormatSettings.h"

#include "LocaleFormats.h"

#include <langinfo.h>

#include <string>

namespace {

std::string LangInfo(nl_item item, const char* fallback) {
    const char* text = nl_langinfo(item);
    return (text && *text) ? std::string(text) : std::string(fallback);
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
    return result;
}
