#pragma once

#include "analysis/MacroEngine.h"

#include <array>
#include <cstdint>
#include <string_view>

// The program's macro catalogue: one table, in registration order, that the
// engine registers and that listings and tests read. The order matters: a
// name found in two rows finds the later one.

// One row: the values AddMacro receives.
struct TMacroRow {
    std::string_view ShortName;
    std::string_view LongName;
    std::int32_t Width;
    char Align;
    char CaseMode;
    std::string_view Description;
    std::string_view Group;
    TMacroKind Kind;
    TValueProc ValueProc;
    std::string_view Definition;
};

// The value of the "PV" macro.
inline constexpr std::string_view ProgramVersionText = "Mirolta 1.8";

inline constexpr std::size_t MacroCatalogueSize = 100;
using TMacroCatalogue = std::array<TMacroRow, MacroCatalogueSize>;

// The rows, in registration order.
const TMacroCatalogue& MacroCatalogue();

// Appends every row to a list, in order.
void RegisterMacroCatalogue(TMacroDefinitions& list);

// The group of the macros that give the texts of a file's ID3v2 tag, whole
// (the record's Id3v2), each falling back to its ID3v1 field where the
// ID3v2 tag has no text for it.
inline constexpr std::string_view Id3v2MacroGroup = "ID3v2 tag";

// Whether expanding `templ` with `list` asks for any of those texts: an item
// that names one, itself or through a composite. Only then need a caller
// read the files' ID3v2 tags.
bool TemplateNeedsId3v2(std::string_view templ, const TMacroDefinitions& list);
