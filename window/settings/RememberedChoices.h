#pragma once

#include "editor/export/ExportChoices.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TIniFile;

// What the window's dialogs remember of the user's last choices, beside
// the main window's own stored properties: the batch grid's file name
// pattern and rename template (section "Batch"), and Export List's files,
// template and template file (section "Export"). What is missing or cannot
// be read is left to the dialog's own default.
struct TRememberedChoices {
    QString NamePattern;    // "%TR% - %A% - %T%"; empty: the name-guessing rules
    QString RenameTemplate; // empty: the dialog's default
    std::optional<TExportSource> ExportSource;
    QString ExportPreset;          // a preset's key ("m3u"); empty with a template file
    QByteArray ExportTemplateFile; // the template file's bytes; empty with a preset
};

// Keys: [Batch] NamePattern, RenameTemplate; [Export] Source ("selected",
// "folder" or "subfolders"), Template (a preset's key) or TemplateFile (a
// path's bytes in the escaped form of RecentFolders.h).
TRememberedChoices ReadRememberedChoices(const TIniFile& ini);
void WriteRememberedChoices(TIniFile& ini, const TRememberedChoices& choices);

// The export choices as remembered, and the remembered ones put into
// choices (a source that cannot be had, an unknown preset or a template
// file that is gone leaves the choice as it was).
void RememberExport(TRememberedChoices& remembered, const TExportChoices& choices);
void ApplyRememberedExport(const TRememberedChoices& remembered, TExportChoices& choices);
