#pragma once

#include <QStyledItemDelegate>

class QFileSystemModel;
class TShellOperations;

// Draws the items of a shell view, cut ones dimmed, and renames through the
// shell operations so that a refused name is explained and the old name
// kept.
class TShellItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TShellItemDelegate(QFileSystemModel* model, QObject* parent);
    void SetOperations(TShellOperations* operations) { Operations = operations; }
    // Whether the item at index is drawn dimmed as cut.
    bool IsDimmed(const QModelIndex& index) const;

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QFileSystemModel* Model;
    TShellOperations* Operations = nullptr;
};
