#include "editor/batch/BatchFields.h"

#include "analysis/TextFunctions.h"

namespace {

// The names are the macro catalogue's, so that '%TR%' means the track in a
// rename template and in a file-name pattern alike.
// clang-format off
constexpr std::array<TBatchFieldRow, TagFieldCount> Rows = {{
    {TTagField::Title,   "Title",   "T",    "Title"},
    {TTagField::Artist,  "Artist",  "A",    "Artist"},
    {TTagField::Album,   "Album",   "ALB",  "Album"},
    {TTagField::Year,    "Year",    "Y",    "Year"},
    {TTagField::Track,   "Track",   "TR",   "Track"},
    {TTagField::Genre,   "Genre",   "G",    "Genre"},
    {TTagField::Comment, "Comment", "CMNT", "Comment"},
}};
// clang-format on

constexpr bool EveryFieldOnce() {
    bool seen[TagFieldCount] = {};
    for (const TBatchFieldRow& row : Rows) {
        const auto i = static_cast<std::size_t>(row.Field);
        if (i >= TagFieldCount || seen[i]) return false;
        seen[i] = true;
    }
    return true;
}
static_assert(EveryFieldOnce(), "one column for every field");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && UpperCaseText(a) == UpperCaseText(b);
}

} // namespace

const std::array<TBatchFieldRow, TagFieldCount>& BatchFields() {
    return Rows;
}

const TBatchFieldRow& BatchFieldRow(TTagField field) {
    for (const TBatchFieldRow& row : Rows)
        if (row.Field == field) return row;
    return Rows.front(); // unreachable: every field has its row (see above)
}

std::optional<TTagField> FindBatchField(std::string_view name) {
    for (const TBatchFieldRow& row : Rows)
        if (SameIgnoringCase(name, row.ShortName) || SameIgnoringCase(name, row.LongName))
            return row.Field;
    return std::nullopt;
}
