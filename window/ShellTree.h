#pragma once

#include <QTreeView>

class QFileSystemModel;

// The folder tree: every folder of the file system under "/", hidden ones
// included, so that any folder the list can show has a node here.
class TShellTree : public QTreeView {
    Q_OBJECT

public:
    explicit TShellTree(QWidget* parent = nullptr);

    QFileSystemModel* Model() const { return FileModel; }
    // The folder of the selected node, or empty.
    QString SelectedFolder() const;
    // Selects the node of folder, expanding the nodes above it, without
    // raising FolderChosen.
    void ShowFolder(const QString& folder);

signals:
    // A mouse click on the tree.
    void Clicked(TShellTree* sender);
    // The user selected another folder (by mouse or keyboard).
    void FolderChosen(const QString& folder);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QFileSystemModel* FileModel;
    bool Showing = false;
};
