/*
 * Writes dates, times and numbers by pattern and locale settings, and translates strftime formats
 * into the same pattern language. In a pattern, runs of letters such as "dd" or "nn" are fields
 * and literal letters stand in quotes. PatternFromStrftime produces such patterns, FormatDateTime
 * reads them from left to right, and PatternSeparator picks the separator out of one. They have to
 * agree on quoting and on the am/pm markers, so a change to that syntax touches all three and
 * UsesTwelveHours. No state is kept between calls.
 */
#include "analysis/LocaleFormats.h"

#include "analysis/TextFunctions.h"

#include <cmath>
#include <cstdio>

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Only the text is lowered, so the prefix must be given in lower case. `at` may not exceed the
// text's size, or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (AsciiLower(text[at + k]) != prefix[k]) return false;
    return true;
}

// Index just past the quoted run that starts at `at` (the closing quote is
// optional: an unterminated quote runs to the end).
std::size_t SkipQuoted(std::string_view pattern, std::size_t at) {
    // Only the same quote character closes the run, so an apostrophe inside double quotes is plain
    // text.
    const std::size_t close = pattern.find(pattern[at], at + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Counts equal letters without regard to case, so "Mm" is a run of 2. The character at `at` must
// exist; the result is at least 1.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
    std::size_t n = 1;
    while (at + n < pattern.size() && AsciiLower(pattern[at + n]) == AsciiLower(pattern[at]))
        ++n;
    return n;
}

// Looks through the whole pattern in advance, because the hour usually stands before the marker
// that decides how it is written. Quoted text is skipped, so a literal "am/pm" in quotes does not
// switch the clock.
bool UsesTwelveHours(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size();) {
        if (IsQuote(pattern[i])) {
            i = SkipQuoted(pattern, i);
            continue;
        }
        if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p") ||
            StartsWithNoCase(pattern, i, "ampm"))
            return true;
        ++i;
    }
    return false;
}

// `digits` is a minimum width: 7 with 2 gives "07", while 2024 with 1 is still written in full.
void AppendNumber(std::string& out, long long value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", digits, value);
    out += buffer;
}

// The name of a month (1 to 12) or weekday (0 to 6); empty out of range.
template <std::size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int index) {
    // A static empty string, so that the returned reference stays valid when there is no name.
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : none;
}

} // namespace

std::string FormatDateTime(std::string_view pattern, const TDateTimeParts& parts,
                           const TFormatSettings& formats) {
    const bool twelveHours = UsesTwelveHours(pattern);
    const bool afternoon = parts.Hour >= 12;
    std::string out;
    bool afterHour = false; // "m" right after an hour means minutes
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const char lower = AsciiLower(c);
        if (IsQuote(c)) {
            // Copies what lies between the quotes, or the rest of the pattern when the closing
            // quote is absent. Like the markers below, quoted text leaves afterHour alone, so in
            // "hh'h'mm" the "mm" still means minutes.
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = SkipQuoted(pattern, i);
            continue;
        }
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            // The case of the marker's first letter selects the case of the output; "ampm" below
            // takes the locale's own words instead.
            out += c == 'A' ? (afternoon ? "PM" : "AM") : (afternoon ? "pm" : "am");
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "ampm")) {
            out += afternoon ? formats.TimePMString : formats.TimeAMString;
            i += 4;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "a/p")) {
            out += c == 'A' ? (afternoon ? 'P' : 'A') : (afternoon ? 'p' : 'a');
            i += 3;
            continue;
        }
        const std::size_t run = RunLength(pattern, i);
        const int two = run >= 2 ? 2 : 1; // "d" or "dd"; longer runs repeat
        switch (lower) {
        case 'd':
            if (run >= 3) {
                // At most four letters are used up at once, so "ddddd" gives the full day name and
                // then the day number.
                const int name = run >= 4 ? 4 : 3;
                out += NameAt(name == 4 ? formats.LongDayNames : formats.ShortDayNames,
                              DayOfWeek(parts));
                i += name;
                break;
            }
            AppendNumber(out, parts.Day, two);
            i += two;
            break;
        case 'm':
            if (run >= 3) {
                const int name = run >= 4 ? 4 : 3;
                out += NameAt(name == 4 ? formats.LongMonthNames : formats.ShortMonthNames,
                              parts.Month - 1);
                i += name;
                break;
            }
            // "hh:mm" gives hour and minute, "mm.yyyy" gives the month. Runs of three or more are
            // handled above and are month names even after an hour.
            AppendNumber(out, afterHour ? parts.Minute : parts.Month, two);
            i += two;
            break;
        case 'y':
            // One or two letters give two digits, so 2005 becomes "05"; longer runs give at least
            // four. Unlike the other fields, the whole run is used up.
            if (run <= 2)
                AppendNumber(out, parts.Year % 100, 2);
            else
                AppendNumber(out, parts.Year, 4);
            i += run;
            break;
        case 'h': {
            int hour = parts.Hour;
            // On the twelve-hour clock 0 and 12 both read 12, and 13 reads 1.
            if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
            AppendNumber(out, hour, two);
            i += two;
            break;
        }
        case 'n':
            AppendNumber(out, parts.Minute, two);
            i += two;
            break;
        case 's':
            AppendNumber(out, parts.Second, two);
            i += two;
            break;
        case 'z':
            // 7 milliseconds read "007" for "zzz" and "7" for a single "z".
            AppendNumber(out, parts.Millisecond, run >= 3 ? 3 : 1);
            i += run >= 3 ? 3 : 1;
            break;
        default:
            // Separators and literals do not break "hh:mm".
            if (c == '/')
                out += formats.DateSeparator ? formats.DateSeparator : '/';
            else if (c == ':')
                out += formats.TimeSeparator ? formats.TimeSeparator : ':';
            else
                out += c;
            ++i;
            // Skips the update of afterHour below the switch, which only fields may change.
            continue;
        }
        // Holds for the next field only: in "hh:mm mm" the first "mm" is the minute and the second
        // the month.
        afterHour = lower == 'h';
    }
    return out;
}

std::string FormatDateTime(std::string_view pattern, TDateTime value,
                           const TFormatSettings& formats) {
    return FormatDateTime(pattern, DecodeDateTime(value), formats);
}

std::string FormatNumber(double value, int decimals, bool grouped, const TFormatSettings& formats) {
    // NaN is the one value unequal to itself. These cases leave early because the digit handling
    // below needs a finite number.
    if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-INF" : "INF");
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // Round half away from zero, as people round by hand (2.5 -> 3).
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits = buffer;
    // Guarantees at least one digit before the decimal separator: 0.05 with two decimals scales to
    // "5", is padded to "005" and splits into "0" and "05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());

    std::string out;
    // The sign depends on the rounded value, so -0.001 with two decimals reads "0.00" without a
    // minus.
    if (value < 0 && scaled != 0) out += '-';
    for (std::size_t k = 0; k < whole.size(); ++k) {
        // Counts the digits left, as FormatThousands does, but over the whole part only, so the
        // decimals are not grouped.
        if (grouped && formats.ThousandSeparator && k > 0 && (whole.size() - k) % 3 == 0)
            out += formats.ThousandSeparator;
        out += whole[k];
    }
    if (decimals > 0) {
        out += formats.DecimalSeparator ? formats.DecimalSeparator : '.';
        out += fraction;
    }
    return out;
}

std::string PatternFromStrftime(std::string_view format) {
    std::string out;
    bool inQuote = false; // a run of literal letters, kept in "..."
    // Letters would be read as fields, so they go inside double quotes, opened at the first letter
    // and closed at the next other character. "%d de %B" becomes dd "de" mmmm. A quote character
    // is itself wrapped in quotes of the other kind.
    auto literal = [&](char c) {
        if (IsAsciiLetter(c)) {
            if (!inQuote) out += '"';
            inQuote = true;
            out += c;
            return;
        }
        if (inQuote) out += '"';
        inQuote = false;
        if (c == '"')
            out += "'\"'";
        else if (c == '\'')
            out += "\"'\"";
        else
            out += c;
    };
    // Adds a field, closing an open literal first so that the field is not taken as text. `text`
    // must not be empty, since its first letter is examined.
    auto pattern = [&](std::string_view text) {
        if (inQuote) out += '"';
        inQuote = false;
        // "%m%b" must not run together into one "mmmmm".
        if (!out.empty() && AsciiLower(out.back()) == AsciiLower(text.front())) out += "\"\"";
        out += text;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal(format[i]);
            continue;
        }
        // %[flags][width][E|O]conversion
        bool unpadded = false;
        std::size_t k = i + 1;
        // Of the flags only '-' has an effect, choosing the one-letter field without a leading
        // zero; the others, the width and the E or O modifier are read past.
        while (k < format.size() &&
               std::string_view("_-0^#").find(format[k]) != std::string_view::npos)
            unpadded = unpadded || format[k++] == '-';
        while (k < format.size() && format[k] >= '0' && format[k] <= '9')
            ++k;
        if (k < format.size() && (format[k] == 'E' || format[k] == 'O')) ++k;
        // A '%' with no conversion after it ends the translation and adds nothing.
        if (k >= format.size()) break;
        i = k;
        switch (format[k]) {
        case 'd':
            pattern(unpadded ? "d" : "dd");
            break;
        case 'e':
            pattern("d");
            break;
        case 'm':
            pattern(unpadded ? "m" : "mm");
            break;
        case 'y':
            pattern("yy");
            break;
        case 'Y':
            pattern("yyyy");
            break;
        case 'H':
        case 'I':
            // Both hour conversions give the same field; FormatDateTime chooses the twelve-hour
            // clock by the am/pm marker in the finished pattern.
            pattern(unpadded ? "h" : "hh");
            break;
        case 'k':
        case 'l':
            pattern("h");
            break;
        case 'M':
            // Minutes become "n", which does not depend on an hour standing before it as "m" does.
            pattern(unpadded ? "n" : "nn");
            break;
        case 'S':
            pattern(unpadded ? "s" : "ss");
            break;
        case 'a':
            pattern("ddd");
            break;
        case 'A':
            pattern("dddd");
            break;
        case 'b':
        case 'h':
            pattern("mmm");
            break;
        case 'B':
            pattern("mmmm");
            break;
        case 'p':
        case 'P': // the locale's words have no lower-case form of their own
            pattern("ampm");
            break;
        case 'D':
            pattern("mm/dd/yy");
            break;
        case 'F':
            pattern("yyyy-mm-dd");
            break;
        case 'T':
            pattern("hh:nn:ss");
            break;
        case 'R':
            pattern("hh:nn");
            break;
        case 'r':
            pattern("hh:nn:ss ampm");
            break;
        case 'n':
            literal('\n');
            break;
        case 't':
            literal('\t');
            break;
        case '%':
            literal('%');
            break;
        default:
            break; // time zones, week numbers, ...: no counterpart
        }
    }
    // Closes a literal that runs to the end, as in "%H h", which becomes hh "h".
    if (inQuote) out += '"';
    return out;
}

char PatternSeparator(std::string_view pattern, char fallback) {
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsQuote(c)) {
            i = SkipQuoted(pattern, i);
            continue;
        }
        if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p")) {
            // The slash inside these markers must not pass for the separator. "ampm" needs no such
            // step, as letters are ignored anyway.
            i += StartsWithNoCase(pattern, i, "a/p") ? 3 : 5;
            continue;
        }
        // Blanks, digits, letters and bytes outside ASCII do not count, whether char is signed or
        // not. "dd.mm.yyyy" gives '.', while "hh nn" gives the fallback.
        const bool punctuation =
            c > ' ' && c < 0x7f && !IsAsciiLetter(c) && !(c >= '0' && c <= '9');
        if (punctuation) return c;
        ++i;
    }
    return fallback;
}
