#pragma once

#include "window/common/DialogService.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

// Edit › Undo History on the desktop: the operations the journal keeps,
// newest first (what, how many files, which folder, when, how far undone),
// and "Undo Down to Here" for the one chosen and every newer one.
class TUndoHistoryDialog : public QDialog {
    Q_OBJECT

public:
    TUndoHistoryDialog(const std::vector<TUndoHistoryRow>& rows, QWidget* parent = nullptr);

    // How many of the newest operations to undo; 0 for none.
    int Depth() const { return Chosen; }

private:
    QTreeWidget* List = nullptr;
    QPushButton* UndoButton = nullptr;
    int Chosen = 0;
};
