#pragma once

#include <QStyledItemDelegate>

#include <functional>

class TShellOperations;

// Draws the items of a shell view, cut ones dimmed, and renames through the
// shell operations so that a refused name is explained and the old name
// kept. The views' models differ; the delegate asks them for an item's path
// (in the lossless form of PosixPath.h) and whether it is a folder.
class TShellItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using TPathOf = std::function<QString(const QModelIndex&)>;
    using TIsFolder = std::function<bool(const QModelIndex&)>;

    TShellItemDelegate(TPathOf pathOf, TIsFolder isFolder, QObject* parent);
    void SetOperations(TShellOperations* operations) { Operations = operations; }
    // Whether the item at index is drawn dimmed as cut.
    bool IsDimmed(const QModelIndex& index) const;
    // The width of every item, 0 for each its own. Small icons stand in
    // cells of one width, and the view takes all items' size from one of
    // them: a longer caption is cut short with "…" rather than drawn over
    // its neighbour, a shorter one has the whole cell.
    void SetItemWidth(int width) { ItemWidth = width; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The editor of a file's name starts with the name before its extension
    // selected, so that typing keeps the ".mp3".
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TPathOf PathOf;
    TIsFolder IsFolder;
    TShellOperations* Operations = nullptr;
    int ItemWidth = 0;
};

// How many leading characters of a file's name an editor selects: those
// before the last dot, unless the dot is the first character (".hidden")
// or there is none, when the whole name is.
int NameStemLength(const QString& name);
