#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What reading an ID3v2 tag will cost, found from its bytes before TagLib
// sees them, and the refusal of a tag that would cost too much.
//
// TagLib reads a tag whole, inflates every compressed frame to wherever its
// zlib stream ends (it does not stop at the frame's declared size, nor at
// the size the frame claims it inflates to), and turns text into strings of
// four bytes a character with a few hundred bytes for every value. A file
// of 200 KB can so ask for gigabytes. This check walks the frames the way
// TagLib 1.13 walks them (tag and frame headers of versions 2.2, 2.3 and
// 2.4, unsynchronisation of the tag or of a frame, the extended header, the
// footer, the size quirks of iTunes, the frames embedded in chapters) and
// inflates what TagLib would inflate, counting and never keeping more than
// the limits. Where TagLib versions differ in where the walk ends, it walks
// the farther, so it never counts less than TagLib will spend.
//
// Pure: bytes in, a verdict out; no file, no TagLib.

// The ten bytes at the start of a tag (and, mirrored, of its footer):
//   "ID3" major revision flags size(4, seven bits a byte)
//   flags: a unsynchronised, b extended header, c experimental, d footer.
struct TId3v2Header {
    bool Found = false; // the bytes start with "ID3"
    int Major = 0;      // 2, 3 or 4 (others are refused, see below)
    int Revision = 0;
    bool Unsynchronised = false;
    bool ExtendedHeader = false;
    bool Footer = false;
    std::uint32_t BodySize = 0; // bytes after the header, footer excluded

    // Header, body and footer: the bytes a reader takes from the file.
    std::uint64_t CompleteSize() const { return 10u + BodySize + (Footer ? 10u : 0u); }
};

// The header of the tag at the start of `bytes` (at least 10 of them, or
// Found is false). A size byte with its high bit set makes the size 0, as
// TagLib reads it: a tag without frames.
TId3v2Header ReadId3v2Header(const unsigned char* bytes, std::size_t size);

struct TId3v2Limits {
    // The tag as stored: TagLib holds it whole, and twice when it is
    // unsynchronised.
    std::uint64_t TagBytes = 16u << 20;
    // Every compressed frame inflated, all together.
    std::uint64_t InflatedBytes = 4u << 20;
    // Zlib's work, what it reads plus what it writes, over all the frames:
    // a stream of empty blocks inflates to nothing but still takes time.
    std::uint64_t InflateWork = 64u << 20;
    // The text TagLib makes strings of, with each value of a text frame
    // counted as ValueCost bytes more.
    std::uint64_t TextBytes = 1u << 20;
    std::uint64_t ValueCost = 256;
    // Chapters within chapters: TagLib reads them by recursion.
    int Nesting = 4;
};

struct TId3v2Check {
    // Why TagLib must not read the tag, as a sentence ("its ID3v2 frames
    // inflate to more than 4 MB"); empty when it may.
    std::string Refusal;
    // What the walk found, for the reasons and for tests.
    int Frames = 0;
    std::uint64_t InflatedBytes = 0;
    std::uint64_t TextBytes = 0;

    bool Ok() const { return Refusal.empty(); }
};

// Checks the tag at the start of `bytes`: its header and as much of the rest
// as `size` holds (a file cut short gives TagLib fewer bytes too). Bytes that
// do not start with "ID3" pass: there is nothing for TagLib to read.
TId3v2Check CheckId3v2Tag(const unsigned char* bytes, std::size_t size,
                          const TId3v2Limits& limits = {});
