// Every menu of the window is worked from the keyboard: an entry's access
// key (the letter after "&") opens or runs it, and two entries of one menu
// with one key would leave the user stepping between them. Every menu and
// sub-menu of the main window, the file list's and the folder tree's
// context menus, the toolbar's quick menu and any menu of the dialogs are
// walked; a key two entries share fails, and so does a command of the main
// menus that has no key at all.

#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/export/ExportDialog.h"
#include "window/main/CodePageDialog.h"
#include "window/main/MainWindow.h"
#include "window/main/UndoHistoryDialog.h"
#include "window/shell/ShellContextMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {

// What is wrong with the access keys of the menu called `where` and of the
// menus under it: keys claimed twice, and (when `everyEntry`) entries that
// run a command without a key.
QStringList KeyFaults(const QString& where, const QList<QAction*>& entries, bool everyEntry) {
    QStringList faults;
    std::map<int, QStringList> claims;
    for (QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible()) continue;
        const QString caption = entry->text();
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (key.isEmpty()) {
            if (everyEntry && entry->isEnabled())
                faults << QStringLiteral("%1: \"%2\" has no access key").arg(where, caption);
        } else {
            claims[key[0].toCombined() & ~Qt::KeyboardModifierMask] << caption;
        }
        if (QMenu* sub = entry->menu())
            faults << KeyFaults(where + QStringLiteral(" › ") + QString(caption).remove('&'),
                                sub->actions(), everyEntry);
    }
    for (const auto& [key, captions] : claims)
        if (captions.size() > 1)
            faults << QStringLiteral("%1: \"%2\" share the key %3")
                          .arg(where, captions.join(QStringLiteral("\", \"")),
                               QKeySequence(key).toString());
    return faults;
}

} // namespace

class TAccessKeysTest : public QObject {
    Q_OBJECT

private slots:
    void TheMainMenusGiveEachEntryAKeyOfItsOwn() {
        TWindowFixture fixture;
        const std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        const QStringList faults =
            KeyFaults(QStringLiteral("menu bar"), window->menuBar()->actions(), true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void ContextAndQuickMenusHaveNoKeyTwice_data() {
        QTest::addColumn<int>("menu");
        QTest::newRow("file list") << 0;
        QTest::newRow("folder tree") << 1;
        QTest::newRow("quick customize") << 2;
    }
    void ContextAndQuickMenusHaveNoKeyTwice() {
        QFETCH(int, menu);
        TWindowFixture fixture;
        const std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        QMenu* shown = nullptr;
        std::unique_ptr<QMenu> made;
        if (menu < 2) {
            made.reset(MakeShellMenu(
                window.get(), true, true, [](const QString&) {}, menu == 0));
            shown = made.get();
        } else {
            QToolButton* button =
                window->BarManager->QuickCustomizeButton(QStringLiteral("tbEdit"));
            QVERIFY(button && button->menu());
            shown = button->menu();
            // Its entries are made as it opens.
            shown->popup(QPoint(0, 0));
            QVERIFY(QTest::qWaitFor([shown] { return !shown->actions().isEmpty(); }));
            shown->close();
        }
        QVERIFY(!shown->actions().isEmpty());
        const QStringList faults = KeyFaults(QStringLiteral("menu"), shown->actions(), menu < 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void TheDialogsMenusHaveNoKeyTwice() {
        TWindowFixture fixture;
        TBatchContext batch;
        batch.Dialogs = &fixture.Dialogs;
        TBatchDialog grid({}, batch);
        TExportDialog::TContext exporting;
        exporting.Dialogs = &fixture.Dialogs;
        TExportDialog exportDialog(
            TExportChoices({}, QFile::encodeName(fixture.Home()).toStdString(), "*.mp3"),
            exporting);
        TUndoHistoryDialog history({}, nullptr);
        TCodePageDialog codePages(QString(), {}, nullptr);
        for (QWidget* dialog : {static_cast<QWidget*>(&grid), static_cast<QWidget*>(&exportDialog),
                                static_cast<QWidget*>(&history), static_cast<QWidget*>(&codePages)})
            for (QMenu* menu : dialog->findChildren<QMenu*>()) {
                const QStringList faults = KeyFaults(dialog->objectName(), menu->actions(), false);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            }
    }
};

QTEST_MAIN(TAccessKeysTest)

#include "AccessKeysTest.moc"
