#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What encoding a UTF-8 text into a tag's code page gave.
struct TTagEncodeResult {
    // False when the text holds a character the code page cannot store, or
    // when it is not valid UTF-8; then Bytes is empty and Reason says why.
    bool Ok = false;
    // The text in the code page: whole, or as far as the room asked for
    // reaches (see TTagEncoding::Encode).
    std::string Bytes;
    // CharEnds[i] is the byte length in Bytes of the first i + 1 characters,
    // so a field of N bytes keeps whole characters when it is cut at the
    // largest CharEnds entry that is at most N (see KeptBytes).
    std::vector<std::size_t> CharEnds;
    // The characters of the whole text, also those past the room that were
    // not encoded; more than CharEnds holds when the text was cut.
    std::size_t Characters = 0;
    // The first character the code page cannot hold, in UTF-8, and its byte
    // offset in the input; empty for input that is not valid UTF-8.
    std::string Unfit;
    std::size_t UnfitOffset = 0;
    // A sentence for the user, for example
    // "the code page ISO-8859-1 cannot hold the character 'Д' (U+0414)".
    std::string Reason;

    // How many bytes of Bytes a field of maxBytes keeps without splitting a
    // character, and how many characters that is.
    std::size_t KeptBytes(std::size_t maxBytes, std::size_t* characters = nullptr) const;
};

// The code page of the ID3v1 tag texts. A tag stores single bytes without
// naming their code page; files tagged in a local code page (windows-1251,
// ISO-8859-2, ...) need it named to show and save their texts. Conversion
// goes through glibc's iconv and never transliterates: a character the code
// page lacks is reported, not replaced.
//
// Construction does all the work that can fail; afterwards the object is
// immutable, so one object may be shared by several threads.
class TTagEncoding {
public:
    static constexpr const char* DefaultName = "ISO-8859-1";

    // Throws std::invalid_argument naming the code page when iconv does not
    // know it, or when it does not store the ASCII characters as themselves
    // in single bytes (UTF-16, EBCDIC, ...): ID3v1 texts end at a zero byte
    // and are ASCII-compatible by nature.
    explicit TTagEncoding(std::string name = DefaultName);

    // The name as given.
    const std::string& Name() const { return FName; }
    // True for a code page of one byte per character (ISO-8859-*,
    // windows-125*, KOI8-R, ...); decoding then runs through a table.
    bool IsSingleByte() const { return FSingleByte; }

    // Tag bytes to UTF-8. A byte or sequence the code page does not define
    // becomes U+FFFD, so the result is always valid UTF-8.
    std::string Decode(std::string_view bytes) const;

    // UTF-8 to tag bytes, whole or not at all. With a room, only the
    // characters that start within the first maxBytes bytes are encoded
    // (the last may run past them, so KeptBytes can tell a cut character);
    // the rest is checked to be UTF-8 and counted, never converted, so a
    // text of any length costs the room, not its own length. A character
    // past the room that the code page lacks is no refusal: no field keeps
    // it.
    TTagEncodeResult Encode(std::string_view utf8,
                            std::size_t maxBytes = static_cast<std::size_t>(-1)) const;

private:
    std::string FName;
    bool FSingleByte = false;
    // For a single-byte code page: the UTF-8 of every byte value.
    std::array<std::string, 256> FDecodeTable;
};
