#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The VBR headers a variable-rate file carries in its first frame. Pure
// functions over the frame's bytes; the frame search reads them.

// Where "Xing" stands, counted from the first byte of the frame header:
// behind the header and the side information, whose size depends on the
// version and on single-channel mode.
int XingOffset(int version, int mode);

// The bytes after "Xing" that the analysis reads: the flags word, then the
// optional frame count, byte count, table of contents and quality.
constexpr std::size_t XingBodySize = 116;

// The frame count of a Xing header body (the bytes right after "Xing"): the
// word after the flags when flag bit 0 is set, else 0.
std::uint32_t XingFrameCount(const unsigned char* body);

// "VBRI" stands 36 bytes after the start of the frame header, then version,
// delay and quality (2 bytes each), the byte count and the frame count (4
// bytes each, big-endian).
constexpr int VbriOffset = 36;
constexpr std::size_t VbriSize = 18;
// The frame count of a VBRI header (the 18 bytes from "VBRI" on); nothing
// when the bytes do not start with "VBRI".
std::optional<std::uint32_t> VbriFrameCount(const unsigned char* header);

// Playing time of `frames` frames of `samplesPerFrame` samples at
// `sampleRate` Hz, rounded to the nearest second, saturating at 65535.
std::uint16_t VariableRateDuration(std::uint32_t frames, int samplesPerFrame, int sampleRate);
