#pragma once

#include <QStyledItemDelegate>

// Item views whose models colour some cells (a mark behind a changed value,
// a warning in red, a note in grey) draw them through these, so that the
// colours stay readable whatever palette the view has: a mark turns into
// its dark variant on a dark base (MarkOn), and the text, the model's colour
// or the palette's own, reaches 4.5:1 against what it is drawn on
// (ReadableOn). The models keep saying what they mean in the colours of the
// design; only the drawing adapts.

// Adjusts an item's option after QStyledItemDelegate::initStyleOption.
void MakeItemColoursReadable(QStyleOptionViewItem& option);

// A plain delegate that does the above for every item.
class TReadableItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
