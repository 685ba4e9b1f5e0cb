#pragma once

#include "analysis/MacroEngine.h"

#include <optional>
#include <string>
#include <string_view>

// How the values in an exported document are escaped, so that a tag text
// holding markup, separators or line breaks cannot break the document. Only
// the values of macros are escaped; a template's own text is the document's
// structure and passes as written.
enum class TExportEscape {
    None, // values as they are
    Html, // & < > " ' as character references: safe in text and in quoted attributes
    Csv,  // a value holding a separator (, ; tab), a quote or a line break is
          // quoted, its quotes doubled (RFC 4180); one that a spreadsheet
          // would run as a formula (= + - @ tab CR first, after any
          // spaces) starts with "'"
    M3u,  // line breaks in a text become spaces: a playlist entry is one
          // line; a path with one is left out (ExportPathRefusal)
};

// "none", "html", "csv", "m3u": the names template files and the command
// line use.
std::string_view ExportEscapeName(TExportEscape escape);
// The usual extension, without its dot, of a document escaped so: a
// document's escaping says what kind of file it is ("m3u", "csv", "html";
// "txt" for none).
std::string_view ExportFileExtension(TExportEscape escape);
// The escaping of a name, ASCII case ignored; none for an unknown name.
std::optional<TExportEscape> ExportEscapeByName(std::string_view name);
// Every name, for messages and help: "none, html, csv or m3u".
std::string ExportEscapeChoices();

// Why a document escaped so cannot hold a file at `path` (its full path),
// or empty when it can. A playlist entry is one line: a path with a line
// break cannot be written there, and written altered it would name another
// file, which may exist. Such a file is left out of the document.
std::string ExportPathRefusal(TExportEscape escape, std::string_view path);

std::string EscapeHtml(std::string_view value);
std::string EscapeCsv(std::string_view value);
std::string EscapeM3u(std::string_view value);

// The routine for the macro engine; none for TExportEscape::None.
TValueEscape ExportEscapeRoutine(TExportEscape escape);
