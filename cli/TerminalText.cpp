#include "cli/TerminalText.h"

#include <unistd.h>

namespace {

// The short forms a C programmer reads; other controls are shown in hex.
char ShortEscape(unsigned char c) {
    switch (c) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\v':
        return 'v';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    default:
        return 0;
    }
}

void AppendHex(std::string& out, unsigned char c) {
    static constexpr char Digits[] = "0123456789abcdef";
    out += "\\x";
    out += Digits[c >> 4];
    out += Digits[c & 0x0F];
}

void AppendEscaped(std::string& out, unsigned char c) {
    if (const char letter = ShortEscape(c)) {
        out += '\\';
        out += letter;
    } else {
        AppendHex(out, c);
    }
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one (a lone continuation byte, a cut sequence).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuation(static_cast<unsigned char>(text[at + k]))) return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsControl(c))
                AppendEscaped(out, c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Not UTF-8: a byte of some 8-bit code page, which a terminal
            // in that code page takes as a C1 control when it is one.
            if (c <= 0x9F)
                AppendHex(out, c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (c == 0xC2 && second <= 0x9F) {
            // U+0080 to U+009F: the C1 controls.
            AppendHex(out, c);
            AppendHex(out, second);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

TDataOutput TDataOutput::Of(std::FILE* stream) {
    return TDataOutput(isatty(fileno(stream)) == 1);
}

std::string TDataOutput::Shown(std::string_view text) const {
    return Terminal ? EscapeControls(text) : std::string(text);
}

TValueEscape TDataOutput::ValueEscape() const {
    return Terminal ? EscapeControls : nullptr;
}
