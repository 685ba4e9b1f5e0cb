#pragma once

// ID3v2 tags laid out byte by byte, for what TagLib cannot write (v2.2,
// compressed and unsynchronised frames, extended headers, chapters) and
// for tags no writer should make (frames that inflate to gigabytes). The
// layout is the format's own; the tests check the reading against it.

#include "AudioFixtures.h"

#include <cstdint>
#include <string>

namespace fixtures {

// Frame format flags (the second flag byte; v2.2 frames have none).
inline constexpr unsigned char V23Compressed = 0x80, V23Encrypted = 0x40;
inline constexpr unsigned char V24Compressed = 0x08, V24Encrypted = 0x04, V24Unsynchronised = 0x02,
                               V24LengthGiven = 0x01;
// Tag header flags.
inline constexpr unsigned char TagUnsynchronised = 0x80, TagExtendedHeader = 0x40, TagFooter = 0x10;

// A size in seven bits a byte, four bytes.
Bytes SyncSafe(std::uint32_t value);
// zlib's stream of `bytes`, best compression.
Bytes Zlib(const Bytes& bytes);
// Inserts a zero after every 0xFF, as unsynchronisation does.
Bytes Unsynchronise(const Bytes& bytes);

// A text frame's body: the encoding byte (0 ISO-8859-1, 1 UTF-16 with BOM,
// 3 UTF-8) and the text's bytes as given.
Bytes TextBody(unsigned char encoding, const std::string& bytes);
// UTF-16 little-endian with its byte order mark, from ASCII or Latin-1.
std::string Utf16(const std::string& latin1);

// One frame of tag version `major`: the id, the body's size as the version
// writes it (three bytes, four, or four of seven bits), zero status flags,
// the format flags and the body as given.
Bytes Id3v2Frame(int major, const std::string& id, const Bytes& body, unsigned char format = 0);
// The body of a compressed frame holding `content`: its inflated size (a
// plain number in v2.3, the data length indicator in v2.4) and the zlib
// stream. Give the frame V23Compressed, or V24Compressed | V24LengthGiven.
Bytes CompressedBody(int major, const Bytes& content);

// A tag of version `major` holding `frames` (and `padding` zero bytes), its
// size in the header; with TagFooter, the footer follows.
Bytes Id3v2TagOf(int major, const Bytes& frames, unsigned char flags = 0, std::size_t padding = 0);

} // namespace fixtures
