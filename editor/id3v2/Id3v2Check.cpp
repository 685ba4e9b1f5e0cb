#include "editor/id3v2/Id3v2Check.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

using TOwned = std::vector<unsigned char>;

// A piece of bytes; Sub clamps like TagLib's ByteVector::mid, which the walk
// mirrors: a piece past the end is shorter or empty, never an error.
struct TSpan {
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;

    TSpan Sub(std::size_t pos, std::size_t length = static_cast<std::size_t>(-1)) const {
        if (pos >= Size) return {Data + Size, 0};
        return {Data + pos, std::min(length, Size - pos)};
    }
    unsigned char At(std::size_t i) const { return i < Size ? Data[i] : 0; }
};

TSpan SpanOf(const TOwned& bytes) {
    return {bytes.data(), bytes.size()};
}

std::uint32_t BigEndian(TSpan bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes.At(i);
    return value;
}

// A size of seven bits a byte. As TagLib does, four bytes with a high bit
// set are read as a plain number instead, which some writers put there.
std::uint32_t SyncSafe(TSpan bytes) {
    const std::size_t count = std::min<std::size_t>(bytes.Size, 4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes.Data[i] & 0x80) return BigEndian(bytes, count);
        value = (value << 7) | bytes.Data[i];
    }
    return value;
}

// Unsynchronisation inserts a zero after every 0xFF; decoding drops it.
TOwned Resynchronised(TSpan bytes) {
    TOwned out;
    out.reserve(bytes.Size);
    for (std::size_t i = 0; i < bytes.Size; ++i) {
        out.push_back(bytes.Data[i]);
        if (bytes.Data[i] == 0xFF && i + 1 < bytes.Size && bytes.Data[i + 1] == 0x00) ++i;
    }
    return out;
}

bool IsIdCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsFrameId(TSpan bytes) {
    if (bytes.Size != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!IsIdCharacter(bytes.Data[i])) return false;
    return true;
}

// Where a text field of `encoding` (the ID3v2 encoding byte) that starts at
// `from` ends: the offset of its terminator, or -1 without one. UTF-16 ends
// at two zero bytes on a character boundary.
long FindTerminator(TSpan bytes, std::size_t from, unsigned char encoding) {
    const std::size_t width = (encoding == 1 || encoding == 2 || encoding == 4) ? 2 : 1;
    for (std::size_t i = from; i + width <= bytes.Size; i += width)
        if (bytes.Data[i] == 0 && (width == 1 || bytes.Data[i + 1] == 0))
            return static_cast<long>(i);
    return -1;
}

// Reads past one terminated text field, as TagLib's readStringField does: a
// field without a terminator leaves the position where it was.
void SkipTextField(TSpan bytes, std::size_t& pos, unsigned char encoding) {
    const long end = FindTerminator(bytes, pos, encoding);
    if (end >= static_cast<long>(pos))
        pos = static_cast<std::size_t>(end) +
              ((encoding == 1 || encoding == 2 || encoding == 4) ? 2 : 1);
}

// The values of a text frame's body (after the encoding byte): the pieces
// between terminators that are not empty, as TagLib keeps them.
std::uint64_t TextValues(TSpan text, unsigned char encoding) {
    const std::size_t width = (encoding == 1 || encoding == 2 || encoding == 4) ? 2 : 1;
    std::uint64_t values = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + width <= text.Size; i += width) {
        if (text.Data[i] != 0 || (width == 2 && text.Data[i + 1] != 0)) continue;
        if (i > start) ++values;
        start = i + width;
    }
    if (start < text.Size) ++values;
    return values;
}

// "4 MB", "68.4 KB": sizes in units of 1024 for the reasons.
std::string SizeText(std::uint64_t bytes) {
    const bool mega = bytes >= (1u << 20);
    const std::uint64_t unit = mega ? (1u << 20) : 1024u;
    const char* name = mega ? "MB" : "KB";
    char text[32];
    if (bytes % unit == 0)
        std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(bytes / unit),
                      name);
    else
        std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(bytes) / unit, name);
    return text;
}

// One walk over a tag's frames, with what it has counted so far.
class TWalk {
public:
    TWalk(const TId3v2Limits& limits, int major, bool tagUnsynchronised)
        : Limits(limits), Major(major), TagUnsynchronised(tagUnsynchronised),
          HeaderSize(major < 3 ? 6 : 10) {}

    TId3v2Check Result;

    // The frames from `pos` on, each found where the previous one ends,
    // until padding (a zero byte), a frame TagLib would not take, or the
    // end. TagLib hands each frame the bytes from its start to the end of
    // `data`, so a compressed frame inflates from there.
    void Frames(TSpan data, std::size_t pos, int depth) {
        while (Result.Ok() && pos + HeaderSize <= data.Size && data.Data[pos] != 0) {
            std::size_t advance = 0;
            if (!Frame(data.Sub(pos), depth, advance)) return;
            pos += advance;
        }
    }

private:
    const TId3v2Limits& Limits;
    const int Major;
    const bool TagUnsynchronised;
    const std::size_t HeaderSize;
    std::uint64_t Work = 0;

    void Refuse(std::string reason) {
        if (Result.Ok()) Result.Refusal = std::move(reason);
    }

    // One frame at the start of `rest`: its header as TagLib reads it for
    // the tag's version, then its body. False where TagLib stops reading.
    bool Frame(TSpan rest, int depth, std::size_t& advance) {
        // v2.2:      id(3) size(3)
        // v2.3/2.4:  id(4) size(4) status flags, format flags
        //   v2.3 format: compression 0x80, encryption 0x40, grouping 0x20
        //   v2.4 format: grouping 0x40, compression 0x08, encryption 0x04,
        //                unsynchronisation 0x02, data length indicator 0x01
        std::size_t idLength = Major < 3 ? 3 : 4;
        std::uint32_t size = 0;
        bool compressed = false, encrypted = false, unsynchronised = false, lengthGiven = false;
        if (Major < 3) {
            size = BigEndian(rest.Sub(3), 3);
        } else if (rest.Size >= 10) {
            const unsigned char flags = rest.Data[9];
            if (Major == 3) {
                size = BigEndian(rest.Sub(4), 4);
                compressed = flags & 0x80;
                encrypted = flags & 0x40;
            } else {
                size = SyncSafe(rest.Sub(4, 4));
                // iTunes writes v2.4 frames with v2.3 sizes; TagLib takes the
                // plain number when only that one reaches a frame id.
                if (size > 127 && !IsFrameId(rest.Sub(std::size_t{size} + 10, 4))) {
                    const std::uint32_t plain = BigEndian(rest.Sub(4), 4);
                    if (IsFrameId(rest.Sub(std::size_t{plain} + 10, 4))) size = plain;
                }
                compressed = flags & 0x08;
                encrypted = flags & 0x04;
                unsynchronised = flags & 0x02;
                lengthGiven = flags & 0x01;
            }
        }
        // iTunes writes v2.2 frame ids into v2.3 tags, ending in a zero.
        if (Major == 3 && rest.At(3) == 0) idLength = 3;
        if (size <= (lengthGiven ? 4u : 0u) || size > rest.Size) return false;
        for (std::size_t i = 0; i < idLength; ++i)
            if (!IsIdCharacter(rest.Data[i])) return false;
        ++Result.Frames;
        advance = std::size_t{size} + HeaderSize;
        const std::string id(reinterpret_cast<const char*>(rest.Data), idLength);

        // A v2.4 frame that is unsynchronised, on its own or with its tag,
        // is decoded by itself: then its bytes end with the frame.
        TSpan frame = rest;
        TOwned decoded;
        if (Major > 3 && (TagUnsynchronised || unsynchronised)) {
            decoded.assign(rest.Data, rest.Data + HeaderSize);
            const TOwned body = Resynchronised(rest.Sub(HeaderSize, size));
            decoded.insert(decoded.end(), body.begin(), body.end());
            frame = SpanOf(decoded);
        }
        if (encrypted) return true; // kept as bytes, never inflated

        std::size_t offset = HeaderSize;
        std::size_t length = size;
        if (compressed || lengthGiven) {
            length = SyncSafe(frame.Sub(HeaderSize, 4));
            offset += 4;
        }
        TOwned inflated;
        TSpan body;
        if (compressed) {
            if (frame.Size <= offset) return true;
            if (!Inflate(frame.Sub(offset), inflated)) return false;
            body = SpanOf(inflated);
        } else {
            body = frame.Sub(offset, length);
        }
        Body(id, body, depth);
        return Result.Ok();
    }

    // Inflates as TagLib does, to the end of the zlib stream or of the
    // bytes, keeping at most what the limit has left. TagLib drops what a
    // broken stream gave, but only after making it, so that counts too.
    bool Inflate(TSpan in, TOwned& out) {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) return true;
        stream.next_in = const_cast<unsigned char*>(in.Data); // zlib's signature, not a write
        stream.avail_in = static_cast<uInt>(in.Size);
        constexpr std::size_t Chunk = 64 * 1024;
        int status = Z_OK;
        std::uint64_t made = 0;
        while (true) {
            const std::size_t before = out.size();
            out.resize(before + Chunk);
            stream.next_out = out.data() + before;
            stream.avail_out = Chunk;
            status = inflate(&stream, Z_NO_FLUSH);
            out.resize(before + Chunk - stream.avail_out);
            made += Chunk - stream.avail_out;
            if (Result.InflatedBytes + made > Limits.InflatedBytes) break;
            if (Work + made + (in.Size - stream.avail_in) > Limits.InflateWork) break;
            if (status != Z_OK || stream.avail_out != 0) break;
        }
        const std::uint64_t read = in.Size - stream.avail_in;
        inflateEnd(&stream);
        Result.InflatedBytes += made;
        Work += made + read;
        if (Result.InflatedBytes > Limits.InflatedBytes) {
            Refuse("its compressed ID3v2 frames inflate to more than " +
                   SizeText(Limits.InflatedBytes));
            return false;
        }
        if (Work > Limits.InflateWork) {
            Refuse("its compressed ID3v2 frames take too long to inflate");
            return false;
        }
        if (status != Z_STREAM_END && status != Z_OK && status != Z_BUF_ERROR) out.clear();
        return true;
    }

    void Text(std::uint64_t bytes) {
        Result.TextBytes += bytes;
        if (Result.TextBytes > Limits.TextBytes)
            Refuse("its ID3v2 frames hold more than " + SizeText(Limits.TextBytes) + " of text");
    }

    // What TagLib makes of a frame's body by the frame's kind. Every kind
    // not named here is counted as text whole: most frames start with a
    // text field that may run to their end.
    void Body(const std::string& id, TSpan body, int depth) {
        if (id[0] == 'T') {
            // Text frames: an encoding byte, then values between
            // terminators, each a string of its own.
            const std::uint64_t values = body.Size < 2 ? 0 : TextValues(body.Sub(1), body.At(0));
            Text(body.Size + values * Limits.ValueCost);
        } else if (id == "APIC" || id == "PIC" || id == "GEOB" || id == "GEO") {
            Text(BinaryStart(id, body));
        } else if (Major >= 3 && (id == "CHAP" || id == "CTOC")) {
            Chapter(id, body, depth);
        } else {
            Text(body.Size);
        }
    }

    // Pictures and objects: their texts come first, then bytes TagLib keeps
    // as they are. The offset where those bytes start.
    //   APIC: encoding, MIME type (Latin-1), picture type, description
    //   PIC:  encoding, image format (3), picture type, description
    //   GEOB: encoding, MIME type (Latin-1), file name, description
    static std::size_t BinaryStart(const std::string& id, TSpan body) {
        if (body.Size < 2) return body.Size;
        const unsigned char encoding = body.Data[0];
        std::size_t pos = 1;
        if (id == "PIC") {
            pos = 5;
        } else {
            SkipTextField(body, pos, 0);
            if (id == "GEOB" || id == "GEO")
                SkipTextField(body, pos, encoding);
            else
                ++pos;
        }
        SkipTextField(body, pos, encoding);
        return std::min(pos, body.Size);
    }

    // Chapters and tables of contents hold frames of their own, read by
    // TagLib's default frame factory as part of the frame.
    //   CHAP: element id (Latin-1), start and end time and offset (16)
    //   CTOC: element id (Latin-1), flags, entry count, child ids (Latin-1)
    void Chapter(const std::string& id, TSpan body, int depth) {
        if (depth + 1 > Limits.Nesting) {
            Refuse("its ID3v2 chapters nest deeper than " + std::to_string(Limits.Nesting));
            return;
        }
        std::size_t pos = 0;
        std::uint64_t values = 1;
        if (id == "CHAP") {
            if (body.Size < 18) return;
            SkipTextField(body, pos, 0);
            pos += 16;
        } else {
            if (body.Size < 6) return;
            SkipTextField(body, pos, 0);
            pos += 1;
            const unsigned entries = body.At(pos++);
            values += entries;
            for (unsigned i = 0; i < entries; ++i)
                SkipTextField(body, pos, 0);
        }
        Text(std::min(pos, body.Size) + values * Limits.ValueCost);
        if (pos < body.Size) Frames(body, pos, depth + 1);
    }
};

} // namespace

TId3v2Header ReadId3v2Header(const unsigned char* bytes, std::size_t size) {
    TId3v2Header header;
    if (size < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return header;
    header.Found = true;
    header.Major = bytes[3];
    header.Revision = bytes[4];
    header.Unsynchronised = bytes[5] & 0x80;
    header.ExtendedHeader = bytes[5] & 0x40;
    header.Footer = bytes[5] & 0x10;
    std::uint32_t body = 0;
    for (int i = 6; i < 10; ++i) {
        if (bytes[i] & 0x80) return header; // not a size: no frames
        body = (body << 7) | bytes[i];
    }
    header.BodySize = body;
    return header;
}

TId3v2Check CheckId3v2Tag(const unsigned char* bytes, std::size_t size,
                          const TId3v2Limits& limits) {
    const TId3v2Header header = ReadId3v2Header(bytes, size);
    TWalk walk(limits, header.Major, header.Unsynchronised);
    TId3v2Check& check = walk.Result;
    if (!header.Found) return check;
    if (header.Major < 2 || header.Major > 4) {
        check.Refusal = "it has an ID3v2." + std::to_string(header.Major) +
                        " tag; versions 2.2 to 2.4 are read";
        return check;
    }
    if (header.CompleteSize() > limits.TagBytes) {
        check.Refusal = "its ID3v2 tag takes " + SizeText(header.CompleteSize()) +
                        ", more than the " + SizeText(limits.TagBytes) + " read of a tag";
        return check;
    }
    const TSpan body = TSpan{bytes, size}.Sub(10, header.BodySize);
    if (body.Size == 0) return check;
    // Versions 2.2 and 2.3 unsynchronise the tag as a whole, 2.4 each frame.
    TOwned decoded;
    const TSpan data =
        header.Unsynchronised && header.Major <= 3 ? SpanOf(decoded = Resynchronised(body)) : body;
    // TagLib reads the extended header's size as seven bits a byte in every
    // version and skips that many bytes. Where it stops the walk, before the
    // footer or the extended header's size short of the end, depends on its
    // version; the walk here goes to the end.
    std::size_t pos = 0;
    if (header.ExtendedHeader) {
        const std::uint32_t extended = SyncSafe(data.Sub(0, 4));
        if (extended <= data.Size) pos = extended;
    }
    walk.Frames(data, pos, 0);
    return check;
}
