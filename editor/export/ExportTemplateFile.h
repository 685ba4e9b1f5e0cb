#pragma once

#include "editor/export/ExportTemplate.h"

#include <string>

// A template file read from disk, as both the command line's --template and
// the window's "Template file" choice read it.

struct TExportTemplateFileRead : TExportTemplateRead {
    int Fault = 0; // the errno of a failed read; 0 when the file was read
};

// Reads the template file at `path`. Its name without the extension names
// the template unless the file gives a name. An error text starts with the
// path: "x.tpl: line 3: unknown option 'colour'", "x.tpl: no such file".
TExportTemplateFileRead ReadExportTemplateFile(const std::string& path);
