#include "window/shell/ShellLink.h"

#include "window/common/PosixPath.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

TShellLink::TShellLink(TShellTree* tree, TShellList* list, TShellCombo* combo, QObject* parent)
    : QObject(parent), Tree(tree), List(list), Combo(combo) {
    connect(Tree, &TShellTree::FolderChosen, this, &TShellLink::Follow);
    connect(List, &TShellList::FolderOpened, this, &TShellLink::Follow);
    connect(Combo, &TShellCombo::PlaceChosen, this, &TShellLink::SetPath);
}

void TShellLink::SetLeaveCheck(TLeaveCheck check) {
    LeaveCheck = std::move(check);
    // The list and the tree ask before they move themselves, so that a "no"
    // finds them unmoved.
    List->SetLeaveCheck(LeaveCheck);
    Tree->SetLeaveCheck(LeaveCheck);
}

bool TShellLink::SetPath(const QString& folder) {
    if (folder.isEmpty() || !IsFolder(folder)) {
        // A place that went away: show where the browser still is.
        Combo->ShowFolder(Folder);
        return false;
    }
    if (CleanAbsolutePath(folder) != Folder && LeaveCheck && !LeaveCheck()) {
        StayPut();
        return false;
    }
    return Follow(folder);
}

bool TShellLink::Follow(const QString& folder) {
    // The folder may be one the list opened whose name is not UTF-8: its
    // path holds the bytes (see PosixPath.h), which QFileInfo would lose.
    if (folder.isEmpty() || !IsFolder(folder)) {
        StayPut();
        return false;
    }
    const QString path = CleanAbsolutePath(folder);
    if (path == Folder) return true;
    Folder = path;
    List->SetPath(path);
    Tree->ShowFolder(path);
    Combo->ShowFolder(path);
    emit Changed(this, path);
    return true;
}

void TShellLink::StayPut() {
    Combo->ShowFolder(Folder);
    if (!Folder.isEmpty()) Tree->ShowFolder(Folder);
}
