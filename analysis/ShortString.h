#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A text of fixed capacity N: a length byte and N single-byte characters.
// Assigning a longer text keeps its first N characters; bytes past the
// length stay zero after a clear, so two equal texts compare equal bytewise.
template <std::size_t N> class TShortString {
    static_assert(N > 0 && N < 256, "the length must fit one byte");

public:
    TShortString() = default;
    TShortString(std::string_view text) { Assign(text); }

    void Assign(std::string_view text) {
        Clear();
        Length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), Length, Chars.begin());
    }
    TShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    void Clear() {
        Length = 0;
        Chars.fill('\0');
    }

    std::string Str() const { return std::string(Chars.data(), Length); }
    std::string_view View() const { return std::string_view(Chars.data(), Length); }
    std::size_t Size() const { return Length; }
    bool Empty() const { return Length == 0; }
    static constexpr std::size_t Capacity = N;

    bool operator==(std::string_view other) const { return View() == other; }
    bool operator!=(std::string_view other) const { return View() != other; }

private:
    std::uint8_t Length = 0;
    std::array<char, N> Chars{};
};
