/*
 * Lays the undo history out as a flat table and turns the row picked into a number of operations
 * to undo. The constructor does nearly all the work: it fills the list, then wires the buttons to
 * it. The choice is read through Depth() once the dialog has closed; the dialog itself undoes
 * nothing.
 */
#include "window/main/UndoHistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TUndoHistoryDialog::TUndoHistoryDialog(const std::vector<TUndoHistoryRow>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UndoHistoryDialog"));
    setWindowTitle(tr("Undo History"));
    resize(760, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The newest first. Undoing one undoes every newer one "
                                    "first, each file put back as it was."),
                                 this));
    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("UndoHistoryList"));
    List->setAccessibleName(tr("Undo history"));
    List->setRootIsDecorated(false);
    List->setHeaderLabels({tr("What"), tr("Files"), tr("Folder"), tr("When"), tr("State")});
    for (const TUndoHistoryRow& row : rows)
        List->addTopLevelItem(
            new QTreeWidgetItem(QStringList{row.What, row.Files, row.Folder, row.When, row.State}));
    // Comes after the rows are in, since the widths are taken from the contents.
    for (int column = 0; column < List->columnCount(); ++column)
        List->resizeColumnToContents(column);
    layout->addWidget(List, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    UndoButton = buttons->addButton(tr("&Undo Down to Here"), QDialogButtonBox::AcceptRole);
    UndoButton->setObjectName(QStringLiteral("UndoDownToHere"));
    UndoButton->setEnabled(false);
    // Enter closes: undoing is chosen on purpose, by its button or Alt+U.
    UndoButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(List, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { UndoButton->setEnabled(item != nullptr); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (QTreeWidgetItem* item = List->currentItem()) {
            // The list keeps the order of the rows given, newest first, so the index plus one is
            // the count: the third row has index 2 and gives 3. Sorting the list by a column would
            // break this.
            Chosen = List->indexOfTopLevelItem(item) + 1;
            accept();
        }
    });
    // Close ends here and leaves Chosen at 0, so Depth() asks for nothing to be undone.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (rows.empty()) List->setEnabled(false);
}
