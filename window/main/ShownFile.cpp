// The file shown in the inspector, kept in step with the disk: a rename
// within its folder is followed, a file deleted, moved away or replaced
// clears the rows, so that Save never writes to a file the user no longer
// sees.

#include "MainWindow.h"

#include "TagEditor.h"

#include <QFile>
#include <QFileSystemWatcher>

void TfmMain::WatchShownFile() {
    if (!ShownFileWatcher) {
        ShownFileWatcher = new QFileSystemWatcher(this);
        // A rename, a removal or a write of the file; most writes change
        // nothing the core cares about, and asking it costs one stat.
        connect(ShownFileWatcher, &QFileSystemWatcher::fileChanged, this,
                [this] { FollowShownFile(); });
    }
    const QStringList watched = ShownFileWatcher->files();
    const QString path = GetEditState() == esNone
                             ? QString()
                             : QFile::decodeName(QByteArray::fromStdString(Editor->FileName()));
    if (watched.size() == 1 && watched.first() == path) return;
    if (!watched.isEmpty()) ShownFileWatcher->removePaths(watched);
    if (!path.isEmpty()) ShownFileWatcher->addPath(path);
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
