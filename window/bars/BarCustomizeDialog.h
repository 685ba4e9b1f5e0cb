#pragma once

#include <QDialog>

class QListWidget;
class TBarManager;

// The customise dialog of the command bars: the toolbars with a check box
// each to show or hide them, and the item categories with their commands.
class TBarCustomizeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TBarCustomizeDialog(TBarManager* manager, QWidget* parent = nullptr);

    QListWidget* BarList() const { return Bars; }
    QListWidget* CategoryList() const { return Categories; }
    QListWidget* CommandList() const { return Commands; }

private:
    TBarManager* Manager;
    QListWidget* Bars;
    QListWidget* Categories;
    QListWidget* Commands;

    void ShowCategory(int row);
};
