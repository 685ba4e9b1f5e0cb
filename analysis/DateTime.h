#pragma once

#include <cstdint>
#include <ctime>

// Days since 30 December 1899 as a double; the fraction is the time of day.
using TDateTime = double;

struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// false for an impossible date or time (month 13, 30 February, hour 24 ...).
bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& result);
// Splits a value back into its calendar parts (milliseconds rounded).
TDateTimeParts DecodeDateTime(TDateTime value);
// The day of the week of a date, 0 Sunday to 6 Saturday.
int DayOfWeek(const TDateTimeParts& parts);

// MS-DOS packed date and time: date in the high 16 bits
// (year-1980 << 9 | month << 5 | day), time in the low 16 bits
// (hour << 11 | minute << 5 | second / 2).
std::int32_t PackDosDateTime(const TDateTimeParts& parts);
// false when the packed value names an impossible date or time.
bool DosDateTimeToDateTime(std::int32_t dos, TDateTime& result);
// A POSIX time in local time, packed; times before 1980-01-01 00:00:00 pack
// as that first DOS time and times after 2107 as the last, so a file whose
// time was read never yields 0.
std::int32_t UnixTimeToDosDateTime(std::time_t t);
