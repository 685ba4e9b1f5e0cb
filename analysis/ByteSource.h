#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the frame search takes its bytes from: a file (PosixFile.h) or bytes
// in memory. Keeping the search behind this lets it run over byte arrays.

struct TByteView {
    const unsigned char* Data = nullptr;
    std::size_t Size = 0; // 0: the bytes could not be had
};

class TByteSource {
public:
    virtual ~TByteSource() = default;
    // The bytes from offset pos on: at least `need` of them, possibly more
    // (up to what is buffered). An empty view when fewer than `need` bytes
    // can be read there: past the end, or the read failed.
    virtual TByteView View(std::int64_t pos, std::size_t need) = 0;
    // Why the last empty view was empty: the errno of a failed read, or 0
    // when the bytes lay past the end.
    virtual int ReadError() const { return 0; }
};

// Bytes held in memory; the caller keeps them alive.
class TMemorySource final : public TByteSource {
public:
    TMemorySource(const unsigned char* data, std::size_t size) : Data(data), Size(size) {}
    explicit TMemorySource(const std::vector<unsigned char>& bytes)
        : Data(bytes.data()), Size(bytes.size()) {}
    TByteView View(std::int64_t pos, std::size_t need) override;

private:
    const unsigned char* Data;
    std::size_t Size;
};

// Reads a big-endian 32-bit word from four bytes.
constexpr std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}
