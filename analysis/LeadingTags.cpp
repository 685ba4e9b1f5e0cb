/*
 * Steps over ID3v2 tags at the start of a source, reading only each tag's header and adding up the
 * sizes.
 */
#include "analysis/LeadingTags.h"

std::int64_t ID3v2TagSize(const unsigned char* h) {
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF) return 0;
    std::int64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (h[i] & 0x80) return 0;
        // Seven bits per byte, highest first: 0, 0, 2, 1 gives 2 * 128 + 1 = 257.
        size = size << 7 | h[i];
    }
    constexpr unsigned char FooterFlag = 0x10;
    return static_cast<std::int64_t>(ID3v2HeaderSize) + size +
           ((h[5] & FooterFlag) ? static_cast<std::int64_t>(ID3v2HeaderSize) : 0);
}

std::int64_t SkipLeadingTags(TByteSource& source, std::int64_t length) {
    std::int64_t pos = 0;
    while (length - pos >= static_cast<std::int64_t>(ID3v2HeaderSize)) {
        const TByteView view = source.View(pos, ID3v2HeaderSize);
        if (view.Size == 0) break;
        const std::int64_t size = ID3v2TagSize(view.Data);
        // Size 0 must stop the loop, since pos would not advance.
        if (size == 0 || size > length - pos) break;
        pos += size;
    }
    return pos;
}
