#pragma once

#include <array>
#include <string>

// The user's regional formats that texts of dates, times and numbers use.
// Gathered once from the process locale; tests construct one with fixed
// values instead of changing the locale.
struct TFormatSettings {
    std::string ShortDateFormat = "dd.mm.yyyy"; // see FormatDateTime (LocaleFormats.h)
    std::string LongTimeFormat = "hh:nn:ss";    // h, hh, n, nn, s, ss; ':' is TimeSeparator
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';

    // The names that "mmm", "mmmm", "ddd", "dddd" and "ampm" stand for, in
    // UTF-8: January first, Sunday first. Many locales name the month in
    // their date format ("%d %b, %Y") and their own words for the halves of
    // the day.
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";

    // The values of the process locale (nl_langinfo, localeconv).
    static TFormatSettings FromProcessLocale();
};
