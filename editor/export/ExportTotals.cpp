/*
 * Turns totals into display text with integer division throughout. Minutes and megabytes are first
 * rounded to a whole count of tenths, then split into whole part and last digit, so rounding
 * happens once and carries into the whole part.
 */
#include "editor/export/ExportTotals.h"

#include "analysis/LocaleFormats.h"

#include <cstdio>

namespace {

// A count of tenths as "whole.tenth", the whole part grouped or not.
std::string TenthsText(std::int64_t tenths, bool grouped, const TFormatSettings& formats) {
    // Tenths must not be negative, or the last character would not be a digit.
    const std::string whole =
        grouped ? GroupedText(tenths / 10, formats) : std::to_string(tenths / 10);
    const char point = formats.DecimalSeparator ? formats.DecimalSeparator : '.';
    return whole + point + static_cast<char>('0' + tenths % 10);
}

// numerator / denominator rounded half up, for numbers that are not negative.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    // Adding half the divisor before the cut rounds up from the half: 87 / 6 is 90 / 6 = 15, 86 /
    // 6 is 89 / 6 = 14.
    return (numerator + denominator / 2) / denominator;
}

} // namespace

std::string GroupedText(std::int64_t value, const TFormatSettings& formats) {
    // Exact for every total below 2^53: far beyond any collection's bytes.
    return FormatNumber(static_cast<double>(value), 0, true, formats);
}

std::string MinutesText(std::int64_t seconds, bool grouped, const TFormatSettings& formats) {
    return TenthsText(RoundedQuotient(seconds, 6), grouped, formats);
}

std::string HoursMinutesSecondsText(std::int64_t seconds, const TFormatSettings& formats) {
    // A zero separator would end the returned C string after the hours.
    const char separator = formats.TimeSeparator ? formats.TimeSeparator : ':';
    char text[64];
    std::snprintf(text, sizeof text, "%02lld%c%02lld%c%02lld",
                  static_cast<long long>(seconds / 3600), separator,
                  static_cast<long long>(seconds / 60 % 60), separator,
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string KiloBytesText(std::int64_t bytes) {
    return std::to_string(bytes / 1024);
}

std::string KiloBytesGroupedText(std::int64_t bytes, const TFormatSettings& formats) {
    return GroupedText(RoundedQuotient(bytes, 1024), formats);
}

std::string MegaBytesText(std::int64_t bytes, const TFormatSettings& formats) {
    // Multiplying before dividing keeps the tenth: 52429 bytes give 524290, which rounds to 1.
    return TenthsText(RoundedQuotient(bytes * 10, 1048576), false, formats);
}
