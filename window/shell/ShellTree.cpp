#include "window/shell/ShellTree.h"

#include "window/common/PosixPath.h"
#include "window/files/FileClipboard.h"
#include "window/files/FileTransfer.h"
#include "window/files/ShellDragDrop.h"
#include "window/files/ShellOperations.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellContextMenu.h"
#include "window/shell/ShellItemDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int TreeIndent = 19;

} // namespace

TShellTree::TShellTree(QWidget* parent)
    : QTreeView(parent), FileModel(new TFolderTreeModel(this)),
      Delegate(new TShellItemDelegate(
          [this](const QModelIndex& index) { return FileModel->filePath(index); },
          [](const QModelIndex&) { return true; }, this)),
      ScrollTimer(new QTimer(this)) {
    FileModel->setObjectName(QStringLiteral("ShellTreeModel"));
    setModel(FileModel);
    // One column, the folder names, in the model's own order.
    header()->hide();
    setRootIsDecorated(false); // "/" is the one root node and stays open
    setIndentation(TreeIndent);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(Delegate);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TShellTree::ShowMenu);
    setAccessibleName(tr("Folders"));
    expand(FileModel->index(QStringLiteral("/")));
    // The model lists and sorts folders in the background: the rows above
    // the folder shown fill in after it was scrolled to and push it out of
    // sight, so it is brought back into view after each such change.
    ScrollTimer->setSingleShot(true);
    ScrollTimer->setInterval(0);
    connect(ScrollTimer, &QTimer::timeout, this, &TShellTree::ScrollToShown);
    const auto later = [this] {
        if (!Shown.isEmpty()) ScrollTimer->start();
    };
    connect(FileModel, &TFolderTreeModel::FolderRead, this, later);
    connect(FileModel, &QAbstractItemModel::rowsInserted, this, later);
    connect(FileModel, &QAbstractItemModel::layoutChanged, this, later);
    // Once the user scrolls, the view is theirs.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { Shown.clear(); });
}

QString TShellTree::SelectedFolder() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? FileModel->filePath(current) : QString();
}

void TShellTree::ShowFolder(const QString& folder) {
    const QString path = CleanAbsolutePath(folder);
    const QModelIndex index = FileModel->index(path);
    if (!index.isValid()) return;
    Shown = path;
    // The node the user chose: where it is, it stays. Scrolling now, in the
    // middle of the click that chose it, would have the view select
    // whatever then lies under the pointer.
    if (index == currentIndex()) return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    Showing = true;
    setCurrentIndex(index);
    Showing = false;
    scrollTo(index, PositionAtCenter);
}

void TShellTree::ScrollToShown() {
    const QModelIndex index = Shown.isEmpty() ? QModelIndex() : FileModel->index(Shown);
    // If another node has become current, Shown is out of date and the view stays where it is.
    if (!index.isValid() || index != currentIndex()) return;
    // Only a node pushed out of sight moves, and then to the middle.
    if (!viewport()->rect().contains(visualRect(index))) scrollTo(index, PositionAtCenter);
}

void TShellTree::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    // Scrolling done while the tree was hidden may have used an unfinished layout, so the current
    // node is centred again.
    if (currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
}

bool TShellTree::MayMoveTo(const QModelIndex& index) {
    if (!index.isValid() || index.siblingAtColumn(0) == currentIndex().siblingAtColumn(0))
        return true;
    return !LeaveCheck || LeaveCheck();
}

void TShellTree::mousePressEvent(QMouseEvent* event) {
    // Asked before the view moves its selection: a "no" leaves the press
    // unseen, so nothing is selected, dragged or opened.
    // A press on a node's branch mark opens or closes it and selects
    // nothing: nothing to ask.
    const QPoint at = event->position().toPoint();
    const QModelIndex under = indexAt(at);
    PressRefused = false;
    Refused = QPersistentModelIndex();
    if (under.isValid() && at.x() >= visualRect(under).left() && !MayMoveTo(under)) {
        PressRefused = true;
        Refused = under;
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TShellTree::mouseReleaseEvent(QMouseEvent* event) {
    if (PressRefused) {
        PressRefused = false;
        Refused = QPersistentModelIndex();
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Clicked(this);
}

QModelIndex TShellTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTreeView::moveCursor(action, modifiers);
    return MayMoveTo(next) ? next : currentIndex();
}

void TShellTree::keyboardSearch(const QString& search) {
    // The search moves the selection itself: a move refused is taken back.
    const QModelIndex before = currentIndex();
    Showing = true;
    QTreeView::keyboardSearch(search);
    Showing = false;
    const QModelIndex found = currentIndex();
    if (found == before) return;
    Showing = true;
    setCurrentIndex(before);
    Showing = false;
    if (MayMoveTo(found)) setCurrentIndex(found);
}

void TShellTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (Showing || !current.isValid()) return;
    emit FolderChosen(FileModel->filePath(current));
}

void TShellTree::SetOperations(TShellOperations* operations) {
    Shell = operations;
    Delegate->SetOperations(operations);
    connect(operations, &TShellOperations::CutChanged, this, [this] { viewport()->update(); });
}

bool TShellTree::InvokeCommand(const QString& verb) {
    const QString folder = SelectedFolder();
    if (folder.isEmpty() || Shell == nullptr) return false;
    if (verb == QLatin1String("cut") || verb == QLatin1String("copy")) {
        Shell->PutOnClipboard({folder}, verb == QLatin1String("cut"));
        return true;
    }
    if (verb == QLatin1String("properties")) {
        Shell->ShowProperties({folder});
        return true;
    }
    if (verb == QLatin1String("paste")) {
        if (!Shell->Paste(folder)) return false;
        // Lets queued file system notices reach the model before RefreshNode asks for unread
        // nodes.
        QCoreApplication::processEvents();
        RefreshNode();
        return true;
    }
    if (verb == QLatin1String("delete")) {
        // Taken before the deletion, because the current index can change once the node's row is
        // gone.
        const QModelIndex parent = currentIndex().parent();
        if (!Shell->Delete({folder})) return false;
        // The folder has gone: the browser moves to the one that held it.
        if (parent.isValid()) setCurrentIndex(parent);
        return true;
    }
    return false;
}

void TShellTree::SelectParent() {
    const QModelIndex parent = currentIndex().parent();
    if (parent.isValid() && MayMoveTo(parent)) setCurrentIndex(parent);
}

bool TShellTree::EditCurrentName() {
    if (!currentIndex().isValid()) return false;
    edit(currentIndex());
    return state() == QAbstractItemView::EditingState;
}

void TShellTree::Reread(const QString& folder) {
    const QModelIndex index = FileModel->index(folder);
    if (index.isValid()) FileModel->Reread(index);
}

void TShellTree::RefreshNode() {
    // The model follows the file system through its watches; the disk is
    // read again for what they miss (a network mount, watches used up) and
    // for nodes not read yet.
    Reread(SelectedFolder());
    if (Shell != nullptr)
        for (const QString& folder : Shell->CutParents())
            Reread(folder);
    viewport()->update();
}

bool TShellTree::IsShownCut(const QModelIndex& index) const {
    return Delegate->IsDimmed(index);
}

void TShellTree::startDrag(Qt::DropActions /*actions*/) {
    const QString folder = SelectedFolder();
    if (!folder.isEmpty()) StartFileDrag(this, {folder});
}

bool TShellTree::AcceptDrop(QDropEvent* event) const {
    return Shell != nullptr && indexAt(event->position().toPoint()).isValid() &&
           HoldsFiles(event->mimeData());
}

void TShellTree::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts without looking at the node, as Qt sends no move events to a widget that refused the
    // enter; dragMoveEvent then decides for each position.
    if (Shell != nullptr && HoldsFiles(event->mimeData())) event->acceptProposedAction();
}

void TShellTree::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TShellTree::dropEvent(QDropEvent* event) {
    if (!AcceptDrop(event)) return;
    const bool move = AcceptFileDrop(event);
    Shell->Drop(event->mimeData(), FileModel->filePath(indexAt(event->position().toPoint())), move);
}

void TShellTree::ShowMenu(const QPoint& pos) {
    const QModelIndex under = indexAt(pos);
    if (under.isValid()) {
        // The menu acts on the folder under the pointer, once the browser
        // may go there.
        if (QModelIndex(Refused) == under || !MayMoveTo(under)) return;
        setCurrentIndex(under);
    }
    const bool canPaste = HoldsFiles(QApplication::clipboard()->mimeData());
    QMenu* menu = MakeShellMenu(this, !SelectedFolder().isEmpty(), canPaste,
                                [this](const QString& verb) { RunMenuVerb(verb); });
    menu->popup(viewport()->mapToGlobal(pos));
}

void TShellTree::RunMenuVerb(const QString& verb) {
    if (verb == QLatin1String("open")) {
        expand(currentIndex());
    } else if (verb == QLatin1String("rename")) {
        EditCurrentName();
    } else if (verb == QLatin1String("newfolder")) {
        const QString folder = SelectedFolder();
        if (folder.isEmpty()) return;
        const QModelIndex made =
            FileModel->mkdir(currentIndex(), FreeName(folder, tr("New Folder"), true));
        if (made.isValid()) {
            expand(currentIndex());
            edit(made);
        }
    } else {
        InvokeCommand(verb);
    }
}
