#pragma once

#include "analysis/TagFields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The seven ID3v1 fields as a batch shows them: the grid's columns in the
// order a track list reads (the track before the genre), each with the
// macro names that stand for it in templates and file-name patterns alike
// ('%T%' or '%Title%'). The fields themselves, and every rule for their
// texts, are the library's (TagFields.h).
struct TBatchFieldRow {
    TTagField Field;
    std::string_view Column;
    std::string_view ShortName;
    std::string_view LongName;
};

// The fields, one row each, in column order.
const std::array<TBatchFieldRow, TagFieldCount>& BatchFields();
const TBatchFieldRow& BatchFieldRow(TTagField field);
// The field whose short or long name equals `name`, ignoring ASCII case.
std::optional<TTagField> FindBatchField(std::string_view name);

// A value per field, indexed by TTagField.
template <typename T> using TFieldArray = std::array<T, TagFieldCount>;
template <typename T> T& At(TFieldArray<T>& values, TTagField field) {
    return values[static_cast<std::size_t>(field)];
}
template <typename T> const T& At(const TFieldArray<T>& values, TTagField field) {
    return values[static_cast<std::size_t>(field)];
}

// Texts a fill proposes, in UTF-8 as people type them; an empty entry leaves
// the field as it is. The genre is a name, the track a number in digits.
using TFieldTexts = TTagTexts;
