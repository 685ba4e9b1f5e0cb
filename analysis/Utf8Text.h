#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts of the file system and the locale on this system are UTF-8, while the
// record's fixed fields and the template engine count bytes. These functions
// count and cut such texts at whole characters. A byte that does not belong
// to a well-formed UTF-8 character (a name in another encoding) counts as a
// character of its own, so every text can be counted and cut.

// The byte length of the UTF-8 character at text[at]: 1 to 4, or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a
// surrogate, a sequence cut short, a value above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The number of characters in the text.
std::size_t Utf8Length(std::string_view text);

// The first `count` characters (all of the text when it has fewer).
std::string_view Utf8Head(std::string_view text, std::size_t count);

// The longest start of the text that holds whole characters only and at most
// maxBytes bytes: what a field of maxBytes bytes keeps of it.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// AlignLeft, AlignRight and AlignCenter (TextFunctions.h) counting
// characters: exactly `width` characters (none for a width below 1), the
// text's first ones when it is longer, the rest `fill`, which is one
// character of one or more bytes.
std::string Utf8AlignLeft(std::string_view text, long long width, std::string_view fill);
std::string Utf8AlignRight(std::string_view text, long long width, std::string_view fill);
std::string Utf8AlignCenter(std::string_view text, long long width, std::string_view fill);
