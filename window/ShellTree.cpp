/*
 * Shows the folders of the file system as a one-column tree and reports the folder that becomes
 * current. Each change of the current node ends in currentChanged, which raises FolderChosen with
 * the node's path. ShowFolder moves the node for the program, and sets Showing meanwhile so that
 * this signal stays quiet.
 */
#include "ShellTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr int TreeIndent = 19;

} // namespace

TShellTree::TShellTree(QWidget* parent) : QTreeView(parent), FileModel(new QFileSystemModel(this)) {
    FileModel->setObjectName(QStringLiteral("ShellTreeModel"));
    FileModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    FileModel->setReadOnly(true);
    FileModel->setRootPath(QStringLiteral("/"));
    setModel(FileModel);
    // One column: the folder names.
    for (int column = 1; column < FileModel->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setRootIsDecorated(false); // "/" is the one root node and stays open
    setIndentation(TreeIndent);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAccessibleName(tr("Folders"));
    expand(FileModel->index(QStringLiteral("/")));
}

QString TShellTree::SelectedFolder() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? FileModel->filePath(current) : QString();
}

void TShellTree::ShowFolder(const QString& folder) {
    const QModelIndex index = FileModel->index(QDir::cleanPath(folder));
    // A path the model has no node for leaves the current node and the expanded ones as they were.
    if (!index.isValid()) return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    // setCurrentIndex calls currentChanged before it returns, so the flag has to span only this
    // call. Without it, a folder set by the program would come back as the user's choice.
    Showing = true;
    setCurrentIndex(index);
    Showing = false;
    scrollTo(index);
}

void TShellTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Clicked(this);
}

void TShellTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!Showing && current.isValid()) emit FolderChosen(FileModel->filePath(current));
}
