#pragma once

#include <string>
#include <string_view>
#include <utility>

// Text functions over byte strings. Positions count from 1; case changes
// touch the ASCII letters only; no function throws, short of the allocator
// failing: RepeatChar and the Align functions build exactly `width`
// characters, so callers bound widths that come from users (the template
// engine takes at most 65536).

// One ASCII letter in the other case; every other byte stays as it is.
constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The characters the template engine splits item fields at.
inline constexpr std::string_view FieldSeparators = ",";
// The characters after which CapitalizeWords starts a new word.
inline constexpr std::string_view WordStartChars = " !(),-./:;<>?";

std::size_t PosFrom(std::string_view text, std::string_view sought, std::size_t start);
std::string TrimTagText(std::string_view text);
std::string TrimLeftText(std::string_view text);
std::string TrimText(std::string_view text);
// The same three trims as views into `text`, for callers that only look.
std::string_view TrimTagView(std::string_view text);
std::string_view TrimLeftView(std::string_view text);
std::string_view TrimView(std::string_view text);
int FieldCount(std::string_view text, std::string_view separators);
std::string ExtractField(std::string_view text, int n, std::string_view separators);
std::string RepeatChar(char c, long long count);
bool IsDigits(std::string_view text);
std::string LeftText(std::string_view text, long long count);
std::string AlignLeft(std::string_view text, long long width, char fill);
std::string AlignRight(std::string_view text, long long width, char fill);
std::string AlignCenter(std::string_view text, long long width, char fill);
std::string UpperCaseText(std::string_view text);
std::string LowerCaseText(std::string_view text);
std::string CapitalizeWords(std::string_view text, std::string_view wordStarts);
std::string CapitalizeFirst(std::string_view text);
std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view separator);
std::string TextBefore(std::string_view text, std::string_view separator);
std::string TextAfter(std::string_view text, std::string_view separator);

// Path functions; "/" separates the parts of a path.
std::string NamePart(std::string_view path);
std::string FolderPart(std::string_view path);
std::string ExtPart(std::string_view path);
