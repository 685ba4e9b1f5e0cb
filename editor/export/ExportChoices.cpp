/*
 * Keeps the export choices in step with each other: a change of template passes through
 * TemplateChosen, which records the template or its error and renames the output unless it was set
 * by hand. FPreset tells the two kinds of template apart: when it is null, the template comes from
 * a file. Job then copies the current choices into a job.
 */
#include "editor/export/ExportChoices.h"

#include "analysis/TextFunctions.h"
#include "editor/files/WorkThreads.h"

TExportChoices::TExportChoices(std::vector<std::string> selected, std::string folder,
                               std::string masks)
    : Selected(std::move(selected)), Folder(std::move(folder)), Masks(SplitMasks(masks)) {
    // Must come before SetPreset, which works out the default output from a folder ending in '/'.
    if (Folder.empty() || Folder.back() != '/') Folder += '/';
    if (Selected.size() > 1) FSource = TExportSource::SelectedFiles;
    SetPreset(ExportPresets.front());
}

bool TExportChoices::SetSource(TExportSource source) {
    if (source == TExportSource::SelectedFiles && !CanExportSelected()) return false;
    FSource = source;
    return true;
}

void TExportChoices::SetPreset(const TExportPreset& preset) {
    // Only the address is kept, so the preset must live as long as it is chosen.
    FPreset = &preset;
    FTemplateFile.clear();
    TemplateChosen({PresetTemplate(preset), {}});
}

void TExportChoices::SetTemplateFile(std::string path) {
    FPreset = nullptr;
    FTemplateFile = std::move(path);
    ReloadTemplate();
}

void TExportChoices::ReloadTemplate() {
    if (FPreset) return;
    if (FTemplateFile.empty()) {
        TemplateChosen({std::nullopt, "no template file chosen"});
        return;
    }
    TemplateChosen(ReadExportTemplateFile(FTemplateFile));
}

void TExportChoices::TemplateChosen(TExportTemplateRead read) {
    FTemplateError = read.Template ? std::string() : read.Error;
    // A template that cannot be read keeps the kind of the last good one,
    // so the output's name does not jump while a file is being fixed.
    if (read.Template) Template = std::move(*read.Template);
    if (!OutputByHand) FOutput = DefaultOutput();
}

void TExportChoices::SetOutput(const std::string& path) {
    FOutput = path.empty() || path.front() == '/' ? path : Folder + path;
    // Setting the default path itself makes the output follow the template again. An empty path
    // counts as set by hand, so a new template does not fill it.
    OutputByHand = FOutput != DefaultOutput();
}

std::string TExportChoices::DefaultOutput() const {
    // '/music/Jazz/' loses its slash and gives the name 'Jazz', so a CSV template gets
    // '/music/Jazz/Jazz.csv'.
    std::string name = NamePart(std::string_view(Folder).substr(0, Folder.size() - 1));
    if (name.empty()) name = "list";
    return Folder + name + "." + std::string(ExportFileExtension(Template.Escape));
}

TExportJob TExportChoices::Job(const TMacroEnvironment& env) const {
    TExportJob job;
    if (FSource == TExportSource::SelectedFiles)
        job.Paths = Selected;
    else
        job.Paths = {Folder};
    job.Walk.Masks = Masks;
    job.Walk.Recursive = FSource == TExportSource::FolderAndSubfolders;
    job.Settings.Template = Template;
    job.Settings.OutputFile = FOutput;
    job.Settings.Env = env;
    job.Jobs = [](std::size_t count) { return DefaultJobs(count, false); };
    return job;
}
