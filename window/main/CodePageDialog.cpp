/*
 * Shows the candidates as table columns and gives each one a button. A click stores the column's
 * index in Choice and accepts the dialog, so the caller reads Chosen() once it has closed; Cancel
 * rejects and leaves Choice at -1.
 */
#include "window/main/CodePageDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TCodePageDialog::TCodePageDialog(const QString& text,
                                 const std::vector<TCodePageCandidate>& candidates, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CodePageDialog"));
    setWindowTitle(tr("Tag Code Page"));
    resize(820, 420);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(text, this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    int rows = 0;
    // Candidates may hold different numbers of texts: the longest sets the row count, and shorter
    // columns leave their lower cells empty.
    for (const TCodePageCandidate& candidate : candidates)
        rows = std::max(rows, static_cast<int>(candidate.Texts.size()));
    auto* table = new QTableWidget(rows, static_cast<int>(candidates.size()), this);
    table->setObjectName(QStringLiteral("CodePageTexts"));
    table->setAccessibleName(tr("The texts as each code page reads them"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    for (int column = 0; column < static_cast<int>(candidates.size()); ++column) {
        const TCodePageCandidate& candidate = candidates[static_cast<std::size_t>(column)];
        table->setHorizontalHeaderItem(
            column,
            new QTableWidgetItem(tr("%1 (%2%)").arg(candidate.Caption).arg(candidate.Score)));
        for (int row = 0; row < candidate.Texts.size(); ++row)
            table->setItem(row, column, new QTableWidgetItem(candidate.Texts[row]));
        QPushButton* use =
            buttons->addButton(tr("Use %1").arg(candidate.Name), QDialogButtonBox::AcceptRole);
        use->setObjectName(QStringLiteral("UseCodePage%1").arg(column));
        // The column is captured by value, as the loop has ended by the time of a click. Choice is
        // set before accept() closes the dialog.
        connect(use, &QPushButton::clicked, this, [this, column] {
            Choice = column;
            accept();
        });
        // Enter takes the first candidate, so the order of the vector matters.
        if (column == 0) use->setDefault(true);
    }
    layout->addWidget(table, 1);
    // The box's accepted signal is left unconnected, since it does not tell which button was
    // pressed.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
