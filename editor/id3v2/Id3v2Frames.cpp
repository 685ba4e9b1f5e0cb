#include "editor/id3v2/Id3v2Frames.h"

#include <algorithm>

namespace {

constexpr std::uint64_t TagHeaderSize = 10;

bool IsIdCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::uint32_t BigEndian(const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Seven bits a byte; as TagLib does, four bytes with a high bit set are
// read as a plain number instead.
std::uint32_t SyncSafe(const unsigned char* bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[i] & 0x80) return BigEndian(bytes, 4);
        value = (value << 7) | bytes[i];
    }
    return value;
}

// The tag's bytes from the file, a window at a time: what lies in the last
// window read costs nothing more, anything else one read of at least a
// window from there.
class TWindow {
public:
    // `first` holds the file's first bytes, read already.
    TWindow(const TId3v2Reader& read, std::uint64_t end, std::size_t window,
            std::vector<unsigned char> first)
        : Read(read), End(end), Window(window), Buffer(std::move(first)) {}

    // Up to `length` bytes at `pos`, fewer at the end of the tag; `got`
    // says how many. Null when a read failed (Error says why).
    const unsigned char* Get(std::uint64_t pos, std::size_t length, std::size_t& got) {
        got = 0;
        if (pos >= End) return Buffer.data();
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, End - pos));
        if (pos < Start || pos + wanted > Start + Buffer.size()) {
            const auto take = static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(wanted, Window), End - pos));
            Buffer.clear();
            if (const int error = Read(pos, take, Buffer)) {
                Error = error;
                return nullptr;
            }
            Start = pos;
        }
        const std::size_t offset = static_cast<std::size_t>(pos - Start);
        got = std::min(wanted, Buffer.size() - std::min(offset, Buffer.size()));
        return Buffer.data() + offset;
    }

    int Error = 0;

private:
    const TId3v2Reader& Read;
    const std::uint64_t End;
    const std::size_t Window;
    std::vector<unsigned char> Buffer;
    std::uint64_t Start = 0;
};

// Whether four bytes at `pos` are a frame id, as TagLib asks when it doubts
// a v2.4 size.
bool FrameIdAt(TWindow& window, std::uint64_t pos) {
    std::size_t got = 0;
    const unsigned char* bytes = window.Get(pos, 4, got);
    if (!bytes || got != 4) return false;
    return std::all_of(bytes, bytes + 4, IsIdCharacter);
}

} // namespace

TId3v2Walk WalkId3v2Frames(const TId3v2Reader& read, std::uint64_t fileSize, const TId3v2Keep& keep,
                           std::size_t window, std::vector<unsigned char> start) {
    TId3v2Walk walk;
    if (start.size() < TagHeaderSize &&
        (walk.ReadError = read(0, std::max<std::size_t>(window, TagHeaderSize), start)))
        return walk;
    walk.Header = ReadId3v2Header(start.data(), start.size());
    const TId3v2Header& header = walk.Header;
    if (!header.Found || header.Major < 2 || header.Major > 4) return walk;
    if (header.Unsynchronised && header.Major <= 3) {
        walk.NeedsWholeTag = true;
        return walk;
    }
    // The frames lie in the body; a file cut short ends it early.
    const std::uint64_t end = std::min<std::uint64_t>(TagHeaderSize + header.BodySize, fileSize);
    TWindow bytes(read, end, window, std::move(start));
    const std::uint64_t headerSize = header.Major < 3 ? 6 : 10;
    std::uint64_t pos = TagHeaderSize;
    // Where frames may start. TagLib steps over the extended header, whose
    // size it reads as seven bits a byte in every version, and then looks
    // for frames that much short of the end, and a footer's size short of
    // it too (although the footer lies after the body).
    std::uint64_t limit = end;
    if (header.ExtendedHeader) {
        std::size_t got = 0;
        const unsigned char* size = bytes.Get(pos, 4, got);
        const std::uint64_t extended = size && got == 4 ? SyncSafe(size) : 0;
        if (extended <= end - pos) {
            pos += extended;
            limit -= extended;
        }
    }
    if (header.Footer && limit - TagHeaderSize >= 10) limit -= 10;
    while (pos + headerSize < limit) {
        std::size_t got = 0;
        const unsigned char* h = bytes.Get(pos, headerSize, got);
        if (!h || got < headerSize || h[0] == 0) break;
        std::size_t idLength = header.Major < 3 ? 3 : 4;
        std::uint32_t size = 0;
        bool lengthGiven = false;
        if (header.Major < 3) {
            size = BigEndian(h + 3, 3);
        } else if (header.Major == 3) {
            size = BigEndian(h + 4, 4);
            // iTunes writes v2.2 frame ids into v2.3 tags, ending in a zero.
            if (h[3] == 0) idLength = 3;
        } else {
            size = SyncSafe(h + 4);
            lengthGiven = h[9] & 0x01;
            const std::uint32_t plain = BigEndian(h + 4, 4);
            // iTunes writes v2.4 frames with v2.3 sizes; TagLib takes the
            // plain number when only that one reaches a frame id.
            if (size > 127 && !FrameIdAt(bytes, pos + size + 10) &&
                FrameIdAt(bytes, pos + plain + 10))
                size = plain;
            // The looks ahead may have moved the window.
            h = bytes.Get(pos, headerSize, got);
            if (!h) break;
        }
        if (size <= (lengthGiven ? 4u : 0u) || size > end - pos) break;
        if (!std::all_of(h, h + idLength, IsIdCharacter)) break;
        TId3v2FrameSpot spot;
        spot.Id.assign(reinterpret_cast<const char*>(h), idLength);
        spot.Offset = pos;
        spot.Size = size;
        spot.HeaderSize = static_cast<std::size_t>(headerSize);
        if (keep && keep(spot.Id)) {
            // Mostly in the window read already.
            const unsigned char* frame = bytes.Get(pos, headerSize + size, got);
            if (!frame) break;
            spot.Bytes.assign(frame, frame + got);
        }
        walk.Frames.push_back(std::move(spot));
        pos += headerSize + std::uint64_t{size};
    }
    walk.ReadError = bytes.Error;
    return walk;
}

void PutSyncSafe(unsigned char* at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        at[i] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    }
}
