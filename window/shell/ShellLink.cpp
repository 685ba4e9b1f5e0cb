#include "ShellLink.h"

#include "ShellCombo.h"
#include "ShellList.h"
#include "ShellTree.h"

#include <QDir>
#include <QFileInfo>

TShellLink::TShellLink(TShellTree* tree, TShellList* list, TShellCombo* combo, QObject* parent)
    : QObject(parent), Tree(tree), List(list), Combo(combo) {
    connect(Tree, &TShellTree::FolderChosen, this, &TShellLink::SetPath);
    connect(List, &TShellList::FolderOpened, this, &TShellLink::SetPath);
    connect(Combo, &TShellCombo::PlaceChosen, this, &TShellLink::SetPath);
}

bool TShellLink::SetPath(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        // A place that went away: show where the browser still is.
        Combo->ShowFolder(Folder);
        return false;
    }
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (path == Folder) return true;
    Folder = path;
    List->SetPath(path);
    Tree->ShowFolder(path);
    Combo->ShowFolder(path);
    emit Changed(this, path);
    return true;
}
