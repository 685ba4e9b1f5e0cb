#pragma once

#include <string>

// The user's regional formats that texts of dates, times and numbers use.
// Gathered once from the process locale; tests construct one with fixed
// values instead of changing the locale.
struct TFormatSettings {
    std::string ShortDateFormat = "dd.mm.yyyy"; // d, dd, m, mm, yy, yyyy and literals
    std::string LongTimeFormat = "hh:nn:ss";    // h, hh, n, nn, s, ss; ':' is TimeSeparator
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';

    // The values of the process locale (nl_langinfo, localeconv).
    static TFormatSettings FromProcessLocale();
};
