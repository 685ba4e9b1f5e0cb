#pragma once

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;
class QKeyEvent;
class QListView;
class QStackedLayout;
class QTimer;
class QTreeView;
class TFolderModel;
class TShellItemDelegate;
class TShellOperations;
struct TFileTagReading;

// The file list: one folder of the file system in four view styles (0 large
// icons, 1 small icons, 2 list, 3 report with Name, Size, Type and Date
// Modified columns and, on demand, the tag columns), one selection shared by
// all of them, several items selectable, hidden files shown, a mask filter
// for files (folders always listed), captions renamed in place (F2 or the
// menu). Every entry is listed whatever bytes its name holds; paths are
// given as those bytes, or as QStrings in the lossless form of PosixPath.h.
// The folder loads in the background; Refreshed is raised once its listing
// has arrived and again whenever what is shown changes, so that counts taken
// then are right. A click selects; Enter and a double click open.
class TShellList : public QWidget {
    Q_OBJECT

public:
    enum TViewStyle { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

    explicit TShellList(QWidget* parent = nullptr);

    TFolderModel* Model() const { return FileModel; }
    QListView* IconView() const { return Icons; }
    QTreeView* ReportView() const { return Report; }
    // The view of the current style.
    QAbstractItemView* CurrentView() const;
    QItemSelectionModel* Selection() const;

    // The folder shown, ending in "/". Empty before a folder is set.
    QString Path() const;
    QByteArray PathBytes() const;
    // Shows folder; false (nothing changes) when it is no folder.
    bool SetPath(const QString& folder);
    // Asked before the user's opening of a folder (Enter, a double click,
    // Backspace for the one above) leaves the folder shown; false keeps the
    // list where it is. None: the list always goes.
    void SetLeaveCheck(std::function<bool()> check) { LeaveCheck = std::move(check); }
    // True once the listing of the folder shown has arrived.
    bool IsLoaded() const;

    QString Filter() const { return FilterText; }
    void SetFilter(const QString& filter);

    int ViewStyle() const { return Style; }
    // Styles outside 0 to 3 are ignored.
    void SetViewStyle(int style);

    int ItemCount() const;
    // The entries of the folder under the mask, those the row filter hides
    // included.
    int TotalCount() const;
    int SelectedCount() const;

    // Shows only the entries whose names (and, with the tag columns on,
    // tag columns' texts) hold text, and that pass the quick filter (an
    // index into QuickFilters); an empty text and 0 show every entry. The
    // tags are read while a filter needs them.
    void SetRowFilter(const QString& text, int quick);
    bool Filtered() const;
    // The file at path (bytes) stays shown whatever the filter says of it
    // until the filter or the folder changes (a file just saved).
    void KeepInView(const QByteArray& path);
    // The file-system name of the item with the keyboard focus (which need
    // not be selected); empty when there is none.
    QString FocusedItemName() const;
    // The path of that item as the file system spells it; empty when there
    // is none.
    QByteArray FocusedItemPath() const;
    // Whether that item is a folder (or a link to one).
    bool FocusedItemIsFolder() const;
    bool IsEditing() const;

    void SelectAll();
    void InvertSelection();
    // Reads the folder from the disk again and raises Refreshed; items still
    // there keep their place and selection.
    void Refresh();
    // The file at path (bytes) was written by the window: its size, date and
    // tags are read again.
    void ItemChanged(const QByteArray& path);

    // The tag columns of the report view (off at first); while on, the tags
    // of every file listed are read in the background.
    bool TagColumns() const { return ShowTags; }
    void SetTagColumns(bool on);
    void SetTagReading(const TFileTagReading& how);
    // The widths of the report view's columns, "200,80,..." in the column
    // table's order, hidden ones included; unreadable parts are ignored.
    QString ColumnWidths() const;
    void SetColumnWidths(const QString& widths);
    // The report's sort column (ListColumns' order) and direction. A column
    // outside the table, or a tag column while the tag columns are off, is
    // ignored.
    int SortColumn() const;
    Qt::SortOrder SortOrder() const;
    void SetSort(int column, Qt::SortOrder order);
    // Sizes the report's columns for the list's font, as a first start
    // shows them: each at least its design width times scale (DesignScale),
    // and wide enough for its caption and its usual texts (UsualCellTexts)
    // whole. Widths the user set come back over these (SetColumnWidths).
    void FitColumnsToFont(double scale);
    // The width the list needs to show its report's columns whole side by
    // side, with its frame and a vertical scroll bar.
    int ReportWidthNeeded() const;

    // The shell verbs; without operations the verbs do nothing.
    void SetOperations(TShellOperations* operations);
    TShellOperations* Operations() const { return Shell; }
    // Absolute paths of the selected items, in list order.
    QStringList SelectedPaths() const;
    QList<QByteArray> SelectedItemPaths() const;
    // Runs verb ("cut", "copy", "delete", "properties", "open") on every
    // selected item at once and raises CommandInvoked with it, whether or
    // not the verb succeeded; with nothing selected nothing happens and
    // false is returned. After a delete the list is re-read.
    bool InvokeCommand(const QString& verb);
    // Pastes the clipboard's files into the folder shown, then re-reads
    // the list. Raises no CommandInvoked.
    void PasteIntoFolder();
    // Re-reads the folder keeping the selection and sort order; raises
    // Refreshed.
    void SmartRefresh();
    // Makes the folder name in the folder shown; false when it exists or
    // cannot be made. The new folder is listed at once.
    bool CreateFolder(const QString& name);
    // Starts editing the caption of the item called name; false when there
    // is no such item.
    bool EditItem(const QString& name);
    // Starts editing the name of the item with the keyboard focus; false
    // when there is none.
    bool EditCurrentName();
    // Whether the item at index is drawn dimmed as cut.
    bool IsShownCut(const QModelIndex& index) const;
    // The index of the item called name in the folder shown: its name as
    // the file system spells it (lossless form), else as it is shown.
    QModelIndex ItemIndex(const QString& name) const;

signals:
    // A mouse click on the list, on an item or on empty space.
    void Clicked(TShellList* sender);
    // A key was released in the list (repeats of a held key excluded).
    void KeyUp(TShellList* sender, int key, Qt::KeyboardModifiers modifiers);
    void Refreshed(TShellList* sender);
    void SelectedAll(TShellList* sender);
    void InvertedSelection(TShellList* sender);
    // A shell command ran on the selection.
    void CommandInvoked(TShellList* sender, const QString& verb);
    // The user opened a folder of the list.
    void FolderOpened(const QString& folder);

private:
    template <class> friend class TShellPane;
    TFolderModel* FileModel;
    QListView* Icons;
    QTreeView* Report;
    QStackedLayout* Stack;
    QTimer* RefreshTimer;
    QString FolderPath; // absolute and cleaned (lossless form), as SetPath stores it
    QString FilterText;
    int Style = vsReport;
    bool ShowTags = false;
    QString RowText;     // the row filter's text
    int QuickFilter = 0; // and its quick filter
    // The model's filter from the texts and the columns shown, and its
    // tags read while either wants them.
    void ApplyRowFilter();
    std::vector<int> Widths; // of every column, hidden ones too

    TShellOperations* Shell = nullptr;
    TShellItemDelegate* Delegates[2];
    std::function<bool()> LeaveCheck;

    bool MayLeave() const { return !LeaveCheck || LeaveCheck(); }

    void ScheduleRefreshed();
    // Opens a folder in the list, a file in the desktop's program.
    void OpenItem(const QModelIndex& index);
    QString ItemPath(int row) const;
    void GoUp();
    // Keys the list handles itself; true when key was one of them.
    bool HandleKey(QKeyEvent* event);
    void ShowMenu(QAbstractItemView* view, const QPoint& pos);
    void RunMenuVerb(const QString& verb);
    // The folder a drop at pos in view goes to.
    QString DropFolder(QAbstractItemView* view, const QPoint& pos) const;
    std::vector<bool> SelectedRows() const;
};
