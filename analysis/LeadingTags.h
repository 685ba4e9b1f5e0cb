#pragma once

#include "analysis/ByteSource.h"

#include <cstddef>
#include <cstdint>

// ID3v2 tags at the start of a file. Their contents are not read; the frame
// search only steps over them, because such a tag (cover art) is often larger
// than the search bound.

constexpr std::size_t ID3v2HeaderSize = 10;

// The whole size of a well-formed ID3v2 tag whose 10-byte header is given:
// "ID3", version and revision bytes below 0xFF, a flags byte, four syncsafe
// size bytes (high bits clear); 10 + size, plus 10 for a footer (flag 0x10).
// 0 when the bytes are not such a header.
std::int64_t ID3v2TagSize(const unsigned char* header);

// The offset after the well-formed ID3v2 tags that follow each other from
// offset 0 of a source of `length` bytes. A tag that runs past the end is not
// skipped. 0 when the source does not start with one.
std::int64_t SkipLeadingTags(TByteSource& source, std::int64_t length);
