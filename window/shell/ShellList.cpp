/*
 * Shows one folder in two views, icons and report, stacked over one model and one selection model,
 * so a change of style keeps the selection. Keys, drops and menu choices pass from the views to
 * the list's methods, which hand file work to the shell operations once SetOperations has supplied
 * them. The folder shown changes in SetPath alone; it asks nobody, so the methods that move by the
 * user's action ask the leave check first and raise FolderOpened afterwards. Changes in the model
 * arm a timer that raises Refreshed once things settle.
 */
#include "window/shell/ShellList.h"

#include "window/common/DesignScale.h"
#include "window/common/PosixPath.h"
#include "window/files/FileClipboard.h"
#include "window/files/FileTransfer.h"
#include "window/files/ShellDragDrop.h"
#include "window/files/ShellOperations.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ShellContextMenu.h"
#include "window/shell/ShellItemDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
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
    // The list is both Qt parent and Owner: it deletes its panes, so Owner needs no null check.
    explicit TShellPane(TShellList* owner) : TView(owner), Owner(owner) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        TView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) emit Owner->Clicked(Owner);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The list sees a key before the view does, and the view gets it only when HandleKey
        // returns false. Keys an open editor leaves unhandled travel up to this view, so the list
        // is passed over while a name is edited; otherwise they could act on the files.
        if (!Owner->IsEditing() && Owner->HandleKey(event)) return;
        TView::keyPressEvent(event);
    }
    // Replaces Qt's drag of model items with a drag of file paths. The actions the view offers are
    // ignored, and with nothing selected no drag starts.
    void startDrag(Qt::DropActions /*actions*/) override {
        const QStringList paths = Owner->SelectedPaths();
        if (!paths.isEmpty()) StartFileDrag(this, paths);
    }
    // The base handler is not called, here or in the two handlers below, so the model's flags and
    // mime types have no say: what counts is whether the data holds files and there are operations
    // to carry out the drop.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (Accept(event)) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (Accept(event)) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        if (!Accept(event)) return;
        // Comes before Drop because its result tells Drop whether to move the files. The folder is
        // read again only when Drop returns true.
        const bool move = AcceptFileDrop(event);
        if (Owner->Shell != nullptr &&
            Owner->Shell->Drop(event->mimeData(),
                               Owner->DropFolder(this, event->position().toPoint()), move))
            Owner->SmartRefresh();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        TView::keyReleaseEvent(event);
        // A key held down sends releases between its repeats; these are passed over, so KeyUp is
        // raised once, when the key is really let go.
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

// The grid of the two icon styles.
constexpr QSize LargeIconGrid(88, 68);
constexpr QSize SmallIconGrid(160, 20);

template <class TView> void SetUpCommon(TView* view, QAbstractItemDelegate* delegate) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click on a selected item selects it alone and never opens its
    // caption for editing (typing would then rename the file the inspector
    // shows): renaming starts from F2 or the menu.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDropIndicatorShown(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view does not own its delegate; the list, as the delegate's parent, deletes it.
    view->setItemDelegate(delegate);
    view->setAccessibleName(TShellList::tr("Files"));
}

} // namespace

// The order of the steps counts. Both views need the model before they can share a selection
// model, the report's header has sections to size only once its model is set, and both views must
// be in the stack before a style is chosen.
TShellList::TShellList(QWidget* parent)
    : QWidget(parent), FileModel(new TFolderModel(this)), Icons(new TShellPane<QListView>(this)),
      Report(new TShellPane<QTreeView>(this)), Stack(new QStackedLayout(this)),
      RefreshTimer(new QTimer(this)) {
    FileModel->setObjectName(QStringLiteral("ShellListModel"));
    // One delegate a view: a delegate's editor signals reach every view
    // that uses it.
    for (TShellItemDelegate*& delegate : Delegates)
        delegate = new TShellItemDelegate(
            [this](const QModelIndex& index) { return ItemPath(index.row()); },
            [this](const QModelIndex& index) { return FileModel->EntryAt(index.row()).Folder; },
            this);

    Icons->setObjectName(QStringLiteral("ShellListIcons"));
    Icons->setModel(FileModel);
    Icons->setUniformItemSizes(true);
    // Lays out 500 items at a time and handles events in between, so a folder of many thousand
    // files does not freeze the window.
    Icons->setLayoutMode(QListView::Batched);
    Icons->setBatchSize(500);
    Icons->setMovement(QListView::Static);
    Icons->setResizeMode(QListView::Adjust);
    Icons->setWrapping(true);
    Icons->setTextElideMode(Qt::ElideMiddle); // the extension stays in sight
    SetUpCommon(Icons, Delegates[0]);

    Report->setObjectName(QStringLiteral("ShellListReport"));
    Report->setModel(FileModel);
    // setModel gives a view a selection model of its own, so the shared one has to be set after
    // it. Sharing works because both views show the same model; a separate model for one of them
    // would break it.
    Report->setSelectionModel(Icons->selectionModel());
    Report->setRootIsDecorated(false);
    Report->setItemsExpandable(false);
    Report->setUniformRowHeights(true);
    Report->setAllColumnsShowFocus(true);
    Report->setSortingEnabled(true);
    Report->sortByColumn(0, Qt::AscendingOrder);
    Report->header()->setSectionsMovable(true);
    Report->header()->setStretchLastSection(false);
    // Widths is filled by position here but read by column id elsewhere, so the entries of
    // ListColumns must stand in the order of their ids. Tag columns start hidden and appear
    // through SetTagColumns.
    for (const TListColumnDef& column : ListColumns) {
        Widths.push_back(column.Width);
        Report->header()->resizeSection(int(column.Id), column.Width);
        Report->setColumnHidden(int(column.Id), column.Tag);
    }
    connect(Report->header(), &QHeaderView::sectionResized, this,
            [this](int column, int /*old*/, int width) {
                // A hidden column reads 0 wide; it keeps its width for later.
                if (width > 0 && column >= 0 && std::size_t(column) < Widths.size())
                    Widths[std::size_t(column)] = width;
            });
    SetUpCommon(Report, Delegates[1]);

    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->addWidget(Icons);
    Stack->addWidget(Report);
    SetViewStyle(vsReport);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(Icons), static_cast<QAbstractItemView*>(Report)}) {
        // Not activated: on a desktop that opens on a single click that
        // would launch a player for every file looked at.
        connect(view, &QAbstractItemView::doubleClicked, this, &TShellList::OpenItem);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { ShowMenu(view, pos); });
    }

    // Whatever changes what is shown ends in one Refreshed after the events
    // now waiting have been handled, however many batches the loader sends.
    RefreshTimer->setSingleShot(true);
    RefreshTimer->setInterval(0);
    connect(RefreshTimer, &QTimer::timeout, this, [this] { emit Refreshed(this); });
    connect(FileModel, &TFolderModel::ListingApplied, this, &TShellList::ScheduleRefreshed);
    connect(FileModel, &QAbstractItemModel::rowsInserted, this, &TShellList::ScheduleRefreshed);
    connect(FileModel, &QAbstractItemModel::rowsRemoved, this, &TShellList::ScheduleRefreshed);
    connect(FileModel, &QAbstractItemModel::layoutChanged, this, &TShellList::ScheduleRefreshed);
    connect(FileModel, &QAbstractItemModel::modelReset, this, &TShellList::ScheduleRefreshed);
}

QAbstractItemView* TShellList::CurrentView() const {
    return Style == vsReport ? static_cast<QAbstractItemView*>(Report) : Icons;
}

// The report was given this same object, so the answer holds in either style.
QItemSelectionModel* TShellList::Selection() const {
    return Icons->selectionModel();
}

// Ends in exactly one slash unless no folder is set: "/music" gives "/music/", while "/" stays
// "/". KeepInView and ItemChanged compare the folder part of a path, slash included, with the
// bytes of this.
QString TShellList::Path() const {
    if (FolderPath.isEmpty()) return QString();
    return FolderPath.endsWith(QLatin1Char('/')) ? FolderPath : FolderPath + QLatin1Char('/');
}

QByteArray TShellList::PathBytes() const {
    return NativePath(Path());
}

bool TShellList::IsLoaded() const {
    return FileModel->HasListing();
}

// True means that the folder is shown, not that it changed. The early return for the same folder
// also ends the round trip through TShellLink: FolderOpened leads to Follow, which calls SetPath
// again with the folder the list is already on.
bool TShellList::SetPath(const QString& folder) {
    if (folder.isEmpty() || !IsFolder(folder)) return false;
    const QString path = CleanAbsolutePath(folder);
    if (path == FolderPath) return true;
    FolderPath = path;
    Selection()->clear();
    FileModel->SetFolder(NativePath(path));
    ScheduleRefreshed();
    return true;
}

void TShellList::SetFilter(const QString& filter) {
    // Refreshed follows once the folder has been read with the new masks.
    FilterText = filter;
    FileModel->SetMask(filter);
}

void TShellList::SetViewStyle(int style) {
    if (style < vsIcon || style > vsReport) return;
    // Asked before Style changes, because CurrentView() goes by Style and would afterwards name
    // the view about to be shown.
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
        // An empty size means no grid, so in the list style items take the size of their own hint.
        // Small icons have cells 160 wide and items of 160 - 4 = 156, which leaves a gap between
        // neighbours; the other styles pass 0 and keep the natural width.
        Icons->setGridSize(style == vsIcon        ? LargeIconGrid
                           : style == vsSmallIcon ? SmallIconGrid
                                                  : QSize());
        // A small icon's caption is cut to its grid cell, not drawn over the
        // next one.
        Delegates[0]->SetItemWidth(style == vsSmallIcon ? SmallIconGrid.width() - 4 : 0);
        Icons->setWrapping(true);
        Icons->setWordWrap(style == vsIcon);
        Stack->setCurrentWidget(Icons);
    }
    // Focus given to the list goes on to the view now shown. It is moved there at once only if the
    // view shown before had it, so a change of style never takes the focus from another widget.
    setFocusProxy(CurrentView());
    if (hadFocus) CurrentView()->setFocus();
    CurrentView()->scrollTo(Selection()->currentIndex());
}

int TShellList::ItemCount() const {
    return FileModel->rowCount(CurrentView()->rootIndex());
}

int TShellList::TotalCount() const {
    return FileModel->Total();
}

// Both values are kept as given, since SetTagColumns applies the filter again when the tag columns
// come or go.
void TShellList::SetRowFilter(const QString& text, int quick) {
    RowText = text;
    QuickFilter = quick;
    ApplyRowFilter();
}

bool TShellList::Filtered() const {
    return FileModel->Filtering();
}

void TShellList::ApplyRowFilter() {
    TListFilter filter;
    filter.Text = RowText;
    // A number outside 0 to QuickFilterCount - 1, such as -1, counts as 0.
    filter.Quick = QuickFilter >= 0 && QuickFilter < QuickFilterCount ? QuickFilter : 0;
    filter.TagTexts = ShowTags;
    FileModel->SetRowFilter(filter);
    // Tags are also wanted with their columns hidden when the filter itself depends on them.
    FileModel->SetReadTags(ShowTags || filter.NeedsTags());
}

// Takes only direct entries of the folder shown. In "/music", the path "/music/a.mp3" splits into
// "/music/" and "a.mp3" and is passed on; "/music/cd1/a.mp3" splits at "/music/cd1/" and is
// ignored.
void TShellList::KeepInView(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || path.left(slash + 1) != PathBytes()) return;
    FileModel->KeepInView(path.mid(slash + 1));
}

// One flag a row, so overlapping ranges count a row once and callers meet the rows in the order
// shown, not in the order they were clicked. With five rows and the ranges 1 to 2 and 2 to 3, rows
// 1, 2 and 3 are true.
std::vector<bool> TShellList::SelectedRows() const {
    const QModelIndex root = CurrentView()->rootIndex();
    std::vector<bool> rows(static_cast<std::size_t>(ItemCount()), false);
    // One view selects whole rows, the other only names: a row counts when
    // its name is selected.
    for (const QItemSelectionRange& range : Selection()->selection()) {
        // A left edge above 0 means the range leaves out column 0, the name.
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

// Goes by the current item, which need not be selected: a Ctrl+click that deselects a row leaves
// it current. Empty when there is none.
QString TShellList::FocusedItemName() const {
    const QModelIndex current = Selection()->currentIndex();
    if (!current.isValid()) return QString();
    return PathFromNative(FileModel->EntryAt(current.row()).Name);
}

QByteArray TShellList::FocusedItemPath() const {
    const QModelIndex current = Selection()->currentIndex();
    return current.isValid() ? FileModel->PathAt(current.row()) : QByteArray();
}

bool TShellList::FocusedItemIsFolder() const {
    const QModelIndex current = Selection()->currentIndex();
    return current.isValid() && FileModel->EntryAt(current.row()).Folder;
}

// Turns the model's bytes into the text form of a path that the operations and the delegates take;
// NativePath leads back to the bytes.
QString TShellList::ItemPath(int row) const {
    return PathFromNative(FileModel->PathAt(row));
}

bool TShellList::IsEditing() const {
    // The in-place editor always opens on the item with the focus.
    const QAbstractItemView* view = CurrentView();
    // The list sets no index widgets of its own, so a widget found here is the editor.
    return view->indexWidget(view->currentIndex()) != nullptr;
}

void TShellList::SelectAll() {
    CurrentView()->selectAll();
    CurrentView()->setFocus();
    emit SelectedAll(this);
}

// Whole rows are selected, so that the report marks them across all columns and SelectedRows finds
// column 0 in each range. Of four rows with 0 and 2 selected, 1 and 3 become selected; if all were
// selected, nothing is.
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
    // The watcher misses what happens on network mounts and once inotify's
    // watches are used up: the disk is read again.
    FileModel->Reread();
}

// Splits and tests the path as KeepInView does, then has this one entry read again instead of the
// whole folder.
void TShellList::ItemChanged(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || path.left(slash + 1) != PathBytes()) return;
    FileModel->RereadEntries({path.mid(slash + 1)}, true);
}

// ShowTags is set first because ApplyRowFilter, called last, reads it. Hiding a column loses no
// width: the handler of sectionResized passes over zero.
void TShellList::SetTagColumns(bool on) {
    ShowTags = on;
    for (const TListColumnDef& column : ListColumns)
        if (column.Tag) Report->setColumnHidden(int(column.Id), !on);
    // Sorted by a column no longer shown: by name again.
    if (!on && ListColumn(FileModel->SortColumn()).Tag)
        Report->sortByColumn(int(TListColumn::Name), Qt::AscendingOrder);
    // The filter's text is looked for in the tags shown, and no others.
    ApplyRowFilter();
}

void TShellList::SetTagReading(const TFileTagReading& how) {
    FileModel->SetTagReading(how);
}

// Lists the widths in the order of the column ids, hidden columns included, in the form
// SetColumnWidths reads back.
QString TShellList::ColumnWidths() const {
    QStringList parts;
    for (const int width : Widths)
        parts << QString::number(width);
    return parts.join(QLatin1Char(','));
}

int TShellList::SortColumn() const {
    return FileModel->SortColumn();
}

Qt::SortOrder TShellList::SortOrder() const {
    return FileModel->SortOrder();
}

// A tag column is refused while the tag columns are hidden, so when a saved sort is restored,
// SetTagColumns has to come first.
void TShellList::SetSort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ListColumnCount || (ListColumn(column).Tag && !ShowTags)) return;
    Report->sortByColumn(column, order);
}

// Each column gets the largest of its scaled design width, its caption and its usual texts. With a
// design width of 100, a caption needing 86 and a text of 110 plus a margin of 6, that is 116; a
// 16 pixel icon makes it 132 for the name. Widths set earlier are replaced, so saved ones go in
// afterwards.
void TShellList::FitColumnsToFont(double scale) {
    QHeaderView* header = Report->header();
    const QFontMetrics cells(Report->font());
    const QStyle* style = Report->style();
    // What the item delegate and the header keep around their texts: the
    // margins either side, the file icon before a name, the sort arrow
    // beside a caption.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Report) + 1);
    const int icon = Report->iconSize().isValid()
                         ? Report->iconSize().width()
                         : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Report);
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int arrow = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (const TListColumnDef& column : ListColumns) {
        int width = Scaled(column.Width, scale);
        const QString caption =
            FileModel->headerData(int(column.Id), Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, TextPixels(header->font(), caption) + 4 * headerMargin + arrow);
        for (const QString& text : UsualCellTexts(column.Id))
            width =
                std::max(width, TextPixels(Report->font(), WithWidestDigits(text, cells)) + margin);
        // Added after the maximum is taken, so the name column gains the icon's room whichever of
        // the three decided its width.
        if (column.Id == TListColumn::Name) width += icon;
        Widths[std::size_t(column.Id)] = width;
        header->resizeSection(int(column.Id), width);
    }
}

// The vertical scroll bar is counted whether or not it shows. With a frame of 1, a scroll bar of
// 16 and visible columns of 200 and 80, the result is 2 + 16 + 280 = 298.
int TShellList::ReportWidthNeeded() const {
    int width = 2 * Report->frameWidth() +
                Report->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Report);
    for (const TListColumnDef& column : ListColumns)
        if (!Report->isColumnHidden(int(column.Id))) width += Widths[std::size_t(column.Id)];
    return width;
}

// A part that is no positive number leaves its column alone, and parts beyond the last column are
// ignored: "220,,80" sets columns 0 and 2 and keeps column 1.
void TShellList::SetColumnWidths(const QString& widths) {
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int column = 0; column < int(parts.size()) && column < ListColumnCount; ++column) {
        bool ok = false;
        const int width = parts[column].trimmed().toInt(&ok);
        if (!ok || width <= 0) continue;
        // Stored directly because resizing a hidden section raises no sectionResized, through
        // which Widths otherwise follows the header.
        Widths[std::size_t(column)] = width;
        Report->header()->resizeSection(column, width);
    }
}

void TShellList::ScheduleRefreshed() {
    // Starting a running timer restarts it, so several calls in a row still end in one Refreshed.
    RefreshTimer->start();
}

void TShellList::OpenItem(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QString path = ItemPath(index.row());
    if (!FileModel->EntryAt(index.row()).Folder) {
        // A file opens in the desktop's program for its type.
        if (Shell != nullptr) Shell->Open(path);
        return;
    }
    // The check may put a question to the user, so it is asked only when a move would follow. A
    // folder that has vanished skips it and fails in SetPath, which then raises nothing.
    if (IsFolder(path) && CleanAbsolutePath(path) != FolderPath && !MayLeave()) return;
    if (SetPath(path)) emit FolderOpened(FolderPath);
}

void TShellList::GoUp() {
    if (FolderPath.isEmpty() || FolderPath == QLatin1String("/")) return;
    const qsizetype slash = FolderPath.lastIndexOf(QLatin1Char('/'));
    // "/music/cd1" has its last slash at 6 and gives "/music"; "/music" has it at 0, where cutting
    // would leave an empty path, so the root is named outright.
    const QString parent = slash <= 0 ? QStringLiteral("/") : FolderPath.left(slash);
    if (!MayLeave()) return;
    if (SetPath(parent)) emit FolderOpened(parent);
}

void TShellList::SetOperations(TShellOperations* operations) {
    Shell = operations;
    for (TShellItemDelegate* delegate : Delegates)
        delegate->SetOperations(operations);
    // Dimming is worked out while painting and the model knows nothing of it, so a changed cut
    // needs a repaint, not a reread.
    connect(operations, &TShellOperations::CutChanged, this, [this] {
        Icons->viewport()->update();
        Report->viewport()->update();
    });
}

QStringList TShellList::SelectedPaths() const {
    QStringList paths;
    for (const QByteArray& path : SelectedItemPaths())
        paths << PathFromNative(path);
    return paths;
}

QList<QByteArray> TShellList::SelectedItemPaths() const {
    const std::vector<bool> selected = SelectedRows();
    QList<QByteArray> paths;
    for (int row = 0; row < static_cast<int>(selected.size()); ++row)
        if (selected[static_cast<std::size_t>(row)]) paths << FileModel->PathAt(row);
    return paths;
}

// With nothing selected it returns before any signal. Otherwise CommandInvoked is raised even for
// a verb not handled here or a delete that failed, so a listener can't take the signal as proof of
// success.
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
                // Cleared before the folder is read again, so that the selection does not rest on
                // rows whose files are gone.
                Selection()->clear();
                SmartRefresh();
            }
        } else if (verb == QLatin1String("properties")) {
            Shell->ShowProperties(paths);
            done = true;
        } else if (verb == QLatin1String("open")) {
            const QModelIndex current = Selection()->currentIndex();
            // Opens one item even when several are selected: the current one or, without one, the
            // first selected, found again by the part of its path after the last slash.
            OpenItem(current.isValid() ? current
                                       : ItemIndex(paths.first().mid(
                                             paths.first().lastIndexOf(QLatin1Char('/')) + 1)));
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
    return FileModel->MakeFolder(NativePath(name)) == 0;
}

// The exact bytes of the name come first; only if no row has them is the name compared with the
// text shown, where the first match wins. With no match row stays -1, which makes the index
// invalid, and EditItem returns false on that.
QModelIndex TShellList::ItemIndex(const QString& name) const {
    int row = FileModel->RowOfName(NativePath(name));
    for (int other = 0; row < 0 && other < FileModel->Count(); ++other)
        if (FileModel->EntryAt(other).Shown == name) row = other;
    return FileModel->index(row, 0);
}

bool TShellList::EditItem(const QString& name) {
    const QModelIndex index = ItemIndex(name);
    if (!index.isValid()) return false;
    QAbstractItemView* view = CurrentView();
    // Made current before editing, because IsEditing looks for the editor at the current item.
    Selection()->setCurrentIndex(index,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    view->setFocus();
    view->edit(index);
    return IsEditing();
}

bool TShellList::EditCurrentName() {
    // Whichever column has the focus, the name is what is edited.
    const QModelIndex current = Selection()->currentIndex();
    if (!current.isValid()) return false;
    CurrentView()->edit(current.siblingAtColumn(0));
    return IsEditing();
}

// Both delegates hold the same operations, so the first can answer for either view.
bool TShellList::IsShownCut(const QModelIndex& index) const {
    return Delegates[0]->IsDimmed(index);
}

// True keeps the key from the view, even when the command had nothing to do, as with Delete and no
// selection. Delete is taken only without modifiers, which lets Shift+Delete reach the test for
// Cut on desktops where it is a cut key.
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
    } else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        EditCurrentName();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter on the number pad carries the keypad modifier, which the test above masks out.
        // Without a current item OpenItem returns at once.
        OpenItem(Selection()->currentIndex());
    } else {
        return false;
    }
    return true;
}

void TShellList::ShowMenu(QAbstractItemView* view, const QPoint& pos) {
    // A right click on an unselected row selects that row alone; on a selected row it keeps the
    // whole selection, so the menu acts on all of it. On empty space the selection stays as it
    // was.
    const QModelIndex under = view->indexAt(pos);
    if (under.isValid() && !Selection()->isSelected(under))
        Selection()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    const bool canPaste = HoldsFiles(QApplication::clipboard()->mimeData());
    QMenu* menu = MakeShellMenu(
        this, SelectedCount() > 0, canPaste, [this](const QString& verb) { RunMenuVerb(verb); },
        true);
    // popup returns at once; the chosen verb arrives later through the callback. The position is
    // in the viewport's coordinates, hence the mapping from there.
    menu->popup(view->viewport()->mapToGlobal(pos));
}

// Takes the verbs that work without a selection or need the in-place editor; the rest go to
// InvokeCommand, which requires a selection.
void TShellList::RunMenuVerb(const QString& verb) {
    if (verb == QLatin1String("paste")) {
        PasteIntoFolder();
    } else if (verb == QLatin1String("rename")) {
        EditCurrentName();
    } else if (verb == QLatin1String("newfolder")) {
        const QString name = FreeName(FolderPath, tr("New Folder"), true);
        // EditItem looks the name up in the model, so it depends on CreateFolder having listed the
        // new folder before it returns.
        if (CreateFolder(name)) EditItem(name);
    } else {
        InvokeCommand(verb);
    }
}

// A drop on a folder's row goes into that folder; on a file or on empty space it goes into the
// folder shown.
QString TShellList::DropFolder(QAbstractItemView* view, const QPoint& pos) const {
    const QModelIndex under = view->indexAt(pos);
    if (under.isValid() && FileModel->EntryAt(under.row()).Folder) return ItemPath(under.row());
    return FolderPath;
}
