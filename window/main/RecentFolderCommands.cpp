// File › Recent Folders: the folders worked in lately, kept in the settings
// file by their bytes, each a menu entry that goes back there.

#include "window/main/MainWindow.h"

#include "editor/tag/EditState.h"
#include "window/bars/BarManager.h"
#include "window/common/PosixPath.h"
#include "window/settings/RecentFolders.h"
#include "window/shell/ShellLink.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace {

// How long the note about a folder that is gone stays over the panels.
constexpr int MessageTimeout = 10000;

// "&1 /music/album" for the first entries, so that each has an access key;
// an ampersand of the path is shown as itself.
QString EntryText(int number, const QByteArray& folder) {
    QString path = ShownPath(PathFromNative(folder));
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    return QStringLiteral("%1  %2").arg(key, path);
}

} // namespace

void TfmMain::RememberFolder(const QByteArray& folder) {
    const QByteArrayList folders = WithRecentFolder(RecentFolders, folder);
    if (folders == RecentFolders) return;
    RecentFolders = folders;
    FillRecentFoldersMenu();
}

void TfmMain::FillRecentFoldersMenu() {
    QMenu* menu = BarManager->Menu(QStringLiteral("bbRecentFolders"));
    if (!menu) return;
    // The entries are made anew whenever the list changes, so that the menu
    // is whole for the keyboard and for screen readers before it opens.
    menu->clear();
    if (RecentFolders.isEmpty()) {
        menu->addAction(tr("No Recent Folders"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < RecentFolders.size(); ++i) {
        const QByteArray folder = RecentFolders[i];
        QAction* entry = menu->addAction(EntryText(i + 1, folder));
        entry->setObjectName(QStringLiteral("RecentFolder%1").arg(i + 1));
        // A name that is not UTF-8 reads with U+FFFD in the entry; the hint
        // gives its bytes.
        if (!IsUtf8(folder)) entry->setToolTip(EscapedBytes(folder));
        connect(entry, &QAction::triggered, this, [this, folder] { OpenRecentFolder(folder); });
    }
}

void TfmMain::OpenRecentFolder(const QByteArray& folder) {
    const QString path = PathFromNative(folder);
    if (!IsFolder(path)) {
        // A folder removed or unmounted since leaves the list.
        RecentFolders.removeAll(folder);
        FillRecentFoldersMenu();
        StatusBar->showMessage(tr("Cannot open \"%1\"").arg(ShownPath(path)), MessageTimeout);
        return;
    }
    // The link asks about the edits of the file shown first; Cancel stays.
    if (!ShellLink->SetPath(path)) return;
    ClearFileInfo();
    RememberFolder(folder);
}
