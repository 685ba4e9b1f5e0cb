// The command bars on their own: quick customisation of a bar's items, bars
// that hide themselves, the stored layout and the customise dialog.

#include "window/bars/BarManager.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarCustomizeDialog.h"
#include "window/settings/IniFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The category string places an item for ItemsOfCategory and the customise dialog, which both list
// a category in the order of this table. The last number is what ItemTag returns: 0 for bbOne, -1
// for bbFour. Reordering or retagging entries changes what the tests below expect.
const std::vector<TBarItemDef> ItemDefs = {
    {"bbTools", TItemKind::SubMenu, "&Tools", nullptr, "Menus", -1, -1},
    {"bbOne", TItemKind::Button, "&One", "First", "Main", -1, 0},
    {"bbTwo", TItemKind::Button, "Two", "Second", "Main", -1, 1},
    {"bbThree", TItemKind::Button, "Three", "Third", "Main", -1, 2},
    {"bbFour", TItemKind::Button, "Four", "Fourth", "Other", -1, -1},
    {"bcText", TItemKind::Combo, "Text", "Text", "Other", -1, -1},
};
// init hands this one definition to every item of kind Combo, so a second combo in ItemDefs would
// need its own. The third value is the text the combo starts with, which ComboCopiesShareTheirText
// checks first.
const TComboDef ComboDef = {"bcText", 80, "*.a", {"*.a", "*.b"}};
const TBarDef PlainBar = {"tbPlain", "Plain", false, {{"bbFour"}, {"bcText", true}}};
// The bar's flag asks for the quick customise button, which PlainBar goes without. An item's flag
// starts a group, so with everything shown this bar reads bbOne, separator, bbTwo, bbThree.
const TBarDef QuickBar = {"tbQuick", "Quick", true, {{"bbOne"}, {"bbTwo", true}, {"bbThree"}}};

// Reads the bar's actions in order, a separator as "|", and skips actions without a name. The
// quick customise button has a name of its own, so callers must expect it or take it out. A hidden
// item shows up here as missing from the list.
QStringList Contents(const QToolBar* bar) {
    QStringList names;
    for (const QAction* action : bar->actions())
        if (action->isSeparator())
            names << QStringLiteral("|");
        else if (!action->objectName().isEmpty())
            names << action->objectName();
    return names;
}

} // namespace

// Each test gets a fresh window and manager from init, built from the tables above, and drives the
// manager by item and bar names. The tests then compare the real Qt widgets with what the manager
// reports. Manager is a plain pointer that nothing here deletes, and it is valid only for the
// window init made with it.
class TBarManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> Window;
    TBarManager* Manager = nullptr;

private slots:
    // Items are registered before the menu and the bars that refer to them by name.
    // LayoutRoundTrip calls this a second time within one test, so it must work with a window
    // still in place: the assignment drops the old one.
    void init() {
        Window = std::make_unique<QMainWindow>();
        Manager = new TBarManager(Window.get(), nullptr, "Test");
        Manager->SetCategories({"Menus", "Main", "Other"});
        for (const TBarItemDef& def : ItemDefs)
            Manager->AddItem(def, def.Kind == TItemKind::Combo ? &ComboDef : nullptr);
        Manager->AddMainMenu("tbMenu", "Menu", {"bbTools"});
        Manager->FillMenu({"bbTools", {{"bbOne"}, {"bbTwo"}, {"bcText", true}}});
        Window->addToolBar(Manager->AddBar(PlainBar));
        Window->addToolBar(Manager->AddBar(QuickBar));
        // A child of a hidden window is itself not visible, so without showing the window each
        // isVisible check on a bar would fail whatever the manager did.
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    }

    void cleanup() { Window.reset(); }

    void QuickCustomizeHidesAnItemOnItsBarOnly() {
        QToolButton* quick = Manager->QuickCustomizeButton(QStringLiteral("tbQuick"));
        QVERIFY(quick);
        QVERIFY(!Manager->QuickCustomizeButton(QStringLiteral("tbPlain")));
        QMenu* menu = quick->menu();
        // Raised by hand, so that the menu prepares its entries without popping up. The entry
        // found next is a separate action from the item: its text is "One", while the item's is
        // "&One".
        emit menu->aboutToShow();
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("bbOne"));
        QVERIFY(entry);
        QVERIFY(entry->isChecked());
        QCOMPARE(entry->text(), QStringLiteral("One"));
        entry->setChecked(false);
        // No "|" is left: bbTwo starts a group, but with bbOne gone nothing stands before it to be
        // separated from.
        QCOMPARE(Contents(Manager->Bar(QStringLiteral("tbQuick"))),
                 (QStringList{QStringLiteral("bbTwo"), QStringLiteral("bbThree"),
                              QStringLiteral("tbQuickQuickCustomize")}));
        // The menu keeps it, and it still acts.
        QVERIFY(Manager->Menu(QStringLiteral("bbTools"))
                    ->actions()
                    .contains(Manager->Item(QStringLiteral("bbOne"))));
        QVERIFY(Manager->Item(QStringLiteral("bbOne"))->isVisible());
    }

    void SeparatorsFollowTheShownItems_data() {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all shown") << QStringList() << QString("bbOne | bbTwo bbThree").split(' ');
        // bbTwo carries the group flag. With it hidden the separator must pass on to bbThree, the
        // next item shown in that group.
        QTest::newRow("group start hidden")
            << QStringList{QStringLiteral("bbTwo")} << QString("bbOne | bbThree").split(' ');
        QTest::newRow("first hidden")
            << QStringList{QStringLiteral("bbOne")} << QString("bbTwo bbThree").split(' ');
        // Here the separator would have nothing after it, so it goes too.
        QTest::newRow("group hidden")
            << QString("bbTwo bbThree").split(' ') << QStringList{QStringLiteral("bbOne")};
    }

    void SeparatorsFollowTheShownItems() {
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        for (const QString& item : hidden)
            Manager->SetItemShown(QStringLiteral("tbQuick"), item, false);
        QStringList contents = Contents(Manager->Bar(QStringLiteral("tbQuick")));
        contents.removeAll(QStringLiteral("tbQuickQuickCustomize"));
        QCOMPARE(contents, shown);
    }

    void ABarWithEveryItemHiddenHidesItself() {
        QToolBar* bar = Manager->Bar(QStringLiteral("tbQuick"));
        for (const char* item : {"bbOne", "bbTwo", "bbThree"})
            Manager->SetItemShown(QStringLiteral("tbQuick"), QString::fromLatin1(item), false);
        QVERIFY(!bar->isVisible());
        // Showing it again brings its items back.
        Manager->SetBarShown(QStringLiteral("tbQuick"), true);
        QVERIFY(bar->isVisible());
        QVERIFY(Manager->ItemShown(QStringLiteral("tbQuick"), QStringLiteral("bbTwo")));
    }

    void LayoutRoundTrip() {
        Manager->SetItemShown(QStringLiteral("tbQuick"), QStringLiteral("bbThree"), false);
        Manager->Bar(QStringLiteral("tbPlain"))->hide();
        // Adding a bar the window already holds moves it, here to the left edge. Together with the
        // hidden item and the hidden bar, this gives the round trip three kinds of change to keep.
        Window->addToolBar(Qt::LeftToolBarArea, Manager->Bar(QStringLiteral("tbQuick")));
        TIniFile ini;
        Manager->SaveLayout(ini, QStringLiteral("Bars"));
        QCOMPARE(ini.ReadString(QStringLiteral("Bars"), QStringLiteral("tbQuick.Hidden")),
                 QStringLiteral("bbThree"));

        init(); // a fresh window with the design layout
        Manager->LoadLayout(ini, QStringLiteral("Bars"));
        QVERIFY(!Manager->ItemShown(QStringLiteral("tbQuick"), QStringLiteral("bbThree")));
        QVERIFY(Manager->ItemShown(QStringLiteral("tbQuick"), QStringLiteral("bbOne")));
        QVERIFY(!Manager->Bar(QStringLiteral("tbPlain"))->isVisible());
        QCOMPARE(Window->toolBarArea(Manager->Bar(QStringLiteral("tbQuick"))), Qt::LeftToolBarArea);
    }

    void ALayoutOfAnotherVersionIsIgnored() {
        TIniFile ini;
        // The text asks for bbOne to be hidden, so the check below can pass only if the whole
        // layout is turned down for its version and not applied in part.
        QVERIFY(ini.FromText(QStringLiteral("[Bars]\nVersion=0\ntbQuick.Hidden=bbOne\n")));
        Manager->LoadLayout(ini, QStringLiteral("Bars"));
        QVERIFY(Manager->ItemShown(QStringLiteral("tbQuick"), QStringLiteral("bbOne")));
    }

    void ComboCopiesShareTheirText() {
        TBarCombo* combo = Manager->Combo(QStringLiteral("bcText"));
        QSignalSpy changed(combo, &TBarCombo::Changed);
        auto* onBar = Manager->Bar(QStringLiteral("tbPlain"))
                          ->findChild<QComboBox*>(QStringLiteral("bcText"));
        QMenu* menu = Manager->Menu(QStringLiteral("bbTools"));
        menu->popup(QPoint(0, 0));
        // The menu's copy of the combo is waited for after the popup, since it need not exist
        // before the menu is shown.
        QTRY_VERIFY(menu->findChild<QComboBox*>(QStringLiteral("bcText")));
        auto* inMenu = menu->findChild<QComboBox*>(QStringLiteral("bcText"));
        QCOMPARE(inMenu->currentText(), QStringLiteral("*.a"));
        // One key typed means one Changed signal, although two widgets then show the new text:
        // updating the other copy must not raise the signal again.
        QTest::keyClicks(onBar->lineEdit(), QStringLiteral("x"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(combo->Text(), onBar->currentText());
        QCOMPARE(inMenu->currentText(), combo->Text());
        emit inMenu->textActivated(QStringLiteral("*.b"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(onBar->currentText(), QStringLiteral("*.b"));
        // Setting the text from the program raises nothing.
        combo->SetText(QStringLiteral("*.c"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(onBar->currentText(), QStringLiteral("*.c"));
        menu->hide();
    }

    void CustomizeDialogListsBarsCategoriesAndCommands() {
        TBarCustomizeDialog dialog(Manager, Window.get());
        QListWidget* bars = dialog.BarList();
        // Three bars were added, but the one made by AddMainMenu is not offered for hiding, which
        // leaves Plain and Quick in the order they were added.
        QCOMPARE(bars->count(), 2);
        QCOMPARE(bars->item(0)->text(), QStringLiteral("Plain"));
        QCOMPARE(bars->item(1)->checkState(), Qt::Checked);
        // Ticking acts on the bar at once, with no OK to press.
        bars->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!Manager->Bar(QStringLiteral("tbQuick"))->isVisible());
        bars->item(1)->setCheckState(Qt::Checked);
        QVERIFY(Manager->Bar(QStringLiteral("tbQuick"))->isVisible());

        QListWidget* categories = dialog.CategoryList();
        QCOMPARE(categories->count(), 3);
        // Rows follow the order given to SetCategories, so row 1 is "Main". Its commands are
        // listed without the ampersand of "&One".
        categories->setCurrentRow(1);
        QStringList commands;
        for (int i = 0; i < dialog.CommandList()->count(); ++i)
            commands << dialog.CommandList()->item(i)->text();
        QCOMPARE(commands, QString("One Two Three").split(' '));
    }

    void ItemFacts() {
        QAction* one = Manager->Item(QStringLiteral("bbOne"));
        QCOMPARE(one->text(), QStringLiteral("&One"));
        QCOMPARE(one->iconText(), QStringLiteral("One"));
        QCOMPARE(one->toolTip(), QStringLiteral("First"));
        QCOMPARE(TBarManager::ItemTag(one), 0);
        QCOMPARE(TBarManager::ItemTag(Manager->Item(QStringLiteral("bbFour"))), -1);
        QCOMPARE(Manager->ItemsOfCategory(QStringLiteral("Other")),
                 (QStringList{QStringLiteral("bbFour"), QStringLiteral("bcText")}));
    }
};

QTEST_MAIN(TBarManagerTest)
#include "BarManagerTest.moc"
