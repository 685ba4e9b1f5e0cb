#include "editor/export/ExportEscape.h"

#include "analysis/TextFunctions.h"

#include <array>

namespace {

struct TEscapeRow {
    TExportEscape Escape;
    std::string_view Name;
    TValueEscape Routine;
    std::string_view Extension;
};

const std::array<TEscapeRow, 4> EscapeRows = {{
    {TExportEscape::None, "none", nullptr, "txt"},
    {TExportEscape::Html, "html", EscapeHtml, "html"},
    {TExportEscape::Csv, "csv", EscapeCsv, "csv"},
    {TExportEscape::M3u, "m3u", EscapeM3u, "m3u"},
}};

const TEscapeRow& RowOf(TExportEscape escape) {
    for (const TEscapeRow& row : EscapeRows)
        if (row.Escape == escape) return row;
    return EscapeRows[0];
}

} // namespace

std::string_view ExportEscapeName(TExportEscape escape) {
    return RowOf(escape).Name;
}

std::string_view ExportFileExtension(TExportEscape escape) {
    return RowOf(escape).Extension;
}

std::optional<TExportEscape> ExportEscapeByName(std::string_view name) {
    const std::string lower = LowerCaseText(name);
    for (const TEscapeRow& row : EscapeRows)
        if (row.Name == lower) return row.Escape;
    return std::nullopt;
}

std::string ExportEscapeChoices() {
    std::string text;
    for (std::size_t i = 0; i < EscapeRows.size(); ++i) {
        if (i > 0) text += i + 1 == EscapeRows.size() ? " or " : ", ";
        text += EscapeRows[i].Name;
    }
    return text;
}

TValueEscape ExportEscapeRoutine(TExportEscape escape) {
    return RowOf(escape).Routine;
}

std::string ExportPathRefusal(TExportEscape escape, std::string_view path) {
    if (escape == TExportEscape::M3u && path.find_first_of("\r\n") != std::string_view::npos)
        return "its path holds a line break, which a playlist line cannot hold";
    return {};
}

std::string EscapeHtml(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string EscapeCsv(std::string_view value) {
    // A spreadsheet runs a cell that starts with "=", "+", "-" or "@" as a
    // formula (tab and carriage return too: some strip them first), so a
    // tag or a name could make it fetch a link or start a program. A
    // leading apostrophe keeps such a value text, as OWASP recommends for
    // CSV files; quoting alone does not. Spaces in front (an aligned value)
    // do not count, since an import that trims them would find the formula.
    const std::size_t first = value.find_first_not_of(' ');
    const bool formula = first != std::string_view::npos &&
                         std::string_view("=+-@\t\r").find(value[first]) != std::string_view::npos;
    std::string text = formula ? "'" + std::string(value) : std::string(value);
    // Semicolons and tabs too: the same value is then safe in the lists
    // spreadsheets of other regions write, whatever the template separates by.
    if (text.find_first_of(",;\t\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string EscapeM3u(std::string_view value) {
    // A playlist has no way to continue a line; a break would start an entry.
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}
