#pragma once

#include "analysis/FormatSettings.h"

#include <cstdint>
#include <string>

// Texts of the totals of an exported list or group, in the forms of the
// per-file macros they add up: seconds and bytes in decimal or with the
// thousands separator, minutes and megabytes with one decimal, kilobytes cut
// or rounded. Pure functions of their numbers and the user's formats.
// Rounding is half up on the exact quotient (87 s is 1.5 minutes), done in
// whole numbers so that no binary fraction moves a total across the edge.

// 1234567 -> "1,234,567".
std::string GroupedText(std::int64_t value, const TFormatSettings& formats);
// Seconds as minutes with one decimal: 87 -> "1.5", 86 -> "1.4"; with the
// thousands separator in the whole minutes when `grouped`.
std::string MinutesText(std::int64_t seconds, bool grouped, const TFormatSettings& formats);
// Seconds as hours, minutes and seconds, two digits each at least, with the
// time separator: 3725 -> "01:02:05", 360000 -> "100:00:00". Hours do not
// wrap at a day: a catalogue's total may run for weeks.
std::string HoursMinutesSecondsText(std::int64_t seconds, const TFormatSettings& formats);
// Bytes in kilobytes of 1024, the remainder dropped: 2047 -> "1".
std::string KiloBytesText(std::int64_t bytes);
// Bytes in kilobytes rounded, with the thousands separator: 1535 -> "1",
// 1536 -> "2".
std::string KiloBytesGroupedText(std::int64_t bytes, const TFormatSettings& formats);
// Bytes in megabytes of 1048576 with one decimal, no thousands separator:
// 52428 -> "0.0", 52429 -> "0.1".
std::string MegaBytesText(std::int64_t bytes, const TFormatSettings& formats);
