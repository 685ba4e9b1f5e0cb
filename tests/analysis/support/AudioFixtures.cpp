/*
 * Builds MPEG audio and ID3 tag bytes in memory for the tests. A frame description is turned into
 * a header word by table lookup and bit packing, and into a length by arithmetic; Frame joins the
 * two into a zero-filled buffer. The audio builders repeat that frame, and the Xing and VBRI ones
 * first write their header into a separate first frame and join the rest on with Concat. Tag
 * blocks are laid out independently of the frames. The functions share no mutable state, so they
 * can be called in any order.
 */
#include "AudioFixtures.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fixtures {

namespace {

// Zero is refused even though the bit rate rows hold it: it sits at index 0 only to keep the other
// positions equal to the header's index values.
int IndexOf(const std::vector<int>& table, int value, const char* what) {
    const auto it = std::find(table.begin(), table.end(), value);
    if (it == table.end() || value == 0) throw std::invalid_argument(what);
    return static_cast<int>(it - table.begin());
}

std::vector<int> BitRateRow(int version, int layer) {
    if (version == 1) {
        if (layer == 1)
            return {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
        if (layer == 2) return {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
        return {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    }
    if (layer == 1) return {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
    return {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
}

std::vector<int> SampleRateRow(int version) {
    if (version == 1) return {44100, 48000, 32000};
    if (version == 2) return {22050, 24000, 16000};
    return {11025, 12000, 8000};
}

// Writes through at(), so a field running past the end of the buffer throws std::out_of_range.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Neither pads nor terminates, so bytes behind a short text keep their old value. The buffer must
// already reach past the copied text, as nothing checks it here.
void PutText(Bytes& bytes, std::size_t at, const std::string& text, std::size_t length) {
    std::copy_n(text.begin(), std::min(text.size(), length), bytes.begin() + at);
}

} // namespace

// With the default FrameSpec, 128 is at index 9 and 44100 at index 0, which gives 0xFFFB9044.
std::uint32_t HeaderWord(const FrameSpec& s) {
    static const int VersionId[4] = {-1, 3, 2, 0};
    if (s.Version < 1 || s.Version > 3 || s.Layer < 1 || s.Layer > 3)
        throw std::invalid_argument("version or layer");
    const int bitRateIndex = IndexOf(BitRateRow(s.Version, s.Layer), s.BitRate, "bit rate");
    const int rateIndex = [&] {
        const auto row = SampleRateRow(s.Version);
        const auto it = std::find(row.begin(), row.end(), s.SampleRate);
        if (it == row.end()) throw std::invalid_argument("sample rate");
        return static_cast<int>(it - row.begin());
    }();
    std::uint32_t w = 0xFFE00000u;
    w |= static_cast<std::uint32_t>(VersionId[s.Version]) << 19;
    w |= static_cast<std::uint32_t>(4 - s.Layer) << 17;
    // The bit is inverted: set means that no CRC is present.
    w |= (s.Crc ? 0u : 1u) << 16;
    w |= static_cast<std::uint32_t>(bitRateIndex) << 12;
    w |= static_cast<std::uint32_t>(rateIndex) << 10;
    w |= (s.Padding ? 1u : 0u) << 9;
    w |= static_cast<std::uint32_t>(s.Mode & 3) << 6;
    w |= (s.Copyright ? 1u : 0u) << 3;
    w |= (s.Original ? 1u : 0u) << 2;
    return w;
}

Bytes HeaderBytes(std::uint32_t word) {
    Bytes bytes(4);
    PutBigEndian(bytes, 0, word);
    return bytes;
}

Bytes HeaderBytes(const FrameSpec& shape) {
    return HeaderBytes(HeaderWord(shape));
}

int FrameSamples(const FrameSpec& s) {
    if (s.Layer == 1) return 384;
    if (s.Layer == 3 && s.Version != 1) return 576;
    return 1152;
}

int FrameLength(const FrameSpec& s) {
    const long long bitsPerSecond = s.BitRate * 1000LL;
    if (s.Layer == 1) return static_cast<int>(4 * (12 * bitsPerSecond / s.SampleRate + s.Padding));
    // The defaults give 144 * 128000 / 44100 = 417 after truncation, or 418 with padding.
    return static_cast<int>(FrameSamples(s) / 8 * bitsPerSecond / s.SampleRate + s.Padding);
}

Bytes Frame(const FrameSpec& shape) {
    Bytes frame(static_cast<std::size_t>(FrameLength(shape)), 0);
    PutBigEndian(frame, 0, HeaderWord(shape));
    return frame;
}

Bytes ConstantRateAudio(const FrameSpec& shape, int count) {
    Bytes out;
    const Bytes frame = Frame(shape);
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

// The 4 header bytes plus the Layer III side information: 32 or 17 bytes for MPEG-1, 17 or 9
// otherwise, the smaller one for a single channel.
int XingOffset(const FrameSpec& s) {
    if (s.Version == 1) return s.Mode == 3 ? 21 : 36;
    return s.Mode == 3 ? 13 : 21;
}

Bytes XingAudio(const FrameSpec& shape, int count, std::uint32_t flags, std::uint32_t frames) {
    Bytes first = Frame(shape);
    std::size_t at = static_cast<std::size_t>(XingOffset(shape));
    // Room for the writes below even in a very short frame; the later resize cuts back to the real
    // frame length, and with it whatever part of the header did not fit.
    first.resize(std::max(first.size(), at + 120));
    PutText(first, at, "Xing", 4);
    PutBigEndian(first, at + 4, flags);
    at += 8;
    if (flags & XingFrames) {
        PutBigEndian(first, at, frames);
        at += 4;
    }
    // Fields are packed without gaps, so the byte count moves up by 4 when the frame count is
    // absent. The other flags are stored in the word, but their fields are not filled in.
    if (flags & XingBytes) PutBigEndian(first, at, 0x12345678u);
    first.resize(static_cast<std::size_t>(FrameLength(shape)));
    return Concat({first, ConstantRateAudio(shape, count - 1)});
}

// The frame is not enlarged here, so the shape must give at least 54 bytes: 36 + 14 + 4 for the
// last field.
Bytes VbriAudio(const FrameSpec& shape, int count, std::uint32_t frames) {
    Bytes first = Frame(shape);
    constexpr std::size_t At = 36;
    PutText(first, At, "VBRI", 4);
    first.at(At + 5) = 1;                  // version 1
    first.at(At + 8) = 75;                 // quality
    PutBigEndian(first, At + 10, 0x10000); // byte count
    PutBigEndian(first, At + 14, frames);
    return Concat({first, ConstantRateAudio(shape, count - 1)});
}

Bytes ID3v2Tag(std::uint32_t size, bool footer, unsigned char version) {
    Bytes tag = {'I', 'D', '3', version, 0, static_cast<unsigned char>(footer ? 0x10 : 0)};
    // The size is stored 7 bits to a byte with the top bit clear: 300 becomes 00 00 02 2C. It
    // counts neither the header nor the footer, and only sizes below 2^28 fit.
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<unsigned char>((size >> shift) & 0x7F));
    tag.resize(tag.size() + size, 0);
    if (footer) {
        Bytes foot(tag.begin(), tag.begin() + 10);
        foot[0] = '3';
        foot[1] = 'D';
        foot[2] = 'I';
        tag.insert(tag.end(), foot.begin(), foot.end());
    }
    return tag;
}

Bytes Filler(std::size_t count, unsigned char value) {
    return Bytes(count, value);
}

Bytes TagBlock(const TagSpec& s) {
    Bytes block(128, 0);
    PutText(block, 0, s.Marker, 3);
    PutText(block, 3, s.Title, 30);
    PutText(block, 33, s.Artist, 30);
    PutText(block, 63, s.Album, 30);
    PutText(block, 93, s.Year, 4);
    PutText(block, 97, s.Comment, 30);
    // Has to follow the comment, whose 30 bytes cover offsets 97 to 126 and would overwrite both
    // this byte and the track.
    if (s.GuardByte >= 0) block[125] = static_cast<unsigned char>(s.GuardByte);
    if (s.TrackByte >= 0) block[126] = static_cast<unsigned char>(s.TrackByte);
    block[127] = s.Genre;
    return block;
}

TagSpec TrackTag(std::string title, std::string artist, std::string album, std::string year,
                 std::string comment, int track, unsigned char genre) {
    TagSpec tag;
    tag.Title = std::move(title);
    tag.Artist = std::move(artist);
    tag.Album = std::move(album);
    tag.Year = std::move(year);
    tag.Comment = std::move(comment);
    tag.GuardByte = 0;
    tag.TrackByte = track;
    tag.Genre = genre;
    return tag;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace fixtures
