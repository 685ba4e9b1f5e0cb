#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/MacroEngine.h"
#include "editor/export/ExportTemplate.h"

#include <string>
#include <vector>

class TTagEncoding;

// Lays out an exported document: the analysed files ordered by their group
// key and sort key, grouped, each section of the template expanded with the
// list macros' values and its values escaped.
//
// Texts: template files and paths are UTF-8, tag texts are bytes in the
// tag code page. The expansion runs in UTF-8 with the tag texts decoded
// from the code page; paths and the template's own text stay as they are,
// so any path and any template text can be written whatever the code page.

struct TExportSettings {
    TExportTemplate Template;
    // The document's path, for OD, OP and the relative folders (FPR); empty
    // when the document goes to standard output: OD and OP are then empty
    // and folders are relative to the working folder.
    std::string OutputFile;
    TMacroEnvironment Env; // formats and clock; the code page comes with the call
    // Applied to every macro value after the template's escaping, for
    // where the document is shown (a terminal); none for a file.
    TValueEscape ShowEscape = nullptr;
};

struct TExportDocument {
    std::string Text; // UTF-8
};

TExportDocument BuildExportDocument(std::vector<TAudioFileInfo> files,
                                    const TExportSettings& settings, const TTagEncoding& encoding);
