#pragma once

#include "editor/export/ExportEscape.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What an exported document is made of. Every text is a macro template; the
// list macros (N, FC, GD, FPR, OD, ...) have values in it.
struct TExportTemplate {
    std::string Name;        // the value of TN
    std::string Header;      // once, before everything
    std::string GroupHeader; // before each group's files
    std::string Item;        // once for each file
    std::string GroupFooter; // after each group's files
    std::string Footer;      // once, after everything
    // Files whose GroupBy texts are equal form one group; groups follow in
    // byte order of that text (so files without the value come first), and
    // an empty GroupBy puts all files in one group.
    std::string GroupBy;
    // Orders the files within a group by the byte order of its text; files
    // whose texts are equal keep the order they were given in.
    std::string Sort;
    TExportEscape Escape = TExportEscape::None;
};

// The sections of a template, in document order, by the names template
// files and the command line use.
struct TExportSection {
    std::string_view Name; // "header", "group-header", "item", "group-footer", "footer"
    std::string TExportTemplate::*Text;
    std::string_view Description; // "Before everything"
};
extern const std::array<TExportSection, 5> ExportSections;

// A template file is UTF-8 text. Lines before the first section set the
// template's options as "key = value": name, escape (none, html, csv or
// m3u), group-by and sort; blank lines and lines starting with "#" there are
// comments. A line that is exactly "[header]", "[group-header]", "[item]",
// "[group-footer]" or "[footer]" starts that section, and every line up to
// the next such line is its text as it stands, each line with its line
// break: a section of one line gives one line of output for each time it is
// written. A line break right after %#% is not written, so a long line can
// be split for reading; a line of its own "[item]" is written %91%item].
// A section or key that is missing stays empty; one given twice is an
// error.
struct TExportTemplateRead {
    std::optional<TExportTemplate> Template;
    std::string Error; // "line 3: unknown option 'colour'"
};
// `name` is the name when the file gives none (the file's name, say).
TExportTemplateRead ReadExportTemplate(std::string_view text, std::string_view name);

// A section's text from a one-line value (a command-line option): the value
// and a line break, as a section line in a file; an empty value stays empty.
std::string SectionFromLine(std::string_view value);
