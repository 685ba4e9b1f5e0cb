#include "window/common/ReadableItems.h"

#include "window/common/Contrast.h"

void MakeItemColoursReadable(QStyleOptionViewItem& option) {
    const bool alternate = option.features & QStyleOptionViewItem::Alternate;
    const QColor base = option.palette.color(alternate ? QPalette::AlternateBase : QPalette::Base);
    QColor background = base;
    if (option.backgroundBrush.style() != Qt::NoBrush) {
        background = MarkOn(option.backgroundBrush.color(), base);
        option.backgroundBrush = QBrush(background);
    }
    // A selected item is drawn in the palette's highlight colours, which go
    // together; every other text goes on the cell's background. Disabled
    // text is meant to recede, and stays as the palette has it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        option.palette.setColor(
            group, QPalette::Text,
            ReadableOn(option.palette.color(group, QPalette::Text), background));
}

void TReadableItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    MakeItemColoursReadable(*option);
}
