// File > Export List: the list's selection or folder, handed to the export
// dialog with the window's formats and code page.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/export/ExportDialog.h"
#include "window/settings/RememberedChoices.h"
#include "window/shell/ShellList.h"

#include <QFile>

void TfmMain::bbExportListClick(QObject* /*Sender*/) {
    // The dialog's own event loop must not run inside the core's pump.
    if (AudioBusy() || !Editor) return;
    std::vector<std::string> selected;
    for (const QByteArray& path : SelectedItemPaths())
        selected.push_back(path.toStdString());
    TExportChoices choices(std::move(selected), CurrentFolderPath().toStdString(),
                           QFile::encodeName(ShellList->Filter()).toStdString());
    // The files and the template of the last export, where they still apply.
    ApplyRememberedExport(*Remembered, choices);

    TExportDialog::TContext context;
    context.Dialogs = Environment.Dialogs;
    context.Env.Formats = Editor->Format();
    context.Encoding = GetTagEncoding();
    TExportDialog dialog(std::move(choices), std::move(context), this);
    // The document may have been written into the folder shown.
    if (dialog.exec() != QDialog::Accepted) return;
    RememberExport(*Remembered, dialog.Choices());
    ShellList->SmartRefresh();
}
