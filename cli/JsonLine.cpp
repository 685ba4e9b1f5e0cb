#include "cli/JsonLine.h"

#include <charconv>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the well-formed UTF-8 sequence that starts at `i`, or the
// negated count of bytes that form the maximal ill-formed part there (at
// least 1): a lead byte and the continuation bytes that could still have
// completed it. Unicode's table of well-formed byte sequences: the second
// byte of E0, ED, F0 and F4 has a narrower range, which keeps out overlong
// forms, surrogates and code points past U+10FFFF.
int SequenceAt(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return -1; // 80..C1, F5..FF never start a sequence
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= s.size()) return -k;
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (k == 1 ? c < low || c > high : !IsContinuation(c)) return -k;
    }
    return length;
}

void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        out += "\\u00";
        out += Hex[c >> 4];
        out += Hex[c & 0xF];
    }
}

} // namespace

void AppendJsonString(std::string& out, std::string_view value) {
    out += '"';
    std::size_t run = 0; // start of the bytes that go out as they are
    std::size_t i = 0;
    while (i < value.size()) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const int length = SequenceAt(value, i);
            if (length > 0) {
                i += static_cast<std::size_t>(length);
                continue;
            }
            out.append(value.data() + run, i - run);
            out += Replacement;
            i += static_cast<std::size_t>(-length);
            run = i;
            continue;
        }
        out.append(value.data() + run, i - run);
        AppendEscape(out, c);
        run = ++i;
    }
    out.append(value.data() + run, i - run);
    out += '"';
}

void TJsonLine::Key(std::string_view key) {
    if (Text.size() > 1) Text += ',';
    AppendJsonString(Text, key);
    Text += ':';
}

TJsonLine& TJsonLine::String(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(Text, value);
    return *this;
}

TJsonLine& TJsonLine::Integer(std::string_view key, std::int64_t value) {
    Key(key);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Text.append(digits, end);
    return *this;
}

TJsonLine& TJsonLine::Bool(std::string_view key, bool value) {
    Key(key);
    Text += value ? "true" : "false";
    return *this;
}

TJsonLine& TJsonLine::Null(std::string_view key) {
    Key(key);
    Text += "null";
    return *this;
}

std::string TJsonLine::Finish() {
    Text += "}\n";
    return std::move(Text);
}
