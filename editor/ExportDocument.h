#pragma once

#include "AudioFileInfo.h"
#include "ExportTemplate.h"
#include "MacroEngine.h"

#include <string>
#include <vector>

class TTagEncoding;

// Lays out an exported document: the analysed files ordered by their group
// key and sort key, grouped, each section of the template expanded with the
// list macros' values and its values escaped.
//
// Texts: template files and paths are UTF-8, tag texts are bytes in the
// tag code page. The expansion runs in the code page and its result is
// decoded to UTF-8, so paths and template texts go into the code page first
// (a path the code page cannot hold goes as it is).

struct TExportSettings {
    TExportTemplate Template;
    // The document's path, for OD, OP and the relative folders (FPR); empty
    // when the document goes to standard output: OD and OP are then empty
    // and folders are relative to the working folder.
    std::string OutputFile;
    TMacroEnvironment Env; // formats and clock
};

struct TExportDocument {
    std::string Text;  // UTF-8
    std::string Error; // set when the template cannot be used; Text is empty then
};

// Why the template cannot be used with the code page (a text it cannot
// hold, named by its part); empty when it can.
std::string ExportTemplateError(const TExportTemplate& templ, const TTagEncoding& encoding);

TExportDocument BuildExportDocument(std::vector<TAudioFileInfo> files,
                                    const TExportSettings& settings, const TTagEncoding& encoding);
