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

inline constexpr std::size_t MacroCatalogueSize = 93;
using TMacroCatalogue = std::array<TMacroRow, MacroCatalogueSize>;

// The rows, in registration order.
const TMacroCatalogue& MacroCatalogue();

// Appends every row to a list, in order.
void RegisterMacroCatalogue(TMacroDefinitions& list);
