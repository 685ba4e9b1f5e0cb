#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/DateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Decoding of the 4-byte MPEG audio frame header. The bytes are taken in file
// order as one big-endian word:
//
//   AAAAAAAA AAABBCCD EEEEFFGH IIJJKLMM
//   A sync (all ones)   B version ID   C layer   D protection (0: CRC follows)
//   E bit rate index    F sampling rate index    G padding   H private
//   I channel mode      J mode extension   K copyright   L original   M emphasis
//
// Everything here is a pure function over values; nothing reads a file.

// Texts of the record's codes, indexed by Version, Layer and Mode.
extern const std::array<const char*, 4> VersionTexts; // "Unknown", "1.0", "2.0", "2.5"
extern const std::array<const char*, 4> LayerTexts;   // "Unknown", "I", "II", "III"
extern const std::array<const char*, 4> ModeTexts;    // "Stereo" ... "Single-Channel"

// The texts of a record's codes, the first entry for a code out of range:
// "MPEG 1.0 Layer 3", "III", "Joint-Stereo".
std::string VersionTextOf(const TAudioFileInfo& info);
std::string LayerTextOf(const TAudioFileInfo& info);
std::string ModeTextOf(const TAudioFileInfo& info);

// Sampling rates in Hz by Version (row 0 unused) and the 2-bit rate index.
extern const std::array<std::array<std::int32_t, 4>, 4> SampleRates;

// Bit rate in kbit/s for a version, layer and 4-bit index; 0 for the free
// format (index 0), the forbidden index 15 and unknown versions or layers.
// MPEG-2.5 uses the MPEG-2 rows.
std::int32_t BitRateOf(int version, int layer, int index);

// Audio samples one frame carries: 384 for Layer I, 1152 for Layer II and for
// MPEG-1 Layer III, 576 for Layer III of MPEG-2 and MPEG-2.5; 0 when unknown.
int SamplesPerFrame(int version, int layer);

// Frame length in bytes. Layer I frames are whole 4-byte slots; Layer II and
// III frames are samples / 8 * bit rate / sample rate bytes, so MPEG-2 and
// MPEG-2.5 Layer III frames (576 samples) are half as long as MPEG-1 ones.
// 0 when sampleRate <= 0 or the layer is unknown.
int CalcFrameLength(int version, int layer, std::int32_t sampleRate, std::int32_t bitRate,
                    bool padding);

// Playing time in whole seconds of `bytes` bytes at a constant bit rate,
// rounded down and saturating at 65535; 0 when bitRate <= 0.
std::uint16_t ConstantRateDuration(std::int64_t bytes, std::int32_t bitRate);

// The validity rule of a decoded record: FileLength > 5, Version and Layer
// known, FileDate filled, BitRate not 0 and at least -1, SampleRate > 0.
// It mixes frame and file facts: a header only decodes as valid once the
// caller has filled FileLength and FileDate.
bool IsValidInfo(const TAudioFileInfo& info);

// Clears the frame facts of data (Version, Layer, SampleRate, BitRate, Mode,
// flags, FrameLength, Duration), decodes `header` into them and returns the
// validity rule's answer. Tag fields and file facts are left alone; Duration
// is the constant-rate playing time of data.FileLength bytes. Never fails:
// an unusable header yields false with its unusable fields 0.
bool DecodeHeader(std::uint32_t header, TAudioFileInfo& data);

// True when the top 11 bits of the header word are all ones. A word without
// them never decodes as valid; the frame search uses this as a cheap filter.
constexpr bool HasFrameSync(std::uint32_t header) {
    return (header & 0xFFE00000u) == 0xFFE00000u;
}

// A time of day of `seconds` (0 to 65535, clamped) as a date-time value
// without a date part: 3725 gives 01:02:05.
TDateTime SecondsToTime(int seconds);

// a when flag is set, else b.
std::string IfThenText(bool flag, std::string_view a, std::string_view b);
