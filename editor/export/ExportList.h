#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/FormatSettings.h"
#include "analysis/MacroEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the list, group and output-document macros (FPR, N, FC ... OD, OP,
// TN) tell about an exported document, and the macro list that gives them
// their values.

// The totals of a whole list or of one group.
struct TExportSums {
    std::int64_t Files = 0;
    std::int64_t Seconds = 0; // playing time
    std::int64_t Bytes = 0;   // file lengths
    void Add(const TAudioFileInfo& info);
};

// One file of the document.
struct TExportEntry {
    TAudioFileInfo Info;
    std::string FolderRelative;    // FPR: from the document's folder, "/" ended or empty
    std::size_t Group = 0;         // index in TExportList::Groups
    std::size_t NumberInGroup = 0; // GFN: 1 for a group's first file
};

struct TExportGroup {
    std::size_t First = 0; // index of its first entry
    TExportSums Sums;
};

// A document's files, in the order it lists them, and its groups.
struct TExportList {
    std::vector<TExportEntry> Entries;
    std::vector<TExportGroup> Groups;
    TExportSums Sums;
    std::size_t Artists = 0;  // distinct non-empty tag artists
    std::string OutputDoc;    // OD: the document's file name; empty on standard output
    std::string OutputPath;   // OP: its folder, "/" ended; empty on standard output
    std::string TemplateName; // TN
};

// What one section is expanded for. The document header and footer see the
// list alone: the list macros of a group or a file (GN, GD, N, FPR, ...) give
// the empty text there, and the file macros stay as written, having no file.
// A group's header and footer see the group and its first file, an item its
// group and its own file.
struct TExportScope {
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    const TExportList* List = nullptr;
    const TFormatSettings* Formats = nullptr;
    std::size_t Group = None;
    std::size_t Entry = None;

    // The expansion's list context: the list macros' routines read this
    // scope through it, so it must outlive the expansion.
    TMacroContext Context() const { return reinterpret_cast<TMacroContext>(this); }
};

// The program's catalogue with a value routine for each list macro; the
// routines take the context of a TExportScope. Built on first use and
// never changed afterwards.
const TMacroDefinitions& ExportMacroDefinitions();
