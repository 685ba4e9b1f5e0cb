#pragma once

#include "editor/export/ExportJob.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportTemplateFile.h"

#include <string>
#include <vector>

// The choices of the window's Export List and the rules between them,
// without widgets: which files, which template, where the document goes,
// and the job they make. Paths are the file system's bytes.

enum class TExportSource {
    SelectedFiles,       // the list's selected items
    Folder,              // the files of the folder shown
    FolderAndSubfolders, // and those of every folder below it
};

class TExportChoices {
public:
    // `selected`: the list's selected items, files or folders; `folder`: the
    // folder it shows, absolute; `masks`: its file mask ("*.mp?;*.mp2"). The
    // first preset is chosen. The selected items are the source when there
    // are several: a single selected item is mostly just the one last
    // clicked, not a choice of files.
    TExportChoices(std::vector<std::string> selected, std::string folder, std::string masks);

    bool CanExportSelected() const { return !Selected.empty(); }
    TExportSource Source() const { return FSource; }
    // False, and nothing changes, for the selected files when none are.
    bool SetSource(TExportSource source);

    // The template is a preset or a template file.
    const TExportPreset* Preset() const { return FPreset; } // null for a file
    const std::string& TemplateFile() const { return FTemplateFile; }
    void SetPreset(const TExportPreset& preset);
    // Reads the file at once; see TemplateError.
    void SetTemplateFile(std::string path);
    // Reads the template file again, as it may have changed since chosen.
    void ReloadTemplate();
    // Why the template chosen cannot be used ("x.tpl: line 3: ..."); empty
    // when it can.
    const std::string& TemplateError() const { return FTemplateError; }

    // The document's path, absolute. It is the default one (see
    // DefaultOutput) until set otherwise, and follows the template then.
    const std::string& Output() const { return FOutput; }
    // A relative path is taken from the folder shown; an empty one stays
    // empty (and nothing can be exported).
    void SetOutput(const std::string& path);
    // The folder shown, a file named after it ("list" for the root) with
    // the extension of the template's kind (ExportFileExtension).
    std::string DefaultOutput() const;

    // True when the choices make a job.
    bool CanExport() const { return TemplateError().empty() && !FOutput.empty(); }
    // The job of the choices; `env` brings the formats. Only when CanExport.
    TExportJob Job(const TMacroEnvironment& env) const;

private:
    void TemplateChosen(TExportTemplateRead read);

    std::vector<std::string> Selected;
    std::string Folder; // "/" ended
    std::vector<std::string> Masks;
    TExportSource FSource = TExportSource::Folder;
    const TExportPreset* FPreset = nullptr;
    std::string FTemplateFile;
    TExportTemplate Template; // the one chosen, once read
    std::string FTemplateError;
    std::string FOutput;
    bool OutputByHand = false;
};
