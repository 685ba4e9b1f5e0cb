#pragma once

#include "editor/export/ExportTemplate.h"

#include <array>
#include <string_view>

// The templates shipped with the program, written in the template file
// format (see ExportTemplate.h) so that each is also an example to start a
// template of one's own from.
struct TExportPreset {
    std::string_view Key;         // "m3u": what --template and the window name it by
    std::string_view Description; // for help and the window's choice
    std::string_view Text;        // the template file
};
extern const std::array<TExportPreset, 4> ExportPresets;

// The preset of a key, ASCII case ignored; none for an unknown key.
const TExportPreset* FindExportPreset(std::string_view key);

// Every key, for messages and help: "m3u, text, csv or html".
std::string ExportPresetChoices();

// The preset read as a template.
TExportTemplate PresetTemplate(const TExportPreset& preset);
