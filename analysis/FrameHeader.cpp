/*
 * Turns an MPEG audio frame header, taken as one 32-bit word, into record fields, and derives
 * frame lengths, playing times and texts from them. Decoding clears the frame fields, reads the
 * bit groups, looks the rates up in the tables and computes duration and frame length last, since
 * both need the bit rate. A 0 from a table marks an unusable code and travels on to the validity
 * rule, which refuses the record. That rule also weighs the file's length and date, so the caller
 * must fill these in before decoding.
 */
#include "analysis/FrameHeader.h"

#include <algorithm>
#include <limits>

// clang-format off
const std::array<const char*, 4> VersionTexts = {"Unknown", "1.0",          "2.0",          "2.5"};
const std::array<const char*, 4> LayerTexts =   {"Unknown", "I",            "II",           "III"};
const std::array<const char*, 4> ModeTexts =    {"Stereo",  "Joint-Stereo", "Dual-Channel", "Single-Channel"};
// clang-format on

const std::array<std::array<std::int32_t, 4>, 4> SampleRates = {{
    {0, 0, 0, 0},
    {44100, 48000, 32000, 0}, // MPEG-1
    {22050, 24000, 16000, 0}, // MPEG-2
    {11025, 12000, 8000, 0},  // MPEG-2.5
}};

namespace {

// ISO/IEC 11172-3 (MPEG-1) and the lower sampling frequencies of ISO/IEC
// 13818-3 (MPEG-2, also used by MPEG-2.5); index 0 free format, 15 forbidden.
constexpr std::int32_t Mpeg1BitRates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // Layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // Layer III
};
constexpr std::int32_t Mpeg2BitRates[2][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layers II, III
};

// The code is unsigned, so the one upper bound keeps the index inside the table.
template <std::size_t N>
std::string TableText(const std::array<const char*, N>& table, unsigned code) {
    return code < N ? table[code] : table[0];
}

// Clamps before the cast, which would otherwise wrap: 70000 becomes 65535, not 4464.
constexpr std::uint16_t Saturate16(long long value) {
    return static_cast<std::uint16_t>(std::clamp<long long>(value, 0, 65535));
}

} // namespace

// The layer appears as its bare number, so an unknown layer reads "Layer 0" here.
std::string VersionTextOf(const TAudioFileInfo& info) {
    return "MPEG " + TableText(VersionTexts, info.Version) + " Layer " + std::to_string(info.Layer);
}

std::string LayerTextOf(const TAudioFileInfo& info) {
    return TableText(LayerTexts, info.Layer);
}

// Entry 0 is also the fallback, so a mode out of range reads "Stereo".
std::string ModeTextOf(const TAudioFileInfo& info) {
    return TableText(ModeTexts, info.Mode);
}

std::int32_t BitRateOf(int version, int layer, int index) {
    // These checks keep both table indexes in range, whatever the caller passes.
    if (layer < 1 || layer > 3 || index < 0 || index > 15) return 0;
    if (version == 1) return Mpeg1BitRates[layer - 1][index];
    if (version == 2 || version == 3) return Mpeg2BitRates[layer == 1 ? 0 : 1][index];
    return 0;
}

int SamplesPerFrame(int version, int layer) {
    if (version < 1 || version > 3) return 0;
    switch (layer) {
    case 1:
        return 384;
    case 2:
        return 1152;
    case 3:
        return version == 1 ? 1152 : 576;
    default:
        return 0;
    }
}

int CalcFrameLength(int version, int layer, std::int32_t sampleRate, std::int32_t bitRate,
                    bool padding) {
    if (sampleRate <= 0) return 0;
    const long long pad = padding ? 1 : 0;
    const long long br = bitRate;
    // 384 samples / 8 * 1000 / 4 gives the 12000. The division drops the fraction before the
    // factor 4, so the length stays a multiple of 4: 384 kbit/s at 44100 Hz gives 104 slots, 416
    // bytes, or 420 with padding.
    if (layer == 1) return static_cast<int>(4 * (12000 * br / sampleRate + pad));
    if (layer != 2 && layer != 3) return 0;
    // Bytes per frame = samples / 8 * bit rate in bit/s / sample rate.
    const long long perKbit = (layer == 3 && (version == 2 || version == 3)) ? 72000 : 144000;
    // At 128 kbit/s and 44100 Hz, 144000 * 128 / 44100 rounds down to 417 bytes, 418 with padding.
    return static_cast<int>(perKbit * br / sampleRate + pad);
}

std::uint16_t ConstantRateDuration(std::int64_t bytes, std::int32_t bitRate) {
    if (bitRate <= 0 || bytes <= 0) return 0;
    // Dividing by 125 first avoids multiplying a large byte count by 8, and gives the same whole
    // seconds: 4000000 bytes at 128 kbit/s are 32000 / 128 = 250.
    return Saturate16(bytes / 125 / bitRate); // bytes * 8 / (kbit/s * 1000)
}

// The bit rate may be -1 because the frame search stores that for variable-rate files.
bool IsValidInfo(const TAudioFileInfo& info) {
    return info.FileLength > 5 && info.Version != 0 && info.Layer != 0 && info.FileDate != 0 &&
           info.BitRate != 0 && info.BitRate >= -1 && info.SampleRate > 0;
}

bool DecodeHeader(std::uint32_t header, TAudioFileInfo& data) {
    // Cleared ahead of the sync test, so that a refused word leaves no facts of an earlier
    // candidate behind.
    data.Version = 0;
    data.Layer = 0;
    data.SampleRate = 0;
    data.BitRate = 0;
    data.Mode = 0;
    data.Copyright = false;
    data.Original = false;
    data.ErrorProt = false;
    data.Padding = false;
    data.FrameLength = 0;
    data.Duration = 0;
    if (!HasFrameSync(header)) return false;

    // Indexed by the two ID bits: 3 is MPEG-1, 2 is MPEG-2, 0 is MPEG-2.5, and the reserved 1
    // becomes version 0.
    static constexpr std::uint8_t VersionOfId[4] = {3, 0, 2, 1};
    data.Version = VersionOfId[(header >> 19) & 3];
    if (data.Version == 0) return IsValidInfo(data);
    // The layer bits count down: 3 is Layer I, 2 is II, 1 is III. The final mask turns the
    // reserved 0 from 4 into 0.
    data.Layer = static_cast<std::uint8_t>((4 - ((header >> 17) & 3)) & 3);
    // Rate index 3 finds a 0 in each row, which the validity rule refuses.
    data.SampleRate = SampleRates[data.Version][(header >> 10) & 3];
    data.ErrorProt = ((header >> 16) & 1) == 0;
    data.Copyright = ((header >> 3) & 1) != 0;
    data.Original = ((header >> 2) & 1) != 0;
    data.Mode = static_cast<std::uint8_t>((header >> 6) & 3);
    data.Padding = ((header >> 9) & 1) != 0;
    if (data.Layer != 0)
        data.BitRate = BitRateOf(data.Version, data.Layer, static_cast<int>((header >> 12) & 15));
    data.Duration = ConstantRateDuration(data.FileLength, data.BitRate);
    data.FrameLength = Saturate16(
        CalcFrameLength(data.Version, data.Layer, data.SampleRate, data.BitRate, data.Padding));
    // The word 0xFFFB9000 gives MPEG-1 Layer III, 128 kbit/s, 44100 Hz, no CRC and a frame length
    // of 417.
    return IsValidInfo(data);
}

TDateTime SecondsToTime(int seconds) {
    const int s = std::clamp(seconds, 0, 65535);
    const int hours = s / 3600;
    const int minutes = (s - 3600 * hours) / 60;
    const int rest = s - 3600 * hours - 60 * minutes;
    // The value is a fraction of a day: 3725 seconds give 3725000 / 86400000, about 0.0431. The
    // upper clamp is 18:12:15, so the result stays below one day.
    return (hours * 3600000.0 + minutes * 60000.0 + rest * 1000.0) / 86400000.0;
}

std::string IfThenText(bool flag, std::string_view a, std::string_view b) {
    return std::string(flag ? a : b);
}
