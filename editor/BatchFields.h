#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The seven ID3v1 fields a batch edits, in the order of the grid's columns.
enum class TBatchField : std::uint8_t { Title, Artist, Album, Year, Track, Genre, Comment };
inline constexpr std::size_t BatchFieldCount = 7;

// One field: its column heading and the macro names that stand for it, in
// templates and in file-name patterns alike ('%T%' or '%Title%').
struct TBatchFieldRow {
    TBatchField Field;
    std::string_view Column;
    std::string_view ShortName;
    std::string_view LongName;
};

// The fields, one row each, in column order.
const std::array<TBatchFieldRow, BatchFieldCount>& BatchFields();
const TBatchFieldRow& BatchFieldRow(TBatchField field);
// The field whose short or long name equals `name`, ignoring ASCII case.
std::optional<TBatchField> FindBatchField(std::string_view name);

// The ID3v1 genre code of a name of the genre table, ASCII case ignored
// ('hip-hop' is 7); nothing for any other text.
std::optional<std::uint8_t> GenreCodeOfName(std::string_view name);

// A value per field, indexed by TBatchField.
template <typename T> using TFieldArray = std::array<T, BatchFieldCount>;
template <typename T> T& At(TFieldArray<T>& values, TBatchField field) {
    return values[static_cast<std::size_t>(field)];
}
template <typename T> const T& At(const TFieldArray<T>& values, TBatchField field) {
    return values[static_cast<std::size_t>(field)];
}

// Texts a fill proposes, in UTF-8 as people type them; an empty entry leaves
// the field as it is. The genre is a name, the track a number in digits.
using TFieldTexts = TFieldArray<std::optional<std::string>>;
