#include "LocaleFormats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

namespace {

TFormatSettings Formats(char date, char time, char thousands, char decimal) {
    TFormatSettings formats;
    formats.DateSeparator = date;
    formats.TimeSeparator = time;
    formats.ThousandSeparator = thousands;
    formats.DecimalSeparator = decimal;
    return formats;
}

TEST(LocaleFormats, DatesAndTimesFollowThePattern) {
    TDateTimeParts parts{2021, 3, 4, 15, 6, 8, 9};
    const TFormatSettings dots = Formats('-', '.', ',', '.');
    struct Case {
        std::string pattern, expected;
    };
    const Case cases[] = {
        {"dd.mm.yyyy", "04.03.2021"},
        {"d/m/yy", "4-3-21"}, // '/' is the date separator
        {"yyyymmddhhnnss", "20210304150608"},
        {"hh:nn:ss", "15.06.08"}, // ':' is the time separator
        {"h:mm", "15.06"},        // m after an hour means minutes
        {"hh:mm:ss mm", "15.06.08 03"},
        {"h:nn AM/PM", "3.06 PM"},
        {"hh:nn am/pm", "03.06 pm"},
        {"h a/p", "3 p"},
        {"HH:NN:SS.zzz", "15.06.08.009"},
        {"\"day\" d 'of' m", "day 4 of 3"},
        {"'unterminated", "unterminated"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, parts, dots), c.expected) << c.pattern;

    parts.Hour = 0;
    EXPECT_EQ(FormatDateTime("h AM/PM", parts, dots), "12 AM");
    // The zero date-time value is 30 December 1899, midnight.
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn:ss", TDateTime(0), dots), "30.12.1899 00.00.00");
}

TEST(LocaleFormats, NumbersRoundHalfAwayFromZeroAndGroupThousands) {
    const TFormatSettings comma = Formats('/', ':', ',', '.');
    const TFormatSettings german = Formats('.', ':', '.', ',');
    const TFormatSettings none = Formats('/', ':', '\0', '\0');
    struct Case {
        double value;
        int decimals;
        bool grouped;
        const TFormatSettings& formats;
        std::string expected;
    };
    const Case cases[] = {
        {1234567, 0, true, comma, "1,234,567"},
        {1234567, 0, false, comma, "1234567"},
        {1234567.25, 1, true, german, "1.234.567,3"},
        {187 / 60.0, 1, true, comma, "3.1"},
        {1800 / 1024.0, 0, true, comma, "2"},
        {2.5, 0, true, comma, "3"},
        {0.25, 1, true, comma, "0.3"},
        {999.96, 1, true, comma, "1,000.0"},
        {8, 1, false, comma, "8.0"},
        {0, 0, true, comma, "0"},
        {-1234.5, 0, true, comma, "-1,235"},
        {-0.01, 1, true, comma, "0.0"},
        {100, 2, true, none, "100.00"},
        {123456, 0, true, none, "123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.grouped, c.formats), c.expected) << c.value;
}

TEST(LocaleFormats, StrftimeFormatsBecomePatterns) {
    struct Case {
        std::string format, pattern;
        char separator;
    };
    const Case cases[] = {
        {"%m/%d/%y", "mm/dd/yy", '/'},
        {"%d.%m.%Y", "dd.mm.yyyy", '.'},
        {"%Y-%m-%d", "yyyy-mm-dd", '-'},
        {"%H:%M:%S", "hh:nn:ss", ':'},
        {"%I:%M:%S %p", "hh:nn:ss AM/PM", ':'},
        {"%T", "hh:nn:ss", ':'},
        {"%D", "mm/dd/yy", '/'},
        {"%-d.%-m.%Y", "d.m.yyyy", '.'},
        {"%e/%m/%Ey", "d/mm/yy", '/'},
        {"%Hh%M", "hh\"h\"nn", ':'}, // a literal letter is quoted
        {"%a %d %b", " dd ", ':'},   // names have no counterpart
        {"%%%", "%", '%'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternFromStrftime(c.format), c.pattern) << c.format;
        EXPECT_EQ(PatternSeparator(PatternFromStrftime(c.format), ':'), c.separator) << c.format;
    }
}

// The C locale is the only one every machine has; the conversion itself is
// covered above.
TEST(LocaleFormats, TheCLocaleGivesItsFormats) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(c, locale_t(nullptr));
    const locale_t previous = uselocale(c);
    const TFormatSettings formats = TFormatSettings::FromProcessLocale();
    uselocale(previous);
    freelocale(c);
    EXPECT_EQ(formats.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(formats.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(formats.DateSeparator, '/');
    EXPECT_EQ(formats.TimeSeparator, ':');
    EXPECT_EQ(formats.ThousandSeparator, '\0'); // the C locale groups nothing
    EXPECT_EQ(formats.DecimalSeparator, '.');
}

} // namespace
