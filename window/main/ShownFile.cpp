// The file shown in the inspector, kept in step with the disk: a rename
// within its folder is followed, a file deleted, moved away or replaced
// clears the rows, so that Save never writes to a file the user no longer
// sees.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/shell/FolderWatch.h"

void TfmMain::WatchShownFile() {
    if (!ShownFileWatcher) {
        ShownFileWatcher = new TFolderWatch(this);
        // A rename, a removal or a write of the file; most writes change
        // nothing the core cares about, and asking it costs one stat.
        connect(ShownFileWatcher, &TFolderWatch::EntriesChanged, this,
                [this](const QList<QByteArray>& names) {
                    if (names.contains(ShownFileName)) FollowShownFile();
                });
        connect(ShownFileWatcher, &TFolderWatch::FolderChanged, this,
                [this] { FollowShownFile(); });
    }
    // The folder is watched rather than the file: a watch on a file is
    // given its path as text, which cannot name every file's bytes.
    QByteArray folder;
    QByteArray name;
    if (GetEditState() != esNone) {
        const QByteArray path = QByteArray::fromStdString(Editor->FileName());
        const qsizetype slash = path.lastIndexOf('/');
        if (slash >= 0) {
            folder = slash == 0 ? QByteArray("/") : path.left(slash);
            name = path.mid(slash + 1);
        }
    }
    ShownFileName = name;
    if (folder == ShownFileFolder) return;
    ShownFileFolder = folder;
    ShownFileWatcher->Watch(folder);
}

bool TfmMain::FollowShownFile() {
    if (!Editor || Editor->Busy()) return GetEditState() != esNone;
    switch (Editor->CheckShownFile()) {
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
    return GetEditState() != esNone;
}
