#pragma once

#include "analysis/PosixFile.h"

#include <cstdint>
#include <string>
#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

// TagLib's view of bytes this program holds, so that TagLib never opens a
// file by its name: a name is looked up again at every opening, and by then
// it may name another file, or a FIFO that blocks the read for ever.
//
// TByteStream keeps the position and the bounds; a subclass says how long
// the bytes are and reads a piece of them. Every stream here is read-only:
// TagLib's writes do nothing and readOnly() says so. A writer of ID3v2 tags
// adds a subclass over a descriptor opened for writing that implements
// writeBlock, insert, removeBlock and truncate on it (pwrite, ftruncate)
// and returns false from readOnly(); the reading side stays as it is.
//
// Only the ID3v2 units include this header: it brings TagLib's types.

class TByteStream : public TagLib::IOStream {
public:
    explicit TByteStream(std::string name) : Name(std::move(name)) {}

    TagLib::FileName name() const override { return Name.c_str(); }
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position from = Beginning) override;
    long tell() const override { return static_cast<long>(Offset); }
    long length() override { return static_cast<long>(Size()); }
    void truncate(long) override {}

    // The errno of the last read that failed, 0 when none did. TagLib takes
    // a failed read for the end of the file; the caller asks here.
    int ReadError() const { return Error; }

protected:
    virtual std::int64_t Size() const = 0;
    // Reads `length` bytes at `pos`, which lie within Size(); 0 or errno.
    virtual int ReadAt(std::int64_t pos, std::size_t length, TagLib::ByteVector& into) = 0;

private:
    std::string Name;
    std::int64_t Offset = 0;
    int Error = 0;
};

// An open file, as long as it was when the caller took its fstat. Reads go
// through pread at their own offsets, so the descriptor's offset is left
// alone for whoever else uses it.
class TDescriptorStream final : public TByteStream {
public:
    TDescriptorStream(const TPosixFile& file, std::int64_t size, std::string name)
        : TByteStream(std::move(name)), File(file), Length(size) {}

protected:
    std::int64_t Size() const override { return Length; }
    int ReadAt(std::int64_t pos, std::size_t length, TagLib::ByteVector& into) override;

private:
    const TPosixFile& File;
    std::int64_t Length;
};

// Bytes in memory. Reads hand out pieces that share the bytes (TagLib's
// vectors copy only when written to), so a tag in memory is not held twice.
class TMemoryStream final : public TByteStream {
public:
    TMemoryStream(TagLib::ByteVector bytes, std::string name)
        : TByteStream(std::move(name)), Bytes(std::move(bytes)) {}

protected:
    std::int64_t Size() const override { return Bytes.size(); }
    int ReadAt(std::int64_t pos, std::size_t length, TagLib::ByteVector& into) override;

private:
    TagLib::ByteVector Bytes;
};
