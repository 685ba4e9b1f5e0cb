#pragma once

#include <QWidget>

#include <vector>

class QAbstractItemView;
class QFileSystemModel;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTimer;
class QTreeView;

// The file list: one folder of the file system in four view styles (0 large
// icons, 1 small icons, 2 list, 3 report with Name, Size, Type and Date
// Modified columns), one selection shared by all of them, several items
// selectable, hidden files shown, a mask filter for files (folders always
// listed), captions renamed in place. The folder loads in the background;
// Refreshed is raised once its listing has arrived and again whenever what
// is shown changes, so that counts taken then are right.
class TShellList : public QWidget {
    Q_OBJECT

public:
    enum TViewStyle { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

    explicit TShellList(QWidget* parent = nullptr);

    QFileSystemModel* Model() const { return FileModel; }
    QListView* IconView() const { return Icons; }
    QTreeView* ReportView() const { return Report; }
    // The view of the current style.
    QAbstractItemView* CurrentView() const;
    QItemSelectionModel* Selection() const;

    // The folder shown, ending in "/". Empty before a folder is set.
    QString Path() const;
    // Shows folder; false (nothing changes) when it is no folder.
    bool SetPath(const QString& folder);
    // True once the listing of the folder shown has arrived.
    bool IsLoaded() const { return Loaded; }

    QString Filter() const { return FilterText; }
    void SetFilter(const QString& filter);

    int ViewStyle() const { return Style; }
    // Styles outside 0 to 3 are ignored.
    void SetViewStyle(int style);

    int ItemCount() const;
    int SelectedCount() const;
    // The file-system name of the item with the keyboard focus (which need
    // not be selected); empty when there is none.
    QString FocusedItemName() const;
    bool IsEditing() const;

    void SelectAll();
    void InvertSelection();
    // Shows the folder's listing anew and raises Refreshed.
    void Refresh();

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
    QFileSystemModel* FileModel;
    QListView* Icons;
    QTreeView* Report;
    QStackedLayout* Stack;
    QTimer* RefreshTimer;
    QString FolderPath;
    QString FilterText;
    int Style = vsReport;
    bool Loaded = false;

    void ScheduleRefreshed();
    void OpenItem(const QModelIndex& index);
    void GoUp();
    std::vector<bool> SelectedRows() const;
};
