/*
 * Shows the toolbars with tick boxes on one page and the commands by category on the other, both
 * taken from the bar manager. Ticking a toolbar goes straight to the manager, so there is nothing
 * left to apply or cancel when the dialog closes. Choosing a category refills the command list.
 */
#include "window/bars/BarCustomizeDialog.h"

#include "window/bars/BarManager.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// The lists are created without a parent; the tab widget and the page's layouts take ownership of
// them as they are added.
TBarCustomizeDialog::TBarCustomizeDialog(TBarManager* manager, QWidget* parent)
    : QDialog(parent), Manager(manager), Bars(new QListWidget), Categories(new QListWidget),
      Commands(new QListWidget) {
    setObjectName(QStringLiteral("BarCustomizeDialog"));
    setWindowTitle(tr("Customize"));

    auto* tabs = new QTabWidget(this);

    // Toolbars: tick to show.
    Bars->setObjectName(QStringLiteral("CustomizeBars"));
    Bars->setAccessibleName(tr("Toolbars"));
    for (const QString& name : Manager->BarNames()) {
        QToolBar* bar = Manager->Bar(name);
        if (!bar) continue; // the main menu is always there
        auto* entry = new QListWidgetItem(bar->windowTitle(), Bars);
        // The visible text is the bar's title, so the name the manager knows it by travels in
        // UserRole for the handler below.
        entry->setData(Qt::UserRole, name);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // isVisibleTo asks whether the bar would show along with its parent, so the tick is right
        // even while the window itself is hidden.
        entry->setCheckState(bar->isVisibleTo(bar->parentWidget()) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected only after the list is filled: setData and setCheckState raise itemChanged too,
    // and would call SetBarShown for each bar while the list is being built.
    connect(Bars, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        Manager->SetBarShown(entry->data(Qt::UserRole).toString(),
                             entry->checkState() == Qt::Checked);
    });
    tabs->addTab(Bars, tr("Toolbars"));

    // Commands by category.
    auto* commandsPage = new QWidget;
    auto* columns = new QHBoxLayout(commandsPage);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto* categoriesLabel = new QLabel(tr("Categories:"));
    auto* commandsLabel = new QLabel(tr("Commands:"));
    categoriesLabel->setBuddy(Categories);
    commandsLabel->setBuddy(Commands);
    Categories->setObjectName(QStringLiteral("CustomizeCategories"));
    Categories->setAccessibleName(tr("Categories"));
    Commands->setObjectName(QStringLiteral("CustomizeCommands"));
    Commands->setAccessibleName(tr("Commands"));
    Categories->addItems(Manager->Categories());
    left->addWidget(categoriesLabel);
    left->addWidget(Categories);
    right->addWidget(commandsLabel);
    right->addWidget(Commands);
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);
    connect(Categories, &QListWidget::currentRowChanged, this, &TBarCustomizeDialog::ShowCategory);
    tabs->addTab(commandsPage, tr("Commands"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so pressing it raises rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Needs the connection to ShowCategory made above, since this change of row is what fills the
    // command list for the first time.
    Categories->setCurrentRow(0);
    resize(420, 320);
}

void TBarCustomizeDialog::ShowCategory(int row) {
    // Cleared before the check, so that row -1, meaning no current category, leaves the list
    // empty.
    Commands->clear();
    if (row < 0) return;
    // The entry's text serves as the lookup key, so it must stay exactly as Categories() gave it.
    for (const QString& name : Manager->ItemsOfCategory(Categories->item(row)->text())) {
        const QAction* item = Manager->Item(name);
        // Unless set separately, iconText is the action's text without its mnemonic mark and
        // trailing dots, which suits a plain list.
        auto* entry = new QListWidgetItem(item->icon(), item->iconText(), Commands);
        entry->setData(Qt::UserRole, name);
        entry->setToolTip(item->toolTip());
    }
}
