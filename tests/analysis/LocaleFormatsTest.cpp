#include "analysis/LocaleFormats.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <sys/wait.h>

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

// Names as ar_EG gives them: its date format names the month ("%d %b, %Y")
// and its time format the half of the day in its own words.
TFormatSettings Arabic() {
    TFormatSettings formats = Formats('/', ':', ',', '.');
    formats.ShortMonthNames[2] = "\u0645\u0627\u0631";                // مار
    formats.LongMonthNames[2] = "\u0645\u0627\u0631\u0633";           // مارس
    formats.ShortDayNames[4] = "\u062e";                              // خ
    formats.LongDayNames[4] = "\u0627\u0644\u062e\u0645\u064a\u0633"; // الخميس
    formats.TimeAMString = "\u0635";                                  // ص
    formats.TimePMString = "\u0645";                                  // م
    return formats;
}

TEST(LocaleFormats, NamesAndHalvesOfTheDayAreTheLocales) {
    const TDateTimeParts thursday{2021, 3, 4, 15, 6, 8, 0};
    const TFormatSettings arabic = Arabic();
    const TFormatSettings english; // the C locale's names
    struct Case {
        std::string pattern;
        const TFormatSettings& formats;
        std::string expected;
    };
    const Case cases[] = {
        {"dd mmm, yyyy", arabic, "04 \u0645\u0627\u0631, 2021"},
        {"dddd d mmmm", arabic, "\u0627\u0644\u062e\u0645\u064a\u0633 4 \u0645\u0627\u0631\u0633"},
        {"ddd", arabic, "\u062e"},
        {"hh:nn:ss ampm", arabic, "03:06:08 \u0645"}, // 12 hours with the locale's words
        {"hh:nn AM/PM", arabic, "03:06 PM"},          // the English form stays English
        {"ddd, d mmm yyyy", english, "Thu, 4 Mar 2021"},
        {"dddd mmmm", english, "Thursday March"},
        {"mm/mmm MM", english, "03.Mar 03"}, // the default date separator is "."
        {"hh:mm mmm", english, "15:06 Mar"}, // a name is never minutes
        {"ddddd", english, "Thursday4"},     // a longer run starts again
        {"h ampm", english, "3 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, thursday, c.formats), c.expected) << c.pattern;

    TDateTimeParts midnight = thursday;
    midnight.Hour = 0;
    EXPECT_EQ(FormatDateTime("h ampm", midnight, arabic), "12 \u0635");
}

// The day of the week over a week, a leap day and the zero date.
TEST(LocaleFormats, DayNamesFollowTheCalendar) {
    const TFormatSettings english;
    struct Case {
        TDateTimeParts date;
        const char* name;
    } const cases[] = {
        {{2021, 3, 7}, "Sun"},  {{2021, 3, 8}, "Mon"},  {{2021, 3, 9}, "Tue"},
        {{2021, 3, 10}, "Wed"}, {{2021, 3, 11}, "Thu"}, {{2021, 3, 12}, "Fri"},
        {{2021, 3, 13}, "Sat"}, {{2000, 2, 29}, "Tue"}, {{1899, 12, 30}, "Sat"},
        {{1600, 3, 1}, "Wed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime("ddd", c.date, english), c.name)
            << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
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
        {"%I:%M:%S %p", "hh:nn:ss ampm", ':'},
        {"%r", "hh:nn:ss ampm", ':'},
        {"%d %b, %Y", "dd mmm, yyyy", ','}, // ar_EG
        {"%A %e %B %Y", "dddd d mmmm yyyy", ':'},
        {"%a %h", "ddd mmm", ':'},
        {"%m%b", "mm\"\"mmm", ':'}, // kept apart, not read as "mmmmm"
        {"%d%e", "dd\"\"d", ':'},
        {"%T", "hh:nn:ss", ':'},
        {"%D", "mm/dd/yy", '/'},
        {"%-d.%-m.%Y", "d.m.yyyy", '.'},
        {"%e/%m/%Ey", "d/mm/yy", '/'},
        {"%Hh%M", "hh\"h\"nn", ':'}, // a literal letter is quoted
        {"%Z %I:%M", " hh:nn", ':'}, // time zones have no counterpart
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
    EXPECT_EQ(formats.ShortMonthNames[11], "Dec");
    EXPECT_EQ(formats.LongDayNames[6], "Saturday");
    EXPECT_EQ(formats.TimePMString, "PM");
}

// A locale of its own, built for the test: ar_EG's dates and times in the
// single-byte ISO-8859-6, everything else as in POSIX. Its names come back
// in UTF-8 and its date format names the month.
TEST(LocaleFormats, ALocalesNamesAreReadAndMadeUtf8) {
    fixtures::TempFolder folder;
    const std::string source = folder.Path("ar_EG-time");
    {
        std::ofstream out(source);
        for (const char* category :
             {"LC_CTYPE", "LC_COLLATE", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"})
            out << category << "\ncopy \"POSIX\"\nEND " << category << "\n";
        out << "LC_TIME\ncopy \"ar_EG\"\nEND LC_TIME\n";
    }
    const std::string command = "localedef -c -i '" + source + "' -f ISO-8859-6 '" +
                                folder.Path("ar_EG.ISO-8859-6") + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    const char* saved = std::getenv("LOCPATH");
    setenv("LOCPATH", folder.Path().c_str(), 1);
    const locale_t arabic = newlocale(LC_ALL_MASK, "ar_EG.ISO-8859-6", nullptr);
    if (saved)
        setenv("LOCPATH", saved, 1);
    else
        unsetenv("LOCPATH");
    if (!arabic) {
        GTEST_SKIP() << "localedef could not build ar_EG (status " << status
                     << "); the package 'locales' has its sources";
    }
    const locale_t previous = uselocale(arabic);
    const TFormatSettings formats = TFormatSettings::FromProcessLocale();
    uselocale(previous);
    freelocale(arabic);

    EXPECT_EQ(formats.ShortDateFormat, "dd mmm, yyyy");
    EXPECT_EQ(formats.LongTimeFormat, " hh:nn:ss ampm"); // the time zone is dropped
    EXPECT_EQ(formats.ShortMonthNames[2], "\u0645\u0627\u0631");
    EXPECT_EQ(formats.LongMonthNames[0], "\u064a\u0646\u0627\u064a\u0631"); // يناير
    EXPECT_EQ(formats.ShortDayNames[4], "\u062e");
    EXPECT_EQ(formats.LongDayNames[5], "\u0627\u0644\u062c\u0645\u0639\u0629"); // الجمعة
    EXPECT_EQ(formats.TimeAMString, "\u0635");
    EXPECT_EQ(formats.TimePMString, "\u0645");
    const TDateTimeParts day{2026, 2, 16, 9, 5, 0, 0};
    EXPECT_EQ(FormatDateTime(formats.ShortDateFormat, day, formats),
              "16 \u0641\u0628\u0631, 2026"); // فبر
}

} // namespace
