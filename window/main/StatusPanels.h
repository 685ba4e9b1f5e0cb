#pragma once

#include <QtGlobal>

#include <array>

// The panels of the main window's status bar, left to right, with their
// texts before the first count is shown.
struct TStatusPanelDef {
    const char* Text;
    int Width; // design pixels; a text that needs more widens the panel (TStatusPanel)
    Qt::Alignment Alignment;
};

inline const std::array<TStatusPanelDef, 4> StatusPanelDefs = {{
    {QT_TRANSLATE_NOOP("TfmMain", " Objects:"), 90, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TfmMain", "Selected:"), 90, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TfmMain", "Modified"), 90, Qt::AlignHCenter},
    {"", 50, Qt::AlignLeft},
}};
