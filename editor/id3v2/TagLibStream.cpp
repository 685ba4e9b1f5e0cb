#include "editor/id3v2/TagLibStream.h"

#include <algorithm>

TagLib::ByteVector TByteStream::readBlock(unsigned long length) {
    const std::int64_t size = Size();
    if (Offset >= size || length == 0) return {};
    // TagLib asks for whatever a header says; never more than is there.
    const auto take =
        static_cast<std::size_t>(std::min<std::uint64_t>(length, std::uint64_t(size - Offset)));
    TagLib::ByteVector block;
    Error = ReadAt(Offset, take, block);
    if (Error != 0) return {};
    Offset += static_cast<std::int64_t>(block.size());
    return block;
}

void TByteStream::seek(long offset, Position from) {
    std::int64_t base = 0;
    if (from == Current) base = Offset;
    if (from == End) base = Size();
    // Before the start is the start, as for a file; past the end reads
    // nothing.
    Offset = std::max<std::int64_t>(0, base + offset);
}

int TDescriptorStream::ReadAt(std::int64_t pos, std::size_t length, TagLib::ByteVector& into) {
    into.resize(static_cast<unsigned int>(length));
    return File.ReadAt(pos, into.data(), length);
}

int TMemoryStream::ReadAt(std::int64_t pos, std::size_t length, TagLib::ByteVector& into) {
    into = Bytes.mid(static_cast<unsigned int>(pos), static_cast<unsigned int>(length));
    return 0;
}
