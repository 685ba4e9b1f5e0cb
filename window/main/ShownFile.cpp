// The file shown in the inspector, kept in step with the disk: the core
// says what to watch and what a change means (a rename within its folder
// followed, a file deleted, moved away or replaced let go, so that Save
// never writes to a file the user no longer sees); the window keeps the
// watch and shows what follows.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/shell/FolderWatch.h"

#include <string>
#include <vector>

void TfmMain::WatchShownFile() {
    if (!ShownFileWatcher) {
        ShownFileWatcher = new TFolderWatch(this);
        // A rename, a removal or a write of the file; most writes change
        // nothing the core cares about, and asking it costs one stat.
        connect(ShownFileWatcher, &TFolderWatch::EntriesChanged, this,
                [this](const QList<QByteArray>& names) {
                    if (!Editor) return;
                    std::vector<std::string> entries;
                    entries.reserve(std::size_t(names.size()));
                    for (const QByteArray& name : names)
                        entries.push_back(name.toStdString());
                    ShowShownFileChange(Editor->ShownEntriesChanged(entries));
                });
        connect(ShownFileWatcher, &TFolderWatch::FolderChanged, this,
                [this] { FollowShownFile(); });
    }
    // The watch names entries by their bytes, so a name that is not UTF-8
    // is followed too.
    const QByteArray folder =
        Editor ? QByteArray::fromStdString(Editor->ShownFileWatch().Folder) : QByteArray();
    if (folder != ShownFileWatcher->Folder()) ShownFileWatcher->Watch(folder);
}

bool TfmMain::FollowShownFile() {
    if (!Editor || Editor->Busy()) return GetEditState() != esNone;
    ShowShownFileChange(Editor->CheckShownFile());
    return GetEditState() != esNone;
}

void TfmMain::ShowShownFileChange(TShownFileChange change) {
    switch (change) {
    case TShownFileChange::Same:
        break;
    case TShownFileChange::Followed:
        WatchShownFile();
        break;
    case TShownFileChange::Gone:
        ClearFileInfo();
        UpdateStatusBar();
        break;
    }
}
