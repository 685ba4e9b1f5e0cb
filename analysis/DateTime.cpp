/*
 * Converts between calendar parts, a day count held in a double, MS-DOS packed values and POSIX
 * times. Calendar dates pass through a day number counted from 1970-01-01, which DayZero shifts to
 * the double's own origin. TryEncodeDateTime does the range checks, for unpacked DOS values too.
 * PackDosDateTime checks nothing and masks its fields, so UnixTimeToDosDateTime limits the year
 * before calling it.
 */
#include "analysis/DateTime.h"

#include <cmath>

namespace {

constexpr double MSecsPerDay = 86400000.0;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, int m, int d) {
    // Years run from March here, so that a leap day is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Division cuts toward zero, so a negative year is shifted first: -1 gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0, 1 April (153 + 2) / 5 = 31.
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 is March, 9 December, 10 January.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// 1899-12-30, the day 0 of the date-time value, counted from 1970-01-01.
const long long DayZero = DaysFromCivil(1899, 12, 30);

constexpr std::int32_t FirstDosDateTime = (0 << 25) | (1 << 21) | (1 << 16); // 1980-01-01 00:00:00
constexpr std::int32_t LastDosDateTime =
    (127 << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29; // 2107-12-31 23:59:58

} // namespace

int DayOfWeek(const TDateTimeParts& p) {
    // 1970-01-01 was a Thursday.
    const long long days = DaysFromCivil(p.Year, p.Month, p.Day) + 4;
    // The remainder of a negative number is negative, so 7 is added: 1969-12-27 gives -1, then 6,
    // a Saturday.
    return static_cast<int>((days % 7 + 7) % 7);
}

bool TryEncodeDateTime(const TDateTimeParts& p, TDateTime& result) {
    // The month is tested before DaysInMonth uses it as a table index. On failure result is left
    // untouched.
    if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12 || p.Day < 1 ||
        p.Day > DaysInMonth(p.Year, p.Month))
        return false;
    if (p.Hour < 0 || p.Hour > 23 || p.Minute < 0 || p.Minute > 59 || p.Second < 0 ||
        p.Second > 59 || p.Millisecond < 0 || p.Millisecond > 999)
        return false;
    const double days = static_cast<double>(DaysFromCivil(p.Year, p.Month, p.Day) - DayZero);
    const double time =
        (p.Hour * 3600000.0 + p.Minute * 60000.0 + p.Second * 1000.0 + p.Millisecond) / MSecsPerDay;
    // Before day 0 the time of day counts away from zero as well: -1.25 is
    // 29 December 1899, 06:00.
    result = days < 0 ? days - time : days + time;
    return true;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
    TDateTimeParts parts;
    // Infinity and NaN give the default parts, the same as the value 0.
    if (!std::isfinite(value)) return parts;
    double whole = std::trunc(value);
    // The fraction counts away from zero on both sides of day 0: -1.25 gives day -1 and 21600000
    // ms, 06:00.
    long long ms = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (ms >= static_cast<long long>(MSecsPerDay)) { // rounding reached the next day
        ms -= static_cast<long long>(MSecsPerDay);
        whole += value < 0 ? -1 : 1;
    }
    CivilFromDays(static_cast<long long>(whole) + DayZero, parts.Year, parts.Month, parts.Day);
    parts.Hour = static_cast<int>(ms / 3600000);
    parts.Minute = static_cast<int>(ms / 60000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    return parts;
}

std::int32_t PackDosDateTime(const TDateTimeParts& p) {
    const auto date = static_cast<std::uint32_t>(((p.Year - 1980) & 127) << 9 |
                                                 (p.Month & 15) << 5 | (p.Day & 31));
    const auto time = static_cast<std::uint32_t>((p.Hour & 31) << 11 | (p.Minute & 63) << 5 |
                                                 (p.Second / 2 & 31));
    // From 2044 on the year sets the top bit, so the packed value is negative.
    return static_cast<std::int32_t>(date << 16 | time);
}

bool DosDateTimeToDateTime(std::int32_t dos, TDateTime& result) {
    const auto u = static_cast<std::uint32_t>(dos);
    TDateTimeParts p;
    p.Year = static_cast<int>((u >> 25) & 127) + 1980;
    p.Month = static_cast<int>((u >> 21) & 15);
    p.Day = static_cast<int>((u >> 16) & 31);
    p.Hour = static_cast<int>((u >> 11) & 31);
    p.Minute = static_cast<int>((u >> 5) & 63);
    p.Second = static_cast<int>(u & 31) * 2;
    // Fields can hold impossible values, such as month 0 or a seconds field of 30, which doubles
    // to 60; the encoder rejects them.
    return TryEncodeDateTime(p, result);
}

std::int32_t UnixTimeToDosDateTime(std::time_t t) {
    std::tm local{};
    // The conversion fails when the year does not fit; the sign of t then tells which end to use.
    if (localtime_r(&t, &local) == nullptr) return t < 0 ? FirstDosDateTime : LastDosDateTime;
    const long long year = local.tm_year + 1900LL;
    if (year < 1980) return FirstDosDateTime;
    if (year > 2107) return LastDosDateTime;
    TDateTimeParts p;
    p.Year = static_cast<int>(year);
    p.Month = local.tm_mon + 1;
    p.Day = local.tm_mday;
    p.Hour = local.tm_hour;
    p.Minute = local.tm_min;
    p.Second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second packs as :58
    return PackDosDateTime(p);
}
