/*
 * Reads the text of an export template into its options and sections, line by line. Options come
 * first; from the first section heading on, lines belong to the current section until another
 * known heading starts. The first fault ends the reading and is returned with its line number in
 * place of a template.
 */
#include "editor/export/ExportTemplate.h"

#include "analysis/TextFunctions.h"

#include <set>

namespace {

struct TOptionKey {
    std::string_view Name;
    std::string TExportTemplate::*Text; // none for "escape"
};

const std::array<TOptionKey, 4> OptionKeys = {{
    {"name", &TExportTemplate::Name},
    {"escape", nullptr},
    {"group-by", &TExportTemplate::GroupBy},
    {"sort", &TExportTemplate::Sort},
}};

// The name must match exactly, case included. For other bracketed lines the result is null, and
// the caller decides whether they are text or a fault.
const TExportSection* SectionOfLine(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return nullptr;
    const std::string_view name = line.substr(1, line.size() - 2);
    for (const TExportSection& section : ExportSections)
        if (section.Name == name) return &section;
    return nullptr;
}

TExportTemplateRead Fault(std::size_t line, const std::string& what) {
    return {std::nullopt, "line " + std::to_string(line) + ": " + what};
}

} // namespace

const std::array<TExportSection, 5> ExportSections = {{
    {"header", &TExportTemplate::Header, "Before everything"},
    {"group-header", &TExportTemplate::GroupHeader, "Before each group's files"},
    {"item", &TExportTemplate::Item, "Once for each file"},
    {"group-footer", &TExportTemplate::GroupFooter, "After each group's files"},
    {"footer", &TExportTemplate::Footer, "After everything"},
}};

TExportTemplateRead ReadExportTemplate(std::string_view text, std::string_view name) {
    TExportTemplate result;
    result.Name = name;
    // Holds option and section names together, which works because the two tables share no name.
    // The views point at the tables' names, not at the text being read.
    std::set<std::string_view> given;
    std::string* section = nullptr;
    std::size_t lineNo = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const bool broken = end != std::string_view::npos;
        const std::string_view line = text.substr(at, broken ? end - at : std::string_view::npos);
        at = broken ? end + 1 : text.size();
        ++lineNo;
        // A file saved with CR LF line ends still names its sections.
        const std::string_view bare =
            !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;

        if (const TExportSection* starts = SectionOfLine(bare)) {
            if (!given.insert(starts->Name).second)
                return Fault(lineNo, "section [" + std::string(starts->Name) + "] given twice");
            section = &(result.*starts->Text);
            continue;
        }
        // Inside a section blank lines, lines starting with "#" and unknown bracketed names are
        // all text, so this must come before the option checks.
        if (section) {
            // The line is kept with its '\r', if it has one. A last line without a line break
            // gains one.
            section->append(line);
            section->push_back('\n');
            continue;
        }
        const std::string_view trimmed = TrimView(bare);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        if (trimmed.front() == '[') return Fault(lineNo, "unknown section " + std::string(trimmed));
        // The first "=" splits the line, so a value may contain more of them.
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos)
            return Fault(lineNo, "expected 'key = value' or a [section]");
        // Option names ignore case, unlike section names: "Sort" is read as "sort".
        const std::string key = LowerCaseText(TrimView(trimmed.substr(0, equals)));
        const std::string_view value = TrimView(trimmed.substr(equals + 1));
        const TOptionKey* option = nullptr;
        for (const TOptionKey& candidate : OptionKeys)
            if (candidate.Name == key) option = &candidate;
        if (!option) return Fault(lineNo, "unknown option '" + key + "'");
        if (!given.insert(option->Name).second)
            return Fault(lineNo, "option '" + key + "' given twice");
        // The null Text of "escape" sends its value on to be looked up by name; the other options
        // store theirs as written, even when empty.
        if (option->Text) {
            result.*option->Text = value;
        } else if (auto escape = ExportEscapeByName(value)) {
            result.Escape = *escape;
        } else {
            return Fault(lineNo, "unknown escape '" + std::string(value) + "'; use " +
                                     ExportEscapeChoices());
        }
    }
    return {std::move(result), {}};
}

// Gives a single line the form ReadExportTemplate stores: "%FN,T%" gets a line break at its end,
// while an empty value stays an empty section, not a blank line.
std::string SectionFromLine(std::string_view value) {
    return value.empty() ? std::string() : std::string(value) + '\n';
}
