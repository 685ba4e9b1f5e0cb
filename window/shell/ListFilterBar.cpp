/*
 * Puts a text field and a box of quick filters side by side and reports what they hold. A change
 * of either control ends in the same Changed signal, which carries both current values, so a
 * receiver need not remember the other one. Enter reaches Done through a connection, Escape
 * through the event filter that the constructor installs on the field.
 */
#include "window/shell/ListFilterBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

TListFilterBar::TListFilterBar(QWidget* parent)
    : QWidget(parent), Field(new QLineEdit(this)), Box(new QComboBox(this)) {
    setObjectName(QStringLiteral("ListFilterBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    Field->setObjectName(QStringLiteral("FilterField"));
    Field->setAccessibleName(tr("Filter"));
    Field->setPlaceholderText(tr("Filter"));
    Field->setToolTip(tr("Show only the items whose names, or tags with the tag columns on, "
                         "hold this text (Ctrl+F)"));
    Field->setClearButtonEnabled(true);
    Field->installEventFilter(this);
    layout->addWidget(Field, 1);

    Box->setObjectName(QStringLiteral("QuickFilter"));
    Box->setAccessibleName(tr("Show"));
    Box->setToolTip(tr("Show only the files of one kind"));
    // Items go in by table order, so an index in the box is also an index into QuickFilters. The
    // signals are connected further down: the first item moves the box from -1 to 0, which would
    // otherwise raise Changed during construction.
    for (int i = 0; i < QuickFilterCount; ++i)
        Box->addItem(QCoreApplication::translate("TListFilter", QuickFilters[i].Caption),
                     QString::fromLatin1(QuickFilters[i].Name));
    Box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(Box);

    connect(Field, &QLineEdit::textChanged, this, [this] { emit Changed(Text(), Quick()); });
    connect(Box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { emit Changed(Text(), Quick()); });
    connect(Field, &QLineEdit::returnPressed, this, &TListFilterBar::Done);
}

QString TListFilterBar::Text() const {
    return Field->text();
}

int TListFilterBar::Quick() const {
    // A box with nothing selected gives -1, which becomes 0, the "all" filter.
    return std::max(0, Box->currentIndex());
}

void TListFilterBar::SetQuick(int quick) {
    // An index outside the table is ignored. A new one raises Changed through the box's own
    // signal.
    if (quick >= 0 && quick < QuickFilterCount) Box->setCurrentIndex(quick);
}

void TListFilterBar::Focus() {
    Field->setFocus(Qt::ShortcutFocusReason);
    Field->selectAll();
}

bool TListFilterBar::eventFilter(QObject* watched, QEvent* event) {
    // Escape empties the text first, and then hands the keyboard back.
    if (watched == Field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (Field->text().isEmpty())
            emit Done();
        else
            Field->clear();
        // Ends the key press here, so neither the field nor its parents act on the Escape too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
