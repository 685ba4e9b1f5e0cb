#include "ShellList.h"

#include "FileClipboard.h"
#include "FileMask.h"
#include "FileTransfer.h"
#include "ShellContextMenu.h"
#include "ShellDragDrop.h"
#include "ShellItemDelegate.h"
#include "ShellOperations.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStackedLayout>
#include <QTimer>
#include <QTreeView>

// A view of the list that reports clicks and released keys to the list
// after it has handled them itself, so the selection is already up to date.
template <class TView> class TShellPane : public TView {
public:
    explicit TShellPane(TShellList* owner) : TView(owner), Owner(owner) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        TView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) emit Owner->Clicked(Owner);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!Owner->IsEditing() && Owner->HandleKey(event)) return;
        TView::keyPressEvent(event);
    }
    void startDrag(Qt::DropActions /*actions*/) override {
        const QStringList paths = Owner->SelectedPaths();
        if (!paths.isEmpty()) StartFileDrag(this, paths);
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (Accept(event)) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (Accept(event)) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        if (!Accept(event)) return;
        const bool move = AcceptFileDrop(event);
        if (Owner->Shell != nullptr &&
            Owner->Shell->Drop(event->mimeData(),
                               Owner->DropFolder(this, event->position().toPoint()), move))
            Owner->SmartRefresh();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        TView::keyReleaseEvent(event);
        if (!event->isAutoRepeat()) emit Owner->KeyUp(Owner, event->key(), event->modifiers());
    }

private:
    TShellList* Owner;

    bool Accept(QDropEvent* event) const {
        return Owner->Shell != nullptr && HoldsFiles(event->mimeData());
    }
};

namespace {

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;

template <class TView> void SetUpCommon(TView* view, QAbstractItemDelegate* delegate) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDropIndicatorShown(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setItemDelegate(delegate);
    view->setAccessibleName(TShellList::tr("Files"));
}

} // namespace

TShellList::TShellList(QWidget* parent)
    : QWidget(parent), FileModel(new QFileSystemModel(this)),
      Icons(new TShellPane<QListView>(this)), Report(new TShellPane<QTreeView>(this)),
      Stack(new QStackedLayout(this)), RefreshTimer(new QTimer(this)),
      // One delegate a view: a delegate's editor signals reach every view
      // that uses it.
      Delegates{new TShellItemDelegate(FileModel, this), new TShellItemDelegate(FileModel, this)} {
    FileModel->setObjectName(QStringLiteral("ShellListModel"));
    FileModel->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden |
                         QDir::System);
    FileModel->setNameFilterDisables(false);
    FileModel->setReadOnly(false); // captions rename their files

    Icons->setObjectName(QStringLiteral("ShellListIcons"));
    Icons->setModel(FileModel);
    Icons->setUniformItemSizes(true);
    Icons->setLayoutMode(QListView::Batched);
    Icons->setBatchSize(500);
    Icons->setMovement(QListView::Static);
    Icons->setResizeMode(QListView::Adjust);
    Icons->setWrapping(true);
    SetUpCommon(Icons, Delegates[0]);

    Report->setObjectName(QStringLiteral("ShellListReport"));
    Report->setModel(FileModel);
    Report->setSelectionModel(Icons->selectionModel());
    Report->setRootIsDecorated(false);
    Report->setItemsExpandable(false);
    Report->setUniformRowHeights(true);
    Report->setAllColumnsShowFocus(true);
    Report->setSortingEnabled(true);
    Report->sortByColumn(0, Qt::AscendingOrder);
    Report->header()->setSectionsMovable(true);
    Report->header()->setStretchLastSection(false);
    Report->header()->resizeSection(0, 200);
    SetUpCommon(Report, Delegates[1]);

    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->addWidget(Icons);
    Stack->addWidget(Report);
    SetViewStyle(vsReport);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(Icons), static_cast<QAbstractItemView*>(Report)}) {
        connect(view, &QAbstractItemView::activated, this, &TShellList::OpenItem);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { ShowMenu(view, pos); });
    }

    // Whatever changes what is shown ends in one Refreshed after the events
    // now waiting have been handled, however many batches the loader sends.
    RefreshTimer->setSingleShot(true);
    RefreshTimer->setInterval(0);
    connect(RefreshTimer, &QTimer::timeout, this, [this] { emit Refreshed(this); });
    connect(FileModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (QDir::cleanPath(loaded) == FolderPath) {
            Loaded = true;
            ScheduleRefreshed();
        }
    });
    auto underRoot = [this](const QModelIndex& parent) {
        return parent == CurrentView()->rootIndex();
    };
    connect(FileModel, &QAbstractItemModel::rowsInserted, this,
            [this, underRoot](const QModelIndex& parent) {
                if (underRoot(parent)) ScheduleRefreshed();
            });
    connect(FileModel, &QAbstractItemModel::rowsRemoved, this,
            [this, underRoot](const QModelIndex& parent) {
                if (underRoot(parent)) ScheduleRefreshed();
            });
    connect(FileModel, &QAbstractItemModel::layoutChanged, this, &TShellList::ScheduleRefreshed);
    connect(FileModel, &QAbstractItemModel::modelReset, this, &TShellList::ScheduleRefreshed);
}

QAbstractItemView* TShellList::CurrentView() const {
    return Style == vsReport ? static_cast<QAbstractItemView*>(Report) : Icons;
}

QItemSelectionModel* TShellList::Selection() const {
    return Icons->selectionModel();
}

QString TShellList::Path() const {
    if (FolderPath.isEmpty()) return QString();
    return FolderPath.endsWith(QLatin1Char('/')) ? FolderPath : FolderPath + QLatin1Char('/');
}

bool TShellList::SetPath(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) return false;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (path == FolderPath) return true;
    FolderPath = path;
    Loaded = false;
    const QModelIndex root = FileModel->setRootPath(path);
    Selection()->clear();
    Icons->setRootIndex(root);
    Report->setRootIndex(root);
    ScheduleRefreshed();
    return true;
}

void TShellList::SetFilter(const QString& filter) {
    FilterText = filter;
    FileModel->setNameFilters(MaskList(filter));
    ScheduleRefreshed();
}

void TShellList::SetViewStyle(int style) {
    if (style < vsIcon || style > vsReport) return;
    const bool hadFocus = CurrentView()->hasFocus();
    Style = style;
    if (style == vsReport) {
        Stack->setCurrentWidget(Report);
    } else {
        // Large icons stand in rows under their captions; small icons in
        // rows beside them; the list in columns.
        Icons->setViewMode(style == vsIcon ? QListView::IconMode : QListView::ListMode);
        Icons->setIconSize(style == vsIcon ? QSize(LargeIcon, LargeIcon)
                                           : QSize(SmallIcon, SmallIcon));
        Icons->setFlow(style == vsList ? QListView::TopToBottom : QListView::LeftToRight);
        Icons->setGridSize(style == vsIcon        ? QSize(88, 68)
                           : style == vsSmallIcon ? QSize(160, 20)
                                                  : QSize());
        Icons->setWrapping(true);
        Icons->setWordWrap(style == vsIcon);
        Stack->setCurrentWidget(Icons);
    }
    setFocusProxy(CurrentView());
    if (hadFocus) CurrentView()->setFocus();
    CurrentView()->scrollTo(Selection()->currentIndex());
}

int TShellList::ItemCount() const {
    return FileModel->rowCount(CurrentView()->rootIndex());
}

std::vector<bool> TShellList::SelectedRows() const {
    const QModelIndex root = CurrentView()->rootIndex();
    std::vector<bool> rows(static_cast<std::size_t>(ItemCount()), false);
    // One view selects whole rows, the other only names: a row counts when
    // its name is selected.
    for (const QItemSelectionRange& range : Selection()->selection()) {
        if (range.parent() != root || range.left() > 0) continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (row >= 0 && static_cast<std::size_t>(row) < rows.size())
                rows[static_cast<std::size_t>(row)] = true;
    }
    return rows;
}

int TShellList::SelectedCount() const {
    int count = 0;
    for (const bool selected : SelectedRows())
        count += selected ? 1 : 0;
    return count;
}

QString TShellList::FocusedItemName() const {
    const QModelIndex current = Selection()->currentIndex();
    if (!current.isValid() || current.parent() != CurrentView()->rootIndex()) return QString();
    return FileModel->fileName(current.siblingAtColumn(0));
}

bool TShellList::IsEditing() const {
    // The in-place editor always opens on the item with the focus.
    const QAbstractItemView* view = CurrentView();
    return view->indexWidget(view->currentIndex()) != nullptr;
}

void TShellList::SelectAll() {
    CurrentView()->selectAll();
    CurrentView()->setFocus();
    emit SelectedAll(this);
}

void TShellList::InvertSelection() {
    const QModelIndex root = CurrentView()->rootIndex();
    const std::vector<bool> selected = SelectedRows();
    const int lastColumn = FileModel->columnCount(root) - 1;
    QItemSelection inverted;
    for (int row = 0; row < static_cast<int>(selected.size()); ++row) {
        if (selected[static_cast<std::size_t>(row)]) continue;
        inverted.select(FileModel->index(row, 0, root), FileModel->index(row, lastColumn, root));
    }
    Selection()->select(inverted, QItemSelectionModel::ClearAndSelect);
    CurrentView()->setFocus();
    emit InvertedSelection(this);
}

void TShellList::Refresh() {
    // The model watches the folder and keeps itself current; filtering anew
    // re-reads what is shown from it.
    FileModel->setNameFilters(MaskList(FilterText));
    ScheduleRefreshed();
}

void TShellList::ScheduleRefreshed() {
    RefreshTimer->start();
}

void TShellList::OpenItem(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (!FileModel->isDir(index)) {
        // A file opens in the desktop's program for its type.
        if (Shell != nullptr) Shell->Open(FileModel->filePath(index.siblingAtColumn(0)));
        return;
    }
    const QString folder = FileModel->filePath(index.siblingAtColumn(0));
    if (SetPath(folder)) emit FolderOpened(QDir::cleanPath(folder));
}

void TShellList::GoUp() {
    QDir folder(FolderPath);
    if (FolderPath.isEmpty() || folder.isRoot() || !folder.cdUp()) return;
    const QString parent = folder.absolutePath();
    if (SetPath(parent)) emit FolderOpened(parent);
}

void TShellList::SetOperations(TShellOperations* operations) {
    Shell = operations;
    for (TShellItemDelegate* delegate : Delegates)
        delegate->SetOperations(operations);
    connect(operations, &TShellOperations::CutChanged, this, [this] {
        Icons->viewport()->update();
        Report->viewport()->update();
    });
}

QStringList TShellList::SelectedPaths() const {
    const QModelIndex root = CurrentView()->rootIndex();
    const std::vector<bool> selected = SelectedRows();
    QStringList paths;
    for (int row = 0; row < static_cast<int>(selected.size()); ++row)
        if (selected[static_cast<std::size_t>(row)])
            paths << FileModel->filePath(FileModel->index(row, 0, root));
    return paths;
}

bool TShellList::InvokeCommand(const QString& verb) {
    const QStringList paths = SelectedPaths();
    if (paths.isEmpty()) return false;
    bool done = false;
    if (Shell != nullptr) {
        if (verb == QLatin1String("cut") || verb == QLatin1String("copy")) {
            Shell->PutOnClipboard(paths, verb == QLatin1String("cut"));
            done = true;
        } else if (verb == QLatin1String("delete")) {
            done = Shell->Delete(paths);
            if (done) {
                Selection()->clear();
                SmartRefresh();
            }
        } else if (verb == QLatin1String("properties")) {
            Shell->ShowProperties(paths);
            done = true;
        } else if (verb == QLatin1String("open")) {
            const QModelIndex current = Selection()->currentIndex();
            OpenItem(current.isValid() ? current : ItemIndex(QFileInfo(paths.first()).fileName()));
            done = true;
        }
    }
    emit CommandInvoked(this, verb);
    return done;
}

void TShellList::PasteIntoFolder() {
    if (Shell != nullptr) Shell->Paste(Path());
    Refresh();
}

void TShellList::SmartRefresh() {
    Refresh();
}

bool TShellList::CreateFolder(const QString& name) {
    if (FolderPath.isEmpty() || name.isEmpty()) return false;
    // The model makes the folder and lists it before the watcher notices.
    return FileModel->mkdir(CurrentView()->rootIndex(), name).isValid();
}

QModelIndex TShellList::ItemIndex(const QString& name) const {
    if (FolderPath.isEmpty()) return QModelIndex();
    const QModelIndex index = FileModel->index(Path() + name);
    return index.isValid() && index.parent() == CurrentView()->rootIndex() ? index : QModelIndex();
}

bool TShellList::EditItem(const QString& name) {
    const QModelIndex index = ItemIndex(name);
    if (!index.isValid()) return false;
    QAbstractItemView* view = CurrentView();
    Selection()->setCurrentIndex(index,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    view->setFocus();
    view->edit(index);
    return IsEditing();
}

bool TShellList::IsShownCut(const QModelIndex& index) const {
    return Delegates[0]->IsDimmed(index);
}

bool TShellList::HandleKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        GoUp();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        InvokeCommand(QStringLiteral("delete"));
    } else if (event->matches(QKeySequence::Copy)) {
        InvokeCommand(QStringLiteral("copy"));
    } else if (event->matches(QKeySequence::Cut)) {
        InvokeCommand(QStringLiteral("cut"));
    } else if (event->matches(QKeySequence::Paste)) {
        PasteIntoFolder();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->key() == Qt::Key_F5) {
        SmartRefresh();
    } else {
        return false;
    }
    return true;
}

void TShellList::ShowMenu(QAbstractItemView* view, const QPoint& pos) {
    const QModelIndex under = view->indexAt(pos);
    if (under.isValid() && !Selection()->isSelected(under))
        Selection()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    const bool canPaste = HoldsFiles(QApplication::clipboard()->mimeData());
    QMenu* menu = MakeShellMenu(
        this, SelectedCount() > 0, canPaste, [this](const QString& verb) { RunMenuVerb(verb); },
        true);
    menu->popup(view->viewport()->mapToGlobal(pos));
}

void TShellList::RunMenuVerb(const QString& verb) {
    if (verb == QLatin1String("paste")) {
        PasteIntoFolder();
    } else if (verb == QLatin1String("rename")) {
        const QModelIndex current = Selection()->currentIndex();
        if (current.isValid()) CurrentView()->edit(current.siblingAtColumn(0));
    } else if (verb == QLatin1String("newfolder")) {
        const QString name = FreeName(FolderPath, tr("New Folder"), true);
        if (CreateFolder(name)) EditItem(name);
    } else {
        InvokeCommand(verb);
    }
}

QString TShellList::DropFolder(QAbstractItemView* view, const QPoint& pos) const {
    const QModelIndex under = view->indexAt(pos);
    if (under.isValid() && FileModel->isDir(under))
        return FileModel->filePath(under.siblingAtColumn(0));
    return FolderPath;
}
