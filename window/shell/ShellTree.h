#pragma once

#include <QTreeView>

#include <functional>

class QTimer;
class TFolderTreeModel;
class TShellItemDelegate;
class TShellOperations;

// The folder tree: every folder of the file system under "/", hidden ones
// and those whose names are not UTF-8 included (TFolderTreeModel), so that
// any folder the list can show has a node here.
class TShellTree : public QTreeView {
    Q_OBJECT

public:
    explicit TShellTree(QWidget* parent = nullptr);

    TFolderTreeModel* Model() const { return FileModel; }
    // The folder of the selected node, or empty.
    QString SelectedFolder() const;
    // Selects the node of folder, expanding the nodes above it, and scrolls
    // it into view (again as the folders above it finish loading, which
    // pushes it down), without raising FolderChosen.
    void ShowFolder(const QString& folder);

    // Asked before the user moves the tree to another folder (a click, the
    // keys, the menu, Up Folder); false leaves the selection where it is.
    // None: every move goes ahead.
    void SetLeaveCheck(std::function<bool()> check) { LeaveCheck = std::move(check); }

    // The shell verbs; without operations the verbs do nothing.
    void SetOperations(TShellOperations* operations);
    // Runs verb ("cut", "copy", "paste", "delete", "properties") on the
    // selected folder; false when no folder is selected or the verb failed.
    // A deleted folder's node goes and its parent is selected; a paste
    // lets waiting events through and re-reads the node.
    bool InvokeCommand(const QString& verb);
    // Selects the parent of the selected node, if there is one; the link
    // moves the list along.
    void SelectParent();
    // Starts editing the name of the selected folder; false when none is
    // selected or it cannot be renamed.
    bool EditCurrentName();
    // Re-reads the children of the selected node and of the folders that
    // hold cut items.
    void RefreshNode();
    // Whether the node at index is drawn dimmed as cut.
    bool IsShownCut(const QModelIndex& index) const;

signals:
    // A mouse click on the tree.
    void Clicked(TShellTree* sender);
    // The user selected another folder (by mouse or keyboard).
    void FolderChosen(const QString& folder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString& search) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;

private:
    TFolderTreeModel* FileModel;
    TShellItemDelegate* Delegate;
    TShellOperations* Shell = nullptr;
    bool Showing = false;
    QString Shown; // the folder ShowFolder put in view last, until the user scrolls
    QTimer* ScrollTimer;
    std::function<bool()> LeaveCheck;
    // The node of the press that the leave check refused, until its
    // release: the press's context menu is not asked about again.
    QPersistentModelIndex Refused;
    bool PressRefused = false;

    // Whether the selection may move to index: always to the node selected,
    // else when the leave check agrees.
    bool MayMoveTo(const QModelIndex& index);
    void ScrollToShown();

    bool AcceptDrop(QDropEvent* event) const;
    void ShowMenu(const QPoint& pos);
    void RunMenuVerb(const QString& verb);
    void Reread(const QString& folder);
};
