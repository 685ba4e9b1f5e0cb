/*
 * Lays out a finished preview as a question with two answers, built once in the constructor. The
 * table and the remarks are filled from the preview, and no reference to it is kept. Copy accepts
 * the dialog and Cancel rejects it; the copying itself is left to whoever opened it.
 */
#include "window/batch/TagCopyDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TTagCopyDialog::TTagCopyDialog(const TTagCopyPreview& preview, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TagCopyDialog"));
    setWindowTitle(tr("Copy ID3v1 → ID3v2"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(preview.Question, this);
    question->setObjectName(QStringLiteral("TagCopyQuestion"));
    layout->addWidget(question);
    auto* summary = new QLabel(preview.Summary, this);
    summary->setWordWrap(true);
    layout->addWidget(summary);

    // One row per changed frame, not per file: a file with three changes takes three rows.
    auto* frames = new QTableWidget(static_cast<int>(preview.Frames.size()), 4, this);
    frames->setObjectName(QStringLiteral("TagCopyFrames"));
    frames->setAccessibleName(tr("Frames that change"));
    frames->setHorizontalHeaderLabels({tr("File"), tr("Frame"), tr("Old"), tr("New")});
    frames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frames->setSelectionBehavior(QAbstractItemView::SelectRows);
    frames->verticalHeader()->hide();
    frames->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < frames->rowCount(); ++row) {
        const TTagCopyPreview::TFrame& frame = preview.Frames[static_cast<std::size_t>(row)];
        // The cell has the bare name to save width; the tooltip's full path tells apart files of
        // the same name in different folders.
        auto* file = new QTableWidgetItem(QFileInfo(frame.File).fileName());
        file->setToolTip(frame.File);
        // The table takes ownership of each item. Sorting has to stay off during the fill, or a
        // row could move between two setItem calls.
        frames->setItem(row, 0, file);
        frames->setItem(
            row, 1, new QTableWidgetItem(QStringLiteral("%1 (%2)").arg(frame.Field, frame.Frame)));
        frames->setItem(row, 2, new QTableWidgetItem(frame.Old));
        frames->setItem(row, 3, new QTableWidgetItem(frame.New));
    }
    // Has to follow the fill, as the widths are measured from the cells' contents.
    frames->resizeColumnsToContents();
    layout->addWidget(frames, 1);

    // Refusals come first, then the notes, which already begin with their file's name.
    QStringList remarks;
    for (const TTagCopyPreview::TRefusal& refusal : preview.Refused)
        remarks << tr("%1: not copied: %2").arg(refusal.File, refusal.Reason);
    remarks << QStringList(preview.Notes.begin(), preview.Notes.end());
    // Without remarks the box is not made at all; with many it stays about six lines high and
    // scrolls, leaving the height to the table.
    if (!remarks.isEmpty()) {
        auto* text = new QPlainTextEdit(remarks.join(QLatin1Char('\n')), this);
        text->setObjectName(QStringLiteral("TagCopyRemarks"));
        text->setAccessibleName(tr("Files not copied and fields left out"));
        text->setReadOnly(true);
        text->setMaximumHeight(fontMetrics().height() * 6);
        layout->addWidget(text);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::AcceptRole);
    copy->setObjectName(QStringLiteral("TagCopyAccept"));
    // Files counts only files with something to write, so a preview of nothing but refusals or
    // notes can only be cancelled.
    copy->setEnabled(preview.Files > 0);
    copy->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 420);
}
