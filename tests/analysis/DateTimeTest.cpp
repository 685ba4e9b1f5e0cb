/*
 * Checks the conversions between calendar parts, a floating point day count and the packed 32-bit
 * DOS timestamp. Parts are encoded to a day count and decoded again, while Unix times are packed
 * to DOS form in local time and then unpacked through the same day count. The encoding functions
 * report bad dates by returning false, so the tests check the result before they use the output
 * value.
 */
#include "analysis/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, DayZeroAndKnownDates) {
    // Starts at -1 so that a call which leaves the output alone cannot pass for day zero.
    TDateTime v = -1;
    ASSERT_TRUE(TryEncodeDateTime({1899, 12, 30, 0, 0, 0, 0}, v));
    EXPECT_DOUBLE_EQ(v, 0.0);
    ASSERT_TRUE(TryEncodeDateTime({2000, 1, 1, 12, 0, 0, 0}, v));
    EXPECT_DOUBLE_EQ(v, 36526.5);
    ASSERT_TRUE(TryEncodeDateTime({1899, 12, 29, 6, 0, 0, 0}, v));
    // Before day zero the time still counts away from zero: day -1 with 6 hours, a quarter day, is
    // -1.25 and not -0.75.
    EXPECT_DOUBLE_EQ(v, -1.25);
}

TEST(DateTime, RefusesImpossibleDates) {
    TDateTime v = 0;
    for (const TDateTimeParts& p :
         {TDateTimeParts{2001, 2, 29, 0, 0, 0, 0}, TDateTimeParts{2000, 13, 1, 0, 0, 0, 0},
          TDateTimeParts{2000, 4, 31, 0, 0, 0, 0}, TDateTimeParts{2000, 1, 1, 24, 0, 0, 0},
          TDateTimeParts{2000, 1, 1, 0, 60, 0, 0}, TDateTimeParts{2000, 1, 1, 0, 0, 60, 0},
          TDateTimeParts{0, 1, 1, 0, 0, 0, 0}})
        EXPECT_FALSE(TryEncodeDateTime(p, v)) << p.Year << "-" << p.Month << "-" << p.Day;
    // The year 2000 is a leap year because 400 divides it, and the time is the last millisecond of
    // the day.
    EXPECT_TRUE(TryEncodeDateTime({2000, 2, 29, 23, 59, 59, 999}, v));
}

TEST(DateTime, DecodeIsTheInverseOfEncode) {
    for (const TDateTimeParts& p :
         {TDateTimeParts{1980, 1, 1, 0, 0, 0, 0}, TDateTimeParts{2024, 2, 29, 23, 59, 58, 0},
          TDateTimeParts{1899, 12, 29, 6, 30, 0, 0}, TDateTimeParts{2107, 12, 31, 23, 59, 58, 0}}) {
        TDateTime v = 0;
        ASSERT_TRUE(TryEncodeDateTime(p, v));
        const TDateTimeParts back = DecodeDateTime(v);
        EXPECT_EQ(back.Year, p.Year);
        EXPECT_EQ(back.Month, p.Month);
        EXPECT_EQ(back.Day, p.Day);
        EXPECT_EQ(back.Hour, p.Hour);
        EXPECT_EQ(back.Minute, p.Minute);
        EXPECT_EQ(back.Second, p.Second);
    }
}

TEST(DosDateTime, PacksAndUnpacks) {
    const std::int32_t dos = PackDosDateTime({2003, 7, 15, 13, 45, 31, 0});
    // Years count from 1980, so 2003 is 23, and seconds are halved, so 31 becomes 15. The cast
    // allows an unsigned comparison; from 2044 on the year reaches the sign bit.
    EXPECT_EQ(static_cast<std::uint32_t>(dos),
              (23u << 25 | 7u << 21 | 15u << 16 | 13u << 11 | 45u << 5 | 15u));
    TDateTime v = 0;
    ASSERT_TRUE(DosDateTimeToDateTime(dos, v));
    const TDateTimeParts p = DecodeDateTime(v);
    EXPECT_EQ(p.Year, 2003);
    EXPECT_EQ(p.Second, 30);                   // two-second steps
    EXPECT_FALSE(DosDateTimeToDateTime(0, v)); // month 0
    // Packing does not check the date, so February 30 is refused only when it is unpacked.
    EXPECT_FALSE(DosDateTimeToDateTime(PackDosDateTime({2003, 2, 30, 0, 0, 0, 0}), v));
}

// An old or zero timestamp, common on Linux, must still give a date: a
// FileDate of 0 would make every header of the file decode as invalid.
TEST(DosDateTime, UnixTimesOutsideTheDosRangeClamp) {
    const std::int32_t first = UnixTimeToDosDateTime(0);
    EXPECT_EQ(first, PackDosDateTime({1980, 1, 1, 0, 0, 0, 0}));
    // About a hundred years before 1970: negative times clamp to the start of 1980 as well.
    EXPECT_EQ(UnixTimeToDosDateTime(-86400LL * 365 * 100), first);
    const std::int32_t last = UnixTimeToDosDateTime(static_cast<std::time_t>(7.5e9)); // 2207
    EXPECT_EQ(last, PackDosDateTime({2107, 12, 31, 23, 59, 58, 0}));
}

TEST(DosDateTime, LocalTimeOfAUnixTime) {
    const std::time_t t = 1700000000; // November 2023
    std::tm local{};
    // The expected parts come from the machine's own time zone, so the test holds in any zone.
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    TDateTime v = 0;
    ASSERT_TRUE(DosDateTimeToDateTime(UnixTimeToDosDateTime(t), v));
    const TDateTimeParts p = DecodeDateTime(v);
    EXPECT_EQ(p.Year, local.tm_year + 1900);
    EXPECT_EQ(p.Month, local.tm_mon + 1);
    EXPECT_EQ(p.Day, local.tm_mday);
    EXPECT_EQ(p.Hour, local.tm_hour);
    EXPECT_EQ(p.Minute, local.tm_min);
    // Integer division drops the odd second: 21 becomes 20.
    EXPECT_EQ(p.Second, local.tm_sec / 2 * 2);
}

} // namespace
