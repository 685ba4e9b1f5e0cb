#pragma once

// Builders of MPEG audio test data, made in code: frame headers, frames
// (a header word and zero payload), constant-rate files, files with a Xing
// or VBRI header, ID3v2 prefixes and ID3v1 tag blocks. They compute frame
// lengths from the MPEG rules on their own, without the library's tables,
// so that tests compare two independent computations.

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<unsigned char>;

// One frame header, described in the units people use.
struct FrameSpec {
    int Version = 1;        // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
    int Layer = 3;          // 1, 2, 3
    int BitRate = 128;      // kbit/s; must exist in the version's table
    int SampleRate = 44100; // Hz; must exist in the version's table
    bool Padding = false;
    bool Crc = false; // protection bit 0
    int Mode = 1;     // 0 stereo, 1 joint, 2 dual, 3 single channel
    bool Copyright = false;
    bool Original = true;
};

// The 32-bit header word of a frame; throws std::invalid_argument for a bit
// rate or sample rate the version and layer do not have.
std::uint32_t HeaderWord(const FrameSpec& shape);
// The same as four bytes in file order.
Bytes HeaderBytes(std::uint32_t word);
Bytes HeaderBytes(const FrameSpec& shape);
// The frame's length in bytes: Layer I 4 * (12 * bit/s / rate + padding),
// otherwise samples / 8 * bit/s / rate + padding (576 samples for MPEG-2
// and MPEG-2.5 Layer III, 1152 else).
int FrameLength(const FrameSpec& shape);
// Samples in one frame: 384, 1152 or 576.
int FrameSamples(const FrameSpec& shape);

// One frame: its header and zero payload.
Bytes Frame(const FrameSpec& shape);
// `count` frames of the same kind, one after the other.
Bytes ConstantRateAudio(const FrameSpec& shape, int count);

// Where "Xing" goes in the first frame, from the frame's first byte.
int XingOffset(const FrameSpec& shape);
// The Xing flags: frame count, byte count, table of contents, quality.
enum XingFlag : std::uint32_t { XingFrames = 1, XingBytes = 2, XingToc = 4, XingQuality = 8 };
// A first frame carrying a Xing header (flags, then the fields they name)
// followed by `count - 1` plain frames.
Bytes XingAudio(const FrameSpec& shape, int count, std::uint32_t flags, std::uint32_t frames);
// A first frame carrying a VBRI header 36 bytes after its start, then
// `count - 1` plain frames.
Bytes VbriAudio(const FrameSpec& shape, int count, std::uint32_t frames);

// An ID3v2 tag whose size field says `size` bytes follow the header, with
// zero payload; `footer` sets flag 0x10 and adds the 10-byte footer.
Bytes ID3v2Tag(std::uint32_t size, bool footer = false, unsigned char version = 3);
// `count` bytes that contain no frame sync (no 0xFF byte).
Bytes Filler(std::size_t count, unsigned char value = 0x20);

// An ID3v1 block, laid out byte by byte. Texts are copied as given (at most
// their field's length), the rest stays zero; `trackByte`/`guardByte`, when
// not negative, overwrite offsets 126 and 125 after the comment.
struct TagSpec {
    std::string Marker = "TAG";
    std::string Title, Artist, Album, Year, Comment;
    int GuardByte = -1; // offset 125
    int TrackByte = -1; // offset 126
    unsigned char Genre = 255;
};
Bytes TagBlock(const TagSpec& shape);

// An ID3v1.1 shape: every text field, a zero guard byte and the track.
TagSpec TrackTag(std::string title, std::string artist, std::string album, std::string year,
                 std::string comment, int track, unsigned char genre);

// a followed by b (and more).
Bytes Concat(std::initializer_list<Bytes> parts);

} // namespace fixtures
