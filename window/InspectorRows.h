#pragma once

#include "InspectorModel.h"

#include <array>

// The rows of the main window's inspector, in display order.
struct TInspectorRowDef {
    const char* Name;
    const char* Caption;
    TRowKind Kind;
    bool ReadOnly; // at start; the tag rows are unlocked while a file is shown
};

extern const std::array<TInspectorRowDef, 21> MainInspectorRows;

// The seven rows of the ID3v1 tag, in the order they are filled and saved.
extern const std::array<const char*, 7> TagRowNames;

// The entries of the genre drop-down: an empty entry for no genre, then the
// name of every genre code in code order, so entry n + 1 is code n.
QStringList GenrePickList();

// The row as the inspector takes it, caption translated.
TInspectorRow MakeInspectorRow(const TInspectorRowDef& def);
