#pragma once

// SHA-256 (FIPS 180-4) for tests that prove bytes on disk unchanged: a
// digest of a file's audio bytes is kept instead of a copy of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Digest of `size` bytes at `data`.
Sha256Digest Sha256(const unsigned char* data, std::size_t size);
inline Sha256Digest Sha256(const std::vector<unsigned char>& bytes) {
    return Sha256(bytes.data(), bytes.size());
}
// The digest as 64 lower-case hexadecimal digits.
std::string HexDigest(const Sha256Digest& digest);

} // namespace fixtures
