/*
 * Reads a template file and parses its text, returning a failure of either step in one result with
 * the path in front of the error text.
 */
#include "editor/export/ExportTemplateFile.h"

#include "analysis/Outcome.h"
#include "analysis/TextFunctions.h"
#include "editor/files/TextFile.h"

TExportTemplateFileRead ReadExportTemplateFile(const std::string& path) {
    TExportTemplateFileRead read;
    std::string text;
    if (int fault = ReadWholeFile(path, text)) {
        read.Fault = fault;
        read.Error = path + ": " + OpenFailure(fault).Text();
        return read;
    }
    std::string base = NamePart(path);
    base.erase(base.size() - ExtPart(base).size());
    TExportTemplateRead parsed = ReadExportTemplate(text, base);
    read.Template = std::move(parsed.Template);
    // Fault stays 0 here, which tells a parse error from a failed read.
    if (!read.Template) read.Error = path + ": " + parsed.Error;
    return read;
}
