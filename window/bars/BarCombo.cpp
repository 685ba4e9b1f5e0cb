/*
 * Keeps one text for an editable combo box that may exist in several places at once. CurrentText
 * is the master copy: a program change or a user's edit is stored there first, then Sync carries
 * it to the widgets made so far. Only the user's path goes on to raise Changed.
 */
#include "window/bars/BarCombo.h"

#include <algorithm>

#include "window/common/NamedComboBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

TBarCombo::TBarCombo(const QString& caption, int width, const QStringList& entries, QObject* parent)
    : QWidgetAction(parent), EntryList(entries), ComboWidth(width) {
    setText(caption);
}

void TBarCombo::SetText(const QString& text) {
    CurrentText = text;
    Sync(nullptr);
}

void TBarCombo::Sync(QComboBox* except) {
    for (QWidget* widget : createdWidgets()) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        // On a toolbar the created widget is the combo itself; in a menu it is a row that holds
        // the combo.
        if (!combo) combo = widget->findChild<QComboBox*>();
        // A combo that already shows the text is left alone, which also keeps its cursor where it
        // is.
        if (!combo || combo == except || combo->currentText() == CurrentText) continue;
        const QSignalBlocker quiet(combo);
        combo->setEditText(CurrentText);
    }
}

QWidget* TBarCombo::createWidget(QWidget* parent) {
    auto* combo = new TNamedComboBox;
    combo->setObjectName(objectName());
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(EntryList);
    // The drop-down offers the entries; none is picked until the user does.
    combo->setCurrentIndex(-1);
    // Must follow setCurrentIndex(-1), which clears the edit text. Sync cannot reach this combo
    // yet, as it joins createdWidgets only after this method returns.
    combo->setEditText(CurrentText);
    // The design's width, or what its entries need in a larger font.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setFixedWidth(std::max(ComboWidth, combo->sizeHint().width()));
    QString name = text();
    name.remove(QLatin1Char('&'));
    combo->setAccessibleName(name);
    combo->setToolTip(toolTip());
    auto userChange = [this, combo](const QString& text) {
        // Typing and picking both end here; a pick that repeats the current text raises nothing.
        if (text == CurrentText) return;
        // Stored before Sync, which copies it, and before Changed, so that a handler calling
        // Text() gets the new value.
        CurrentText = text;
        Sync(combo);
        emit Changed(this, text);
    };
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, userChange);
    connect(combo, &QComboBox::textActivated, this, userChange);

    if (!qobject_cast<QMenu*>(parent)) {
        combo->setParent(parent);
        return combo;
    }
    // In a menu the combo stands beside its caption, as menu entries do.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(text(), row);
    label->setBuddy(combo);
    layout->addWidget(label);
    layout->addWidget(combo);
    combo->setParent(row);
    return row;
}
