#include "analysis/Utf8Text.h"

namespace {

// The length of the character at `at`, an ill-formed byte counting as one.
std::size_t CharacterSize(std::string_view text, std::size_t at) {
    const std::size_t size = Utf8SequenceLength(text, at);
    return size == 0 ? 1 : size;
}

std::string Repeat(std::string_view fill, std::size_t count) {
    std::string result;
    result.reserve(fill.size() * count);
    for (; count > 0; --count)
        result += fill;
    return result;
}

// The text cut to `width` characters between fill characters; `share` says
// how many of the missing characters go before the text.
template <typename TShare>
std::string Align(std::string_view text, long long width, std::string_view fill, TShare share) {
    const std::size_t characters = width <= 0 ? 0 : static_cast<std::size_t>(width);
    const std::string_view kept = Utf8Head(text, characters);
    // Cannot wrap below zero, since Utf8Head keeps at most `characters` characters. Width 5 with 3
    // characters kept leaves 2 to fill.
    const std::size_t missing = characters - Utf8Length(kept);
    const std::size_t before = share(missing);
    return Repeat(fill, before) + std::string(kept) + Repeat(fill, missing - before);
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = 0;
    unsigned long least = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so the range begins at 0xC2; they end in the
    // final else, as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < size) return 0;
    // The mask keeps the lead byte's payload bits: for size 2 it is 0x1F, so 0xC3 gives 3, and a
    // following 0xA9 makes 3 << 6 | 0x29 = 0xE9.
    unsigned long code = lead & (0x7Fu >> size);
    for (std::size_t k = 1; k < size; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u) return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return size;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterSize(text, at))
        ++count;
    return count;
}

std::string_view Utf8Head(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count)
        at += CharacterSize(text, at);
    return text.substr(0, at);
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + CharacterSize(text, at);
        // Stops at the first character that would cross the limit: with maxBytes 4, a one-byte
        // character and two two-byte ones keep 3 bytes.
        if (next > maxBytes) break;
        at = next;
    }
    return text.substr(0, at);
}

std::string Utf8AlignLeft(std::string_view text, long long width, std::string_view fill) {
    return Align(text, width, fill, [](std::size_t) { return std::size_t{0}; });
}

std::string Utf8AlignRight(std::string_view text, long long width, std::string_view fill) {
    return Align(text, width, fill, [](std::size_t missing) { return missing; });
}

std::string Utf8AlignCenter(std::string_view text, long long width, std::string_view fill) {
    // An odd extra fill goes right, as AlignCenter does.
    return Align(text, width, fill, [](std::size_t missing) { return missing / 2; });
}
