#pragma once

#include "analysis/DateTime.h"
#include "analysis/FormatSettings.h"

#include <string>
#include <string_view>

// Texts of dates, times and numbers in the user's regional formats. Pure
// functions of their arguments: the formats come in as a TFormatSettings.

// Formats a date and time by a pattern. Letters are case-insensitive:
//   d dd        day without / with a leading zero
//   ddd dddd    the day of the week: the locale's short / long name
//   m mm        month; minutes instead when it follows an hour (hh:mm)
//   mmm mmmm    the locale's short / long name of the month
//   yy yyyy     year in two / four digits
//   h hh        hour (0-23, or 1-12 when the pattern holds am/pm or ampm)
//   n nn        minutes
//   s ss        seconds
//   z zzz       milliseconds
//   am/pm a/p   the half of the day in English, in the case written
//   ampm        the half of the day in the locale's words (TimeAMString,
//               TimePMString)
//   /           the date separator;  :  the time separator
//   "..." '...' literal text; every other character stands as it is.
std::string FormatDateTime(std::string_view pattern, const TDateTimeParts& parts,
                           const TFormatSettings& formats);
std::string FormatDateTime(std::string_view pattern, TDateTime value,
                           const TFormatSettings& formats);

// A number rounded half away from zero to `decimals` places (0 to 9), with the
// decimal separator and, when `grouped`, the thousands separator between
// groups of three digits. A separator of '\0' means the locale has none:
// no grouping, and '.' as the decimal point.
std::string FormatNumber(double value, int decimals, bool grouped, const TFormatSettings& formats);

// Translates a C library strftime format (as nl_langinfo gives D_FMT and
// T_FMT) into a FormatDateTime pattern: "%d.%m.%Y" -> "dd.mm.yyyy",
// "%d %b, %Y" -> "dd mmm, yyyy", "%I:%M:%S %p" -> "hh:nn:ss ampm".
// Conversions that have no counterpart (time zones, week numbers, ...) are
// dropped; other letters become quoted literals so they cannot be read as
// pattern letters.
std::string PatternFromStrftime(std::string_view format);

// The first character of a pattern that is neither a pattern letter nor
// quoted: the separator its fields are written with; `fallback` when none.
char PatternSeparator(std::string_view pattern, char fallback);
