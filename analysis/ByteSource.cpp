/*
 * Hands out uncopied views into the array, checking pos before subtracting it from Size.
 */
#include "analysis/ByteSource.h"

TByteView TMemorySource::View(std::int64_t pos, std::size_t need) {
    if (pos < 0 || static_cast<std::uint64_t>(pos) > Size || Size - pos < need) return {};
    return {Data + pos, Size - static_cast<std::size_t>(pos)};
}
