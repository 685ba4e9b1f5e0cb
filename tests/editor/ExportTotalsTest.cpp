// The totals of exported lists at their rounding edges and in other
// regional formats.

#include "editor/export/ExportTotals.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts made from whole seconds and bytes, with cases placed on both sides of each
// rounding edge. Separators come from a TFormatSettings passed in by the test, so the expected
// texts do not hang on the machine's locale. Each table runs with the English settings, and single
// checks with the German ones show that no separator is fixed in the code.
TFormatSettings Formats(char thousands, char decimal, char time) {
    TFormatSettings formats;
    formats.ThousandSeparator = thousands;
    formats.DecimalSeparator = decimal;
    formats.TimeSeparator = time;
    return formats;
}

const TFormatSettings English = Formats(',', '.', ':');
const TFormatSettings German = Formats('.', ',', '.');

TEST(ExportTotals, MinutesRoundHalfUpOnTheExactQuotient) {
    struct Case {
        std::int64_t seconds;
        const char* plain;
        const char* grouped;
    };
    // The expected tenths equal (seconds + 3) / 6 in whole numbers: 86 gives 89 / 6 = 14, so 1.4,
    // and 87 gives 90 / 6 = 15, so 1.5. At 3597 the rounding carries into the whole minutes.
    const Case cases[] = {
        {0, "0.0", "0.0"},
        {2, "0.0", "0.0"},      // 0.0333
        {3, "0.1", "0.1"},      // 0.05: the half goes up
        {86, "1.4", "1.4"},     // 1.4333
        {87, "1.5", "1.5"},     // 1.45 exactly, which a binary fraction holds as 1.4499...
        {3596, "59.9", "59.9"}, // 59.9333
        {3597, "60.0", "60.0"}, // 59.95
        {59999997, "1000000.0", "1,000,000.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinutesText(c.seconds, false, English), c.plain) << c.seconds;
        EXPECT_EQ(MinutesText(c.seconds, true, English), c.grouped) << c.seconds;
    }
    EXPECT_EQ(MinutesText(59999997, true, German), "1.000.000,0");
}

TEST(ExportTotals, ClockRunsPastADay) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Hours are padded to two digits but neither wrap at 24 nor stop at 99. 65535 * 4 is 262140
    // seconds: 72 hours take 259200 and the remaining 2940 are 49 minutes.
    const Case cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {3599, "00:59:59"},    {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "24:00:00"}, {360000, "100:00:00"}, {65535 * 4, "72:49:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoursMinutesSecondsText(c.seconds, English), c.text) << c.seconds;
    EXPECT_EQ(HoursMinutesSecondsText(3725, German), "01.02.05");
}

TEST(ExportTotals, BytesInKilobytesAndMegabytes) {
    struct Case {
        std::int64_t bytes;
        const char* kb;      // remainder dropped
        const char* kbRound; // rounded, grouped
        const char* mb;
    };
    // The same size can differ between columns: 1536 bytes drop to 1 KB but round to (1536 + 512)
    // / 1024 = 2. For megabytes, 0.05 MB is 52428.8 bytes, so 52428 stays at 0.0 and 52429 becomes
    // 0.1. The last row needs 64-bit arithmetic.
    const Case cases[] = {
        {0, "0", "0", "0.0"},
        {511, "0", "0", "0.0"},
        {512, "0", "1", "0.0"},
        {1023, "0", "1", "0.0"},
        {1535, "1", "1", "0.0"},
        {1536, "1", "2", "0.0"},
        {52428, "51", "51", "0.0"}, // 0.04999 MB
        {52429, "51", "51", "0.1"}, // 0.05000 MB
        {1048575, "1023", "1,024", "1.0"},
        {1101004, "1075", "1,075", "1.0"}, // 1.04999 MB
        {1101005, "1075", "1,075", "1.1"}, // 1.05000 MB
        {1024LL * 1234567, "1234567", "1,234,567", "1205.6"},
        {1LL << 40, "1073741824", "1,073,741,824", "1048576.0"},
    };
    for (const auto& c : cases) {
        // Takes no format settings: this form has neither grouping nor a decimal part.
        EXPECT_EQ(KiloBytesText(c.bytes), c.kb) << c.bytes;
        EXPECT_EQ(KiloBytesGroupedText(c.bytes, English), c.kbRound) << c.bytes;
        EXPECT_EQ(MegaBytesText(c.bytes, English), c.mb) << c.bytes;
    }
    EXPECT_EQ(MegaBytesText(1101005, German), "1,1");
    EXPECT_EQ(KiloBytesGroupedText(1024LL * 1234567, German), "1.234.567");
}

TEST(ExportTotals, GroupingFollowsTheLocale) {
    // 999 and 1000 are the two sides of the first separator.
    EXPECT_EQ(GroupedText(999, English), "999");
    EXPECT_EQ(GroupedText(1000, English), "1,000");
    EXPECT_EQ(GroupedText(4050112, German), "4.050.112");
    // A locale without a thousands separator groups nothing.
    EXPECT_EQ(GroupedText(4050112, Formats('\0', '.', ':')), "4050112");
}

} // namespace
