#include "analysis/TextFunctions.h"

#include <algorithm>

namespace {

// With a single separator the answer is a plain comparison; a longer set is searched, and an empty
// one matches nothing.
bool IsSeparator(char c, std::string_view separators) {
    // The engine's set is one comma: spare the search call per character.
    if (separators.size() == 1) return c == separators[0];
    return separators.find(c) != std::string_view::npos;
}

// Widths come from templates: clamp before allocating.
std::size_t ClampWidth(long long width) {
    // Without the test, a width of -5 would turn into an enormous unsigned count.
    return width <= 0 ? 0 : static_cast<std::size_t>(width);
}

constexpr char PathSeparator = '/';

} // namespace

std::size_t PosFrom(std::string_view text, std::string_view sought, std::size_t start) {
    // An empty sought text is turned away here because find would report it as present at the
    // start position.
    if (start < 1 || start > text.size() || sought.empty()) return 0;
    // Start 3 in "abcabc" searches from index 2, finds "b" at index 4 and returns 5.
    const std::size_t at = text.find(sought, start - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view TrimTagView(std::string_view text) {
    // Cutting at the first zero comes before trimming, so whatever follows it is dropped and
    // blanks just before it go too: "AB", a blank, a zero and "CD" give "AB".
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    return text.substr(0, end);
}

std::string_view TrimLeftView(std::string_view text) {
    std::size_t begin = 0;
    // Blanks only; a leading tab stays, unlike with isspace.
    while (begin < text.size() && text[begin] == ' ')
        ++begin;
    return text.substr(begin);
}

std::string_view TrimView(std::string_view text) {
    return TrimLeftView(TrimTagView(text));
}

std::string TrimTagText(std::string_view text) {
    return std::string(TrimTagView(text));
}

std::string TrimLeftText(std::string_view text) {
    return std::string(TrimLeftView(text));
}

std::string TrimText(std::string_view text) {
    return std::string(TrimView(text));
}

int FieldCount(std::string_view text, std::string_view separators) {
    if (text.empty()) return 0;
    // A lone separator needs its own case: its inner part below is empty, which would count as one
    // field.
    if (text.size() == 1 && IsSeparator(text[0], separators)) return 0;
    // A separator in the last position opens no further field.
    const auto inner = text.substr(0, text.size() - 1);
    // The fields number one more than the separators before the last character. Both "a,b" and
    // "a,b," give 2, while ",a" also gives 2, its first field being empty.
    const auto count = std::count_if(inner.begin(), inner.end(),
                                     [&](char c) { return IsSeparator(c, separators); });
    // Limits the count to the largest 32-bit int before the cast.
    return static_cast<int>(std::min<long long>(count + 1, 0x7fffffff));
}

std::string ExtractField(std::string_view text, int n, std::string_view separators) {
    // Uses FieldCount so that both functions agree on which fields exist; field 3 of "a,b," is
    // refused here rather than returned as an empty last field.
    if (n < 1 || n > FieldCount(text, separators)) return {};
    int seen = 1;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsSeparator(text[i], separators)) continue;
        // Reached when the wanted field ends at a separator. For field 2 of "a,b,c", begin is 2
        // and i is 3, which gives "b".
        if (seen == n) return std::string(text.substr(begin, i - begin));
        ++seen;
        begin = i + 1;
    }
    // The last field has no separator behind it, so the loop ends without returning it.
    return std::string(text.substr(begin));
}

std::string RepeatChar(char c, long long count) {
    return std::string(ClampWidth(count), c);
}

// Compares with '0' and '9' directly, so the locale plays no part. The empty text is not digits.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LeftText(std::string_view text, long long count) {
    // Substr stops at the end by itself, so a count beyond the text returns the whole of it.
    return std::string(text.substr(0, ClampWidth(count)));
}

// The result has exactly the given width: "abc" in 5 with '.' gives "abc..", and in 2 gives "ab".
// A width of 0 or less gives the empty text.
std::string AlignLeft(std::string_view text, long long width, char fill) {
    std::string result = RepeatChar(fill, width);
    const std::size_t n = std::min(text.size(), result.size());
    std::copy_n(text.begin(), n, result.begin());
    return result;
}

std::string AlignRight(std::string_view text, long long width, char fill) {
    std::string result = RepeatChar(fill, width);
    // A text longer than the width keeps its beginning, as AlignLeft does.
    const std::size_t n = std::min(text.size(), result.size());
    // The copy starts n places before the end, so "abc" in 5 with '.' gives "..abc".
    std::copy_n(text.begin(), n, result.end() - static_cast<std::ptrdiff_t>(n));
    return result;
}

std::string AlignCenter(std::string_view text, long long width, char fill) {
    std::string result = RepeatChar(fill, width);
    const std::size_t n = std::min(text.size(), result.size());
    // For "abc" in 6 the offset is (6 - 3) / 2 = 1, giving ".abc.." with '.' as the fill. N never
    // exceeds the width, so the subtraction cannot wrap.
    const std::size_t offset = (result.size() - n) / 2; // an odd extra fill goes right
    std::copy_n(text.begin(), n, result.begin() + static_cast<std::ptrdiff_t>(offset));
    return result;
}

std::string UpperCaseText(std::string_view text) {
    std::string result(text);
    // Works byte by byte, so the length stays the same.
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

std::string LowerCaseText(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

std::string CapitalizeWords(std::string_view text, std::string_view wordStarts) {
    std::string result(text);
    // Starts true so that the first character is raised without a separator before it.
    bool start = true;
    for (char& c : result) {
        // Test the character as it was: a set may hold letters.
        const bool separator = IsSeparator(c, wordStarts);
        if (start) c = AsciiUpper(c);
        // Takes effect on the next character. With "a" as the set, "abc" becomes "ABc"; testing
        // the raised 'A' instead would miss the match and give "Abc".
        start = separator;
    }
    return result;
}

std::string CapitalizeFirst(std::string_view text) {
    std::string result(text);
    if (!result.empty()) result[0] = AsciiUpper(result[0]);
    return result;
}

// Splits at the first match only: "a - b - c" at " - " gives "a" and "b - c". Without a match both
// halves are empty, so TextBefore then returns nothing rather than the whole text.
std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {};
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {};
    return {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
}

std::string TextBefore(std::string_view text, std::string_view separator) {
    return SplitAt(text, separator).first;
}

std::string TextAfter(std::string_view text, std::string_view separator) {
    return SplitAt(text, separator).second;
}

std::string NamePart(std::string_view path) {
    const std::size_t slash = path.rfind(PathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Keeps the closing slash, so that FolderPart followed by NamePart gives the path again.
std::string FolderPart(std::string_view path) {
    const std::size_t slash = path.rfind(PathSeparator);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtPart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind(PathSeparator);
    if (dot == std::string_view::npos) return {};
    // A dot before the last slash belongs to a folder: "/music.d/song" has no extension.
    if (slash != std::string_view::npos && dot < slash) return {};
    // The dot is part of the result, and the last one counts: "a.tar.gz" gives ".gz".
    return std::string(path.substr(dot));
}
