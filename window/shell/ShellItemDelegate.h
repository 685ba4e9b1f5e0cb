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
    // The widest an item may be, 0 for no limit: a longer caption is cut
    // short with "…" rather than drawn over its neighbour.
    void SetMaxWidth(int width) { MaxWidth = width; }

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
    int MaxWidth = 0;
};

// How many leading characters of a file's name an editor selects: those
// before the last dot, unless the dot is the first character (".hidden")
// or there is none, when the whole name is.
int NameStemLength(const QString& name);
