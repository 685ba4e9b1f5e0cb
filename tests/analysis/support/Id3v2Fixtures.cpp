/*
 * Builds ID3v2 tags from the inside out as plain byte vectors. A body from TextBody or
 * CompressedBody goes into Id3v2Frame, and the frames, joined by the caller, go into Id3v2TagOf,
 * which adds header, padding and footer. Flags are only written down, never acted on: a caller who
 * sets one must also shape the bytes to match.
 */
#include "Id3v2Fixtures.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace fixtures {

namespace {

// Takes the highest byte first and drops whatever does not fit: with three bytes the shifts are
// 16, 8 and 0, so 0x012345 becomes 01 23 45.
Bytes BigEndian(std::uint32_t value, int bytes) {
    Bytes out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
    return out;
}

} // namespace

// 300 is 2 * 128 + 44 and becomes 00 00 02 2C. Only the low 28 bits are kept, so 268435455 is the
// largest size that survives.
Bytes SyncSafe(std::uint32_t value) {
    return {static_cast<unsigned char>((value >> 21) & 0x7F),
            static_cast<unsigned char>((value >> 14) & 0x7F),
            static_cast<unsigned char>((value >> 7) & 0x7F),
            static_cast<unsigned char>(value & 0x7F)};
}

Bytes Zlib(const Bytes& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    // On entry size is the room in the buffer, on return the length of the stream; the resize
    // below cuts off the unused rest.
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("zlib cannot compress the fixture");
    out.resize(size);
    return out;
}

Bytes Unsynchronise(const Bytes& bytes) {
    Bytes out;
    for (unsigned char b : bytes) {
        out.push_back(b);
        if (b == 0xFF) out.push_back(0);
    }
    return out;
}

Bytes TextBody(unsigned char encoding, const std::string& bytes) {
    Bytes body(bytes.size() + 1);
    body[0] = encoding;
    std::copy(bytes.begin(), bytes.end(), body.begin() + 1);
    return body;
}

// Each input byte becomes the low half of a code unit with a zero high half, so "Ab" gives FF FE
// 41 00 62 00. No terminator is added.
std::string Utf16(const std::string& latin1) {
    std::string out = "\xFF\xFE";
    for (char c : latin1) {
        out += c;
        out += '\0';
    }
    return out;
}

Bytes Id3v2Frame(int major, const std::string& id, const Bytes& body, unsigned char format) {
    const auto size = static_cast<std::uint32_t>(body.size());
    Bytes frame(id.begin(), id.end());
    // A v2.2 frame has no flag bytes, so format is ignored here. The id is copied unchecked: the
    // caller gives three characters for v2.2 and four otherwise.
    if (major == 2) {
        const Bytes s = BigEndian(size, 3);
        frame.insert(frame.end(), s.begin(), s.end());
    } else {
        // The two versions differ from 128 bytes on: a body of 200 is 00 00 00 C8 in v2.3 and 00
        // 00 01 48 in v2.4.
        const Bytes s = major == 3 ? BigEndian(size, 4) : SyncSafe(size);
        frame.insert(frame.end(), s.begin(), s.end());
        frame.push_back(0);
        frame.push_back(format);
    }
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Bytes CompressedBody(int major, const Bytes& content) {
    const auto size = static_cast<std::uint32_t>(content.size());
    return Concat({major == 3 ? BigEndian(size, 4) : SyncSafe(size), Zlib(content)});
}

Bytes Id3v2TagOf(int major, const Bytes& frames, unsigned char flags, std::size_t padding) {
    Bytes body = frames;
    body.resize(body.size() + padding, 0);
    Bytes header = {'I', 'D', '3', static_cast<unsigned char>(major), 0, flags};
    // The size counts frames and padding but neither header nor footer: 30 bytes of frames and 20
    // of padding say 50, while the tag with a footer takes 70.
    const Bytes size = SyncSafe(static_cast<std::uint32_t>(body.size()));
    header.insert(header.end(), size.begin(), size.end());
    Bytes tag = Concat({header, body});
    if (flags & TagFooter) {
        Bytes footer(header);
        footer[0] = '3';
        footer[1] = 'D';
        footer[2] = 'I';
        tag.insert(tag.end(), footer.begin(), footer.end());
    }
    return tag;
}

} // namespace fixtures
