/*
 * Keeps the table of the batch fields and looks things up by name: a field by its macro names, a
 * genre code by the genre's name. The table is indexed by the enum value, so its rows must stand
 * in enum order, which is checked at compile time; both searches compare through the same function
 * and answer nothing when no name fits.
 */
#include "BatchFields.h"

#include "TagBlock.h"
#include "TextFunctions.h"

namespace {

// The names are the macro catalogue's, so that '%TR%' means the track in a
// rename template and in a file-name pattern alike.
constexpr std::array<TBatchFieldRow, BatchFieldCount> Rows = {{
    {TBatchField::Title, "Title", "T", "Title"},
    {TBatchField::Artist, "Artist", "A", "Artist"},
    {TBatchField::Album, "Album", "ALB", "Album"},
    {TBatchField::Year, "Year", "Y", "Year"},
    {TBatchField::Track, "Track", "TR", "Track"},
    {TBatchField::Genre, "Genre", "G", "Genre"},
    {TBatchField::Comment, "Comment", "CMNT", "Comment"},
}};

constexpr bool RowsInFieldOrder() {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].Field) != i) return false;
    return true;
}
static_assert(RowsInFieldOrder(), "row n describes field n");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different length cannot match, so they are settled without converting case.
    return a.size() == b.size() && UpperCaseText(a) == UpperCaseText(b);
}

} // namespace

const std::array<TBatchFieldRow, BatchFieldCount>& BatchFields() {
    return Rows;
}

const TBatchFieldRow& BatchFieldRow(TBatchField field) {
    return Rows[static_cast<std::size_t>(field)];
}

std::optional<TBatchField> FindBatchField(std::string_view name) {
    for (const TBatchFieldRow& row : Rows)
        if (SameIgnoringCase(name, row.ShortName) || SameIgnoringCase(name, row.LongName))
            return row.Field;
    return std::nullopt;
}

std::optional<std::uint8_t> GenreCodeOfName(std::string_view name) {
    // The index in the table is the genre code itself, so GenreNames must keep its order.
    for (std::size_t code = 0; code < GenreNames.size(); ++code)
        if (SameIgnoringCase(name, GenreNames[code])) return static_cast<std::uint8_t>(code);
    return std::nullopt;
}
