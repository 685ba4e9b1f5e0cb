#include "editor/id3v2/Id3v2Layout.h"

#include "editor/id3v2/Id3v2Check.h"

#include <algorithm>
#include <cstdint>

namespace {

// Frame format flags (the second flag byte).
//   v2.3: compression 0x80, encryption 0x40, grouping 0x20
//   v2.4: grouping 0x40, compression 0x08, encryption 0x04,
//         unsynchronisation 0x02, data length indicator 0x01
constexpr unsigned char V23Compressed = 0x80, V23Encrypted = 0x40, V23Grouped = 0x20;
constexpr unsigned char V24Grouped = 0x40, V24Compressed = 0x08, V24Encrypted = 0x04,
                        V24Unsynchronised = 0x02, V24LengthGiven = 0x01;

std::uint32_t BigEndian(const unsigned char* bytes, std::size_t available) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | (i < available ? bytes[i] : 0);
    return value;
}

// Seven bits a byte; four bytes with a high bit set are read as a plain
// number, as TagLib reads them.
std::uint32_t SyncSafe(const unsigned char* bytes, std::size_t available) {
    if (available < 4) return BigEndian(bytes, available);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[i] & 0x80) return BigEndian(bytes, 4);
        value = (value << 7) | bytes[i];
    }
    return value;
}

bool IsIdCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Four id characters at `at`, all within the body.
bool IsFrameIdAt(const unsigned char* body, std::size_t size, std::uint64_t at) {
    if (at + 4 > size) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!IsIdCharacter(body[at + i])) return false;
    return true;
}

// One frame at `pos` of the body, as TagLib 1.13 reads its header for the
// tag's version; false where TagLib stops reading frames.
bool ReadFrame(const unsigned char* body, std::size_t size, std::size_t pos, int major,
               TId3v2FrameSpan& frame) {
    const unsigned char* at = body + pos;
    const std::size_t rest = size - pos;
    if (rest < Id3v2HeaderSize) return false;
    const unsigned char format = at[9];
    std::uint32_t length = 0;
    bool lengthGiven = false;
    if (major == 3) {
        length = BigEndian(at + 4, 4);
    } else {
        length = SyncSafe(at + 4, 4);
        // iTunes writes v2.4 frames with v2.3 sizes; TagLib takes the plain
        // number when only that one reaches a frame id.
        if (length > 127 && !IsFrameIdAt(body, size, pos + std::uint64_t{length} + 10)) {
            const std::uint32_t plain = BigEndian(at + 4, 4);
            if (IsFrameIdAt(body, size, pos + std::uint64_t{plain} + 10)) length = plain;
        }
        lengthGiven = format & V24LengthGiven;
    }
    // iTunes writes v2.2 frame ids into v2.3 tags, ending in a zero.
    const std::size_t idLength = major == 3 && at[3] == 0 ? 3 : 4;
    if (length <= (lengthGiven ? 4u : 0u) || length > rest - Id3v2HeaderSize) return false;
    for (std::size_t i = 0; i < idLength; ++i)
        if (!IsIdCharacter(at[i])) return false;
    frame.Id.assign(reinterpret_cast<const char*>(at), idLength);
    frame.Size = Id3v2HeaderSize + length;
    frame.Status = at[8];
    frame.Format = format;
    return true;
}

} // namespace

const TId3v2FrameSpan* TId3v2Layout::Find(const std::string& id) const {
    for (const TId3v2FrameSpan& frame : Frames)
        if (frame.Id == id) return &frame;
    return nullptr;
}

TId3v2Layout ReadId3v2Layout(const unsigned char* bytes, std::size_t size) {
    TId3v2Layout layout;
    const TId3v2Header header = ReadId3v2Header(bytes, size);
    if (!header.Found) return layout;
    layout.Found = true;
    layout.Major = header.Major;
    layout.Revision = header.Revision;
    layout.Flags = bytes[5];
    layout.Footer = header.Footer;
    layout.Complete = static_cast<std::size_t>(header.CompleteSize());
    layout.BodyEnd = Id3v2HeaderSize + header.BodySize;
    if (header.Major == 2) {
        layout.Refusal = "its ID3v2.2 tag cannot be written as ID3v2.2 again";
        return layout;
    }
    if (header.Major != 3 && header.Major != 4) {
        layout.Refusal = "its ID3v2." + std::to_string(header.Major) + " tag is not written";
        return layout;
    }
    if (header.BodySize == 0 &&
        std::any_of(bytes + 6, bytes + 10, [](unsigned char b) { return (b & 0x80) != 0; })) {
        layout.Refusal = "its ID3v2 tag's size is damaged";
        return layout;
    }
    if (header.Unsynchronised) {
        layout.Refusal = "its ID3v2 tag is unsynchronised as a whole, which is not rewritten";
        return layout;
    }
    if (header.ExtendedHeader) {
        layout.Refusal = "its ID3v2 tag has an extended header, which is not rewritten";
        return layout;
    }
    if (layout.Complete > size) {
        layout.Refusal = "the file ends inside its ID3v2 tag";
        return layout;
    }
    const unsigned char* body = bytes + Id3v2HeaderSize;
    const std::size_t bodySize = header.BodySize;
    std::size_t pos = 0;
    TId3v2FrameSpan frame;
    while (pos < bodySize && body[pos] != 0 &&
           ReadFrame(body, bodySize, pos, header.Major, frame)) {
        frame.Offset = Id3v2HeaderSize + pos;
        pos += frame.Size;
        layout.Frames.push_back(frame);
    }
    layout.FramesEnd = Id3v2HeaderSize + pos;
    return layout;
}

bool Id3v2FrameFields(const TId3v2Layout& layout, const TId3v2FrameSpan& frame,
                      const unsigned char* tag, std::string& fields) {
    const unsigned char* body = tag + frame.Offset + Id3v2HeaderSize;
    std::size_t size = frame.Size - Id3v2HeaderSize;
    const unsigned char f = frame.Format;
    std::size_t skip = 0;
    bool unsynchronised = false;
    if (layout.Major == 3) {
        if (f & (V23Compressed | V23Encrypted)) return false;
        if (f & V23Grouped) skip += 1;
    } else {
        if (f & (V24Compressed | V24Encrypted)) return false;
        if (f & V24Grouped) skip += 1;
        if (f & V24LengthGiven) skip += 4;
        unsynchronised = f & V24Unsynchronised;
    }
    if (skip > size) return false;
    body += skip;
    size -= skip;
    fields.clear();
    fields.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        fields.push_back(static_cast<char>(body[i]));
        if (unsynchronised && body[i] == 0xFF && i + 1 < size && body[i + 1] == 0) ++i;
    }
    return true;
}

bool Id3v2CommentKind(const std::string& fields, std::string& language, bool& described) {
    // encoding(1) language(3) description, terminated, then the text
    if (fields.size() < 4) return false;
    const auto encoding = static_cast<unsigned char>(fields[0]);
    language = fields.substr(1, 3);
    const std::string_view rest = std::string_view(fields).substr(4);
    if (encoding == 1 || encoding == 2) {
        // UTF-16: an empty description is its terminator alone, or a byte
        // order mark and the terminator.
        const bool bom = rest.size() >= 2 && ((rest[0] == '\xFF' && rest[1] == '\xFE') ||
                                              (rest[0] == '\xFE' && rest[1] == '\xFF'));
        const std::string_view text = bom ? rest.substr(2) : rest;
        described = !(text.size() >= 2 && text[0] == '\0' && text[1] == '\0') && !text.empty();
    } else {
        described = !rest.empty() && rest[0] != '\0';
    }
    return true;
}
