/*
 * Shows one folder in either of two panes, an icon view and a report view, over a shared file
 * system model and a shared selection. SetPath moves model and panes to a folder, and SetViewStyle
 * chooses the pane in front. The other methods reach the items through CurrentView and Selection,
 * so they work the same in each style. Changes of content go through ScheduleRefreshed, which
 * merges them into one Refreshed signal. Folders opened by the user, through OpenItem or GoUp,
 * also emit FolderOpened.
 */
#include "ShellList.h"

#include "FileMask.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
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
        // No item is looked up, so a click on empty space is reported as well.
        if (event->button() == Qt::LeftButton) emit Owner->Clicked(Owner);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // During a rename Backspace stays with the base class, so erasing letters cannot leave the
        // folder.
        if (event->key() == Qt::Key_Backspace && !Owner->IsEditing()) {
            Owner->GoUp();
            return;
        }
        TView::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        TView::keyReleaseEvent(event);
        // A key held down sends repeated releases; these are dropped, so moving through many items
        // reports once, at the end.
        if (!event->isAutoRepeat()) emit Owner->KeyUp(Owner, event->key(), event->modifiers());
    }

private:
    TShellList* Owner;
};

namespace {

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;

template <class TView> void SetUpCommon(TView* view) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Renaming starts with the edit key or with a click on an item already selected.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setAccessibleName(TShellList::tr("Files"));
}

} // namespace

TShellList::TShellList(QWidget* parent)
    : QWidget(parent), FileModel(new QFileSystemModel(this)),
      Icons(new TShellPane<QListView>(this)), Report(new TShellPane<QTreeView>(this)),
      Stack(new QStackedLayout(this)), RefreshTimer(new QTimer(this)) {
    FileModel->setObjectName(QStringLiteral("ShellListModel"));
    // AllDirs exempts folders from the name filter, so a mask such as *.mp3 hides other files but
    // still lets the user enter folders.
    FileModel->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden |
                         QDir::System);
    // Files outside the mask are removed instead of greyed out; ItemCount relies on this, as it
    // counts the model's rows.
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
    SetUpCommon(Icons);

    Report->setObjectName(QStringLiteral("ShellListReport"));
    Report->setModel(FileModel);
    // Sharing the selection keeps selected and current items when the style changes. It must
    // follow both setModel calls, because setModel gives a view a new selection model.
    Report->setSelectionModel(Icons->selectionModel());
    Report->setRootIsDecorated(false);
    Report->setItemsExpandable(false);
    Report->setUniformRowHeights(true);
    Report->setAllColumnsShowFocus(true);
    Report->setSortingEnabled(true);
    // The sort is done in the shared model, so it sets the order of the icon pane too.
    Report->sortByColumn(0, Qt::AscendingOrder);
    Report->header()->setSectionsMovable(true);
    Report->header()->setStretchLastSection(false);
    Report->header()->resizeSection(0, 200);
    SetUpCommon(Report);

    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->addWidget(Icons);
    Stack->addWidget(Report);
    // Both panes must be in the stack by now, since this brings one of them to the front.
    SetViewStyle(vsReport);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(Icons), static_cast<QAbstractItemView*>(Report)})
        connect(view, &QAbstractItemView::activated, this, &TShellList::OpenItem);

    // Whatever changes what is shown ends in one Refreshed after the events
    // now waiting have been handled, however many batches the loader sends.
    RefreshTimer->setSingleShot(true);
    // With interval 0 the timer fires once the waiting events are done, and starting it again
    // before that still gives one signal.
    RefreshTimer->setInterval(0);
    connect(RefreshTimer, &QTimer::timeout, this, [this] { emit Refreshed(this); });
    connect(FileModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The model can also finish loading other folders, so the path is compared before the list
        // counts as loaded.
        if (QDir::cleanPath(loaded) == QDir::cleanPath(FolderPath)) {
            Loaded = true;
            ScheduleRefreshed();
        }
    });
    // Rows come and go in other parts of the model too; only those directly under the shown folder
    // matter.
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
    // The result ends in exactly one slash: "/home/a" gives "/home/a/", and the root stays "/".
    return FolderPath.endsWith(QLatin1Char('/')) ? FolderPath : FolderPath + QLatin1Char('/');
}

bool TShellList::SetPath(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) return false;
    // Makes relative paths absolute and tidies them, so "/home/a/../b/" becomes "/home/b". Links
    // are not resolved.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    // The folder already shown counts as success, but nothing is reloaded and no refresh is
    // scheduled.
    if (path == QDir::cleanPath(FolderPath)) return true;
    // Path and flag change before the model is told, so that the directoryLoaded handler compares
    // with the new folder and an old Loaded is not taken for it.
    FolderPath = path;
    Loaded = false;
    const QModelIndex root = FileModel->setRootPath(path);
    // Drops the selection and the current item, which belong to the folder being left.
    Selection()->clear();
    Icons->setRootIndex(root);
    Report->setRootIndex(root);
    ScheduleRefreshed();
    return true;
}

void TShellList::SetFilter(const QString& filter) {
    // Kept so that Refresh can apply the same filter again.
    FilterText = filter;
    FileModel->setNameFilters(MaskList(filter));
    ScheduleRefreshed();
}

void TShellList::SetViewStyle(int style) {
    // The range test relies on vsIcon being the lowest style and vsReport the highest.
    if (style < vsIcon || style > vsReport) return;
    // Read before Style changes, because CurrentView then means the new pane; the focus is handed
    // over below.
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
        // The grid gives icons cells of 88 by 68 and small icons 160 by 20; the empty size for the
        // list style turns the grid off.
        Icons->setGridSize(style == vsIcon        ? QSize(88, 68)
                           : style == vsSmallIcon ? QSize(160, 20)
                                                  : QSize());
        Icons->setWrapping(true);
        Icons->setWordWrap(style == vsIcon);
        Stack->setCurrentWidget(Icons);
    }
    setFocusProxy(CurrentView());
    if (hadFocus) CurrentView()->setFocus();
    // Each pane scrolls on its own, so the current item is brought into view again.
    CurrentView()->scrollTo(Selection()->currentIndex());
}

int TShellList::ItemCount() const {
    return FileModel->rowCount(CurrentView()->rootIndex());
}

// Holds one flag per shown row: with rows 2 to 4 of six selected, the flags at 2, 3 and 4 are
// true. A row covered by two ranges is still one flag, so SelectedCount cannot count it twice.
std::vector<bool> TShellList::SelectedRows() const {
    const QModelIndex root = CurrentView()->rootIndex();
    std::vector<bool> rows(static_cast<std::size_t>(ItemCount()), false);
    // One view selects whole rows, the other only names: a row counts when
    // its name is selected.
    for (const QItemSelectionRange& range : Selection()->selection()) {
        // Skips ranges from another folder and ranges that begin right of the name column.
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
    // The current item need not be selected, but it must lie in the shown folder; otherwise the
    // name is empty.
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
    // A snapshot taken before the selection changes. Of four rows with 0 and 2 selected, rows 1
    // and 3 end up selected.
    const std::vector<bool> selected = SelectedRows();
    const int lastColumn = FileModel->columnCount(root) - 1;
    QItemSelection inverted;
    for (int row = 0; row < static_cast<int>(selected.size()); ++row) {
        if (selected[static_cast<std::size_t>(row)]) continue;
        // Spans all columns so that the report pane marks whole rows, and starts at column 0 so
        // that SelectedRows counts them.
        inverted.select(FileModel->index(row, 0, root), FileModel->index(row, lastColumn, root));
    }
    // Replaces the old selection in one step; if every row was selected, nothing is afterwards.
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
    // Activating a file does nothing here; only folders are entered.
    if (!index.isValid() || !FileModel->isDir(index)) return;
    const QString folder = FileModel->filePath(index.siblingAtColumn(0));
    // SetPath itself does not emit FolderOpened, so code that sets the path gets no echo of its
    // own call.
    if (SetPath(folder)) emit FolderOpened(QDir::cleanPath(folder));
}

void TShellList::GoUp() {
    QDir folder(FolderPath);
    // An empty path must be caught, because QDir would take it for the working directory. The root
    // has no parent, and cdUp fails when the parent cannot be entered.
    if (FolderPath.isEmpty() || folder.isRoot() || !folder.cdUp()) return;
    const QString parent = folder.absolutePath();
    if (SetPath(parent)) emit FolderOpened(parent);
}
