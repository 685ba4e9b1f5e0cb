#include "analysis/VbrHeader.h"

#include "analysis/ByteSource.h"

#include <algorithm>

int XingOffset(int version, int mode) {
    constexpr int SingleChannel = 3;
    if (version == 1) return mode == SingleChannel ? 21 : 36;
    return mode == SingleChannel ? 13 : 21;
}

std::uint32_t XingFrameCount(const unsigned char* body) {
    constexpr std::uint32_t FramesFlag = 1;
    const std::uint32_t flags = BigEndian32(body);
    return (flags & FramesFlag) ? BigEndian32(body + 4) : 0;
}

std::optional<std::uint32_t> VbriFrameCount(const unsigned char* h) {
    if (h[0] != 'V' || h[1] != 'B' || h[2] != 'R' || h[3] != 'I') return std::nullopt;
    return BigEndian32(h + 14);
}

std::uint16_t VariableRateDuration(std::uint32_t frames, int samplesPerFrame, int sampleRate) {
    if (sampleRate <= 0 || samplesPerFrame <= 0) return 0;
    const unsigned long long samples =
        static_cast<unsigned long long>(frames) * static_cast<unsigned long long>(samplesPerFrame);
    // Adding half the divisor rounds to nearest: 9000 frames of 1152 samples at 44100 Hz last
    // 235.1 s and give 235.
    const unsigned long long rate = static_cast<unsigned long long>(sampleRate);
    return static_cast<std::uint16_t>(
        std::min<unsigned long long>((2 * samples + rate) / (2 * rate), 65535));
}
