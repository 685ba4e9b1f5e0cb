/*
 * Carries the dialogs' last choices between the settings file and the export choices, with
 * TRememberedChoices as the form in between. One pair of functions reads and writes the INI text,
 * the other copies from and to TExportChoices. A preset and a template file exclude each other:
 * remembering one clears the other, and both writing and applying look at the preset first.
 */
#include "window/settings/RememberedChoices.h"

#include "window/settings/IniFile.h"
#include "window/settings/RecentFolders.h"
#include "window/settings/Settings.h"

#include <sys/stat.h>

namespace {

struct TSourceName {
    TExportSource Source;
    const char* Name;
};
// Reading and writing share this table, so a source without a row here would not be stored, and a
// changed name would no longer match values in existing settings files.
constexpr TSourceName SourceNames[] = {
    {TExportSource::SelectedFiles, "selected"},
    {TExportSource::Folder, "folder"},
    {TExportSource::FolderAndSubfolders, "subfolders"},
};

const QString NamePatternKey = QStringLiteral("NamePattern");
const QString RenameTemplateKey = QStringLiteral("RenameTemplate");
const QString SourceKey = QStringLiteral("Source");
const QString TemplateKey = QStringLiteral("Template");
const QString TemplateFileKey = QStringLiteral("TemplateFile");

} // namespace

TRememberedChoices ReadRememberedChoices(const TIniFile& ini) {
    TRememberedChoices choices;
    choices.NamePattern = ini.ReadString(Settings::BatchSection, NamePatternKey);
    choices.RenameTemplate = ini.ReadString(Settings::BatchSection, RenameTemplateKey);
    const QString source = ini.ReadString(Settings::ExportSection, SourceKey).trimmed();
    // The comparison minds case: "Folder" matches no row and leaves ExportSource unset.
    for (const TSourceName& known : SourceNames)
        if (source == QLatin1String(known.Name)) choices.ExportSource = known.Source;
    choices.ExportPreset = ini.ReadString(Settings::ExportSection, TemplateKey).trimmed();
    choices.ExportTemplateFile =
        PathBytesFromEscaped(ini.ReadString(Settings::ExportSection, TemplateFileKey).trimmed());
    return choices;
}

void WriteRememberedChoices(TIniFile& ini, const TRememberedChoices& choices) {
    ini.WriteString(Settings::BatchSection, NamePatternKey, choices.NamePattern);
    ini.WriteString(Settings::BatchSection, RenameTemplateKey, choices.RenameTemplate);
    // Only one of Template and TemplateFile is written below. An old Template left beside a new
    // TemplateFile would win when the choices are applied.
    ini.EraseSection(Settings::ExportSection);
    if (choices.ExportSource)
        for (const TSourceName& known : SourceNames)
            if (*choices.ExportSource == known.Source)
                ini.WriteString(Settings::ExportSection, SourceKey,
                                QString::fromLatin1(known.Name));
    if (!choices.ExportPreset.isEmpty())
        ini.WriteString(Settings::ExportSection, TemplateKey, choices.ExportPreset);
    else if (!choices.ExportTemplateFile.isEmpty())
        ini.WriteString(Settings::ExportSection, TemplateFileKey,
                        EscapedPathBytes(choices.ExportTemplateFile));
}

void RememberExport(TRememberedChoices& remembered, const TExportChoices& choices) {
    remembered.ExportSource = choices.Source();
    if (const TExportPreset* preset = choices.Preset()) {
        // The key is passed with its length, so it need not end in a zero byte.
        remembered.ExportPreset = QString::fromUtf8(preset->Key.data(), int(preset->Key.size()));
        remembered.ExportTemplateFile.clear();
    } else {
        remembered.ExportPreset.clear();
        remembered.ExportTemplateFile = QByteArray::fromStdString(choices.TemplateFile());
    }
}

void ApplyRememberedExport(const TRememberedChoices& remembered, TExportChoices& choices) {
    // The selection is the source only when there is one to export.
    if (remembered.ExportSource) choices.SetSource(*remembered.ExportSource);
    if (!remembered.ExportPreset.isEmpty()) {
        if (const TExportPreset* preset = FindExportPreset(remembered.ExportPreset.toStdString()))
            choices.SetPreset(*preset);
        // A remembered preset settles the matter even when its key is unknown; the template file
        // is not tried then.
        return;
    }
    // stat follows links, so a link to a regular file is accepted, while a folder or a device of
    // that name is not.
    struct stat st {};
    if (!remembered.ExportTemplateFile.isEmpty() &&
        ::stat(remembered.ExportTemplateFile.constData(), &st) == 0 && S_ISREG(st.st_mode))
        choices.SetTemplateFile(remembered.ExportTemplateFile.toStdString());
}
