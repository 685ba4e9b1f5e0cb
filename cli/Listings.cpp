/*
 * Makes the texts of the macro and genre listings. Both are returned whole, each line with its
 * line break, and printing them is left to the caller.
 */
#include "cli/Listings.h"

#include "analysis/MacroEngine.h"
#include "analysis/TagBlock.h"

#include <algorithm>
#include <array>
#include <vector>

std::string MacroListing() {
    const TMacroDefinitions& list = MacroDefinitions();
    using TRow = std::array<std::string, 7>;
    std::vector<TRow> rows;
    // The headings are a row like the others, so they count towards the column widths.
    rows.push_back({"Short", "Long", "Group", "Kind", "Width", "Align", "Description"});
    for (int i = 0; i < list.Count(); ++i) {
        const TMacro& m = list.Macro(i);
        rows.push_back({m.ShortName, m.LongName, m.Group, std::string(MacroKindName(m.Kind)),
                        std::to_string(m.Width), std::string(1, m.Align), m.Description});
    }
    // Columns as wide as their widest cell; the last one is not padded.
    std::array<std::size_t, 7> widths{};
    for (const TRow& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    std::string text;
    for (const TRow& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Two spaces part the columns: a cell of two bytes in a column five wide is followed
            // by five. Widths are counted in bytes.
            if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
        }
        text += line + "\n";
    }
    return text;
}

// A genre's code is its index in GenreNames.
std::string GenreListing() {
    std::string text;
    for (int code = 0; code < GenreCount; ++code)
        text += std::to_string(code) + " " + GenreNames[static_cast<std::size_t>(code)] + "\n";
    return text;
}
