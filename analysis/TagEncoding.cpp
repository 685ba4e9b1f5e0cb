#include "analysis/TagEncoding.h"

#include "analysis/Utf8Text.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr std::string_view ReplacementChar = "\xEF\xBF\xBD"; // U+FFFD

// One iconv conversion descriptor, closed with the object.
class TIconv {
public:
    TIconv(const std::string& to, const std::string& from)
        : Cd(iconv_open(to.c_str(), from.c_str())) {}
    ~TIconv() {
        if (Ok()) iconv_close(Cd);
    }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool Ok() const { return Cd != reinterpret_cast<iconv_t>(-1); }
    void Reset() { iconv(Cd, nullptr, nullptr, nullptr, nullptr); }

    enum class TOutcome { Done, Invalid, Incomplete, Irreversible };

    // Converts as much of `in` as it can, appending to `out`; `consumed`
    // tells how many input bytes were taken. Stops at the first sequence
    // that cannot be converted (Invalid) or that the input cuts short
    // (Incomplete).
    TOutcome Convert(std::string_view in, std::string& out, std::size_t& consumed) {
        char* inPtr = const_cast<char*>(in.data()); // iconv's signature, not a write
        std::size_t inLeft = in.size();
        TOutcome outcome = TOutcome::Done;
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t r = iconv(Cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                outcome = errno == EINVAL ? TOutcome::Incomplete : TOutcome::Invalid;
                break;
            }
            // glibc counts characters it replaced by something else; that
            // is a change of the text, never acceptable in a tag.
            if (r > 0) {
                outcome = TOutcome::Irreversible;
                break;
            }
        }
        consumed = in.size() - inLeft;
        return outcome;
    }

    // Emits what a stateful code page needs to return to its initial state.
    void Flush(std::string& out) {
        char buffer[64];
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(Cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    }

private:
    iconv_t Cd;
};

std::string CodePointText(std::string_view utf8Char) {
    unsigned long cp = 0;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8Char[i]); };
    switch (utf8Char.size()) {
    case 1:
        cp = b(0);
        break;
    case 2:
        cp = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        break;
    case 3:
        cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        break;
    default:
        cp = ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
             (b(3) & 0x3Fu);
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04lX", cp);
    return text;
}

} // namespace

std::size_t TTagEncodeResult::KeptBytes(std::size_t maxBytes, std::size_t* characters) const {
    std::size_t kept = 0, count = 0;
    for (std::size_t end : CharEnds) {
        if (end > maxBytes) break;
        kept = end;
        ++count;
    }
    // A text that fits whole keeps any closing shift sequence as well.
    if (count == Characters && Bytes.size() <= maxBytes) kept = Bytes.size();
    if (characters) *characters = count;
    return kept;
}

TTagEncoding::TTagEncoding(std::string name) : FName(std::move(name)) {
    TIconv decoder("UTF-8", FName);
    TIconv encoder(FName, "UTF-8");
    if (FName.empty() || !decoder.Ok() || !encoder.Ok())
        throw std::invalid_argument("unknown code page '" + FName + "'");

    // The tag format relies on the blank, the digits and the letters being
    // themselves: trailing blanks are trimmed and texts end at a zero byte.
    for (int c = 0x20; c < 0x7F; ++c) {
        bool relied =
            c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!relied) continue;
        std::string in(1, static_cast<char>(c)), out;
        std::size_t consumed = 0;
        encoder.Reset();
        auto outcome = encoder.Convert(in, out, consumed);
        encoder.Flush(out);
        if (outcome != TIconv::TOutcome::Done || out != in)
            throw std::invalid_argument("the code page '" + FName +
                                        "' does not store ASCII letters as single bytes");
    }

    // A code page is single-byte when every byte value decodes on its own.
    FSingleByte = true;
    for (int b = 0; b < 256 && FSingleByte; ++b) {
        std::string in(1, static_cast<char>(b)), out;
        std::size_t consumed = 0;
        decoder.Reset();
        switch (decoder.Convert(in, out, consumed)) {
        case TIconv::TOutcome::Done:
            if (out.empty()) FSingleByte = false; // a shift byte of a stateful page
            FDecodeTable[static_cast<std::size_t>(b)] = out;
            break;
        case TIconv::TOutcome::Invalid:
        case TIconv::TOutcome::Irreversible:
            FDecodeTable[static_cast<std::size_t>(b)] = ReplacementChar;
            break;
        case TIconv::TOutcome::Incomplete:
            FSingleByte = false; // the lead byte of a longer sequence
            break;
        }
    }
    if (!FSingleByte) FDecodeTable = {};
}

std::string TTagEncoding::Decode(std::string_view bytes) const {
    std::string out;
    if (FSingleByte) {
        out.reserve(bytes.size() * 2);
        for (char c : bytes)
            out += FDecodeTable[static_cast<unsigned char>(c)];
        return out;
    }
    TIconv decoder("UTF-8", FName);
    while (!bytes.empty()) {
        std::size_t consumed = 0;
        auto outcome = decoder.Convert(bytes, out, consumed);
        bytes.remove_prefix(consumed);
        // Irreversible means glibc took all the input with a substitute.
        if (outcome == TIconv::TOutcome::Done || outcome == TIconv::TOutcome::Irreversible) break;
        out += ReplacementChar;
        if (outcome == TIconv::TOutcome::Incomplete) break; // cut short at the end
        bytes.remove_prefix(1);
        decoder.Reset();
    }
    decoder.Flush(out);
    return out;
}

TTagEncodeResult TTagEncoding::Encode(std::string_view utf8, std::size_t maxBytes) const {
    TTagEncodeResult result;
    TIconv encoder(FName, "UTF-8");
    std::string bytes;
    std::size_t characters = 0;
    for (std::size_t offset = 0; offset < utf8.size(); ++characters) {
        const std::size_t length = Utf8SequenceLength(utf8, offset);
        if (length == 0) {
            result.UnfitOffset = offset;
            result.Reason = "the text is not valid UTF-8 (byte " + std::to_string(offset + 1) + ")";
            result.CharEnds.clear();
            return result;
        }
        const std::string_view character = utf8.substr(offset, length);
        offset += length;
        // The room is full: the rest is only validated and counted.
        if (bytes.size() >= maxBytes) continue;
        std::size_t consumed = 0;
        std::size_t before = bytes.size();
        auto outcome = encoder.Convert(character, bytes, consumed);
        bool fits = outcome == TIconv::TOutcome::Done && consumed == character.size();
        // A single-byte page must give the character back unchanged; this
        // also catches mappings that glibc does not count as irreversible.
        if (fits && FSingleByte) {
            std::string back;
            for (std::size_t i = before; i < bytes.size(); ++i)
                back += FDecodeTable[static_cast<unsigned char>(bytes[i])];
            fits = back == character;
        }
        if (!fits) {
            result.Unfit = std::string(character);
            result.UnfitOffset = offset - length;
            result.Reason = "the code page " + FName + " cannot hold the character '" +
                            result.Unfit + "' (" + CodePointText(character) + ")";
            result.CharEnds.clear();
            return result;
        }
        result.CharEnds.push_back(bytes.size());
    }
    // A text cut short keeps no closing shift sequence (KeptBytes cuts it
    // at a character's end); a whole one does.
    if (result.CharEnds.size() == characters) encoder.Flush(bytes);
    result.Ok = true;
    result.Characters = characters;
    result.Bytes = std::move(bytes);
    return result;
}
