#pragma once

#include <QTreeView>

class QFileSystemModel;
class QTimer;
class TShellItemDelegate;
class TShellOperations;

// The folder tree: every folder of the file system under "/", hidden ones
// included, so that any folder the list can show has a node here.
class TShellTree : public QTreeView {
    Q_OBJECT

public:
    explicit TShellTree(QWidget* parent = nullptr);

    QFileSystemModel* Model() const { return FileModel; }
    // The folder of the selected node, or empty.
    QString SelectedFolder() const;
    // Selects the node of folder, expanding the nodes above it, and scrolls
    // it into view (again as the folders above it finish loading, which
    // pushes it down), without raising FolderChosen.
    void ShowFolder(const QString& folder);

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
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;

private:
    QFileSystemModel* FileModel;
    TShellItemDelegate* Delegate;
    TShellOperations* Shell = nullptr;
    bool Showing = false;
    QString Shown; // the folder ShowFolder put in view last, until the user scrolls
    QTimer* ScrollTimer;

    void ScrollToShown();

    bool AcceptDrop(QDropEvent* event) const;
    void ShowMenu(const QPoint& pos);
    void RunMenuVerb(const QString& verb);
    void Reread(const QString& folder);
};
