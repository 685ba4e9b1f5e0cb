#pragma once

#include "editor/export/ExportEscape.h"

#include <array>
#include <optional>
#include <string>

struct TOptions;
struct TFormatSettings;
class TTagEncoding;
namespace CLI {
class App;
}

// `mirolta list`: a document about many files (a playlist, a table, a CSV,
// an HTML catalogue) from a template; see the command's help.

// The options of `list` beyond the file selection every command has. A
// section, key or escaping given here replaces the template's.
struct TListOptions {
    std::optional<std::string> Template;                // a preset's key or a template file
    std::array<std::optional<std::string>, 5> Sections; // as ExportSections
    std::optional<std::string> GroupBy, Sort;
    std::optional<TExportEscape> Escape;
    std::optional<std::string> Output; // none: standard output
};

// Adds the options above and the template format's description to the
// `list` command.
void AddListOptions(CLI::App* command, TListOptions& options);

// Runs `list`; returns the exit status.
int RunList(const TOptions& options, const TFormatSettings& format, const TTagEncoding& encoding);
