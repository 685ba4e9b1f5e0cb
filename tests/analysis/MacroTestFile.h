#pragma once

// Analysed files for the macro and name tests: frames built in code by the
// shared fixtures, written to a temporary folder and read back with LoadFile.

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/MPEGAudio.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace macrotest {

// The formats the examples assume: ',' groups thousands, '.' is the decimal
// point.
inline TFormatSettings PinnedFormats() {
    TFormatSettings formats;
    formats.ShortDateFormat = "dd.mm.yyyy";
    formats.LongTimeFormat = "hh:nn:ss";
    formats.DateSeparator = '.';
    formats.TimeSeparator = ':';
    formats.ThousandSeparator = ',';
    formats.DecimalSeparator = '.';
    return formats;
}

// Writes `frames` frames of `shape` (by default MPEG-1 Layer III, 128
// kbit/s, 44100 Hz, joint stereo, original), then the tag block when one is
// given, to `path`, creating its folders; the file's time becomes
// 2021-03-04 05:06:08 local.
inline void WriteAudioFile(const std::string& path, int frames,
                           const std::optional<fixtures::TagSpec>& tag = std::nullopt,
                           const fixtures::FrameSpec& shape = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    fixtures::Bytes bytes = fixtures::ConstantRateAudio(shape, frames);
    if (tag) bytes = fixtures::Concat({bytes, fixtures::TagBlock(*tag)});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 8;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Analyses `path` with the pinned formats.
inline void Analyse(TMPEGAudio& audio, const std::string& path) {
    audio.FormatSettings = PinnedFormats();
    audio.AutoLoad = false;
    audio.SetFileName(path);
    ASSERT_EQ(audio.LoadFile(), 0) << path;
    ASSERT_TRUE(audio.IsValid()) << path;
}

} // namespace macrotest
