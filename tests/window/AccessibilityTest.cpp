// What a screen reader learns of the main window through Qt's accessibility
// interfaces (which AT-SPI exports on the Linux desktop).

#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Gives a marker text instead of a null dereference when Qt has no accessible interface for the
// object, so the comparison in the calling test fails with both strings printed rather than
// crashing.
QString NameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The accessible child of a toolbar or menu that stands for item.
QAccessibleInterface* ChildFor(QWidget* container, QAction* item) {
    // Walks the direct children only and yields null when nothing matches, so callers can tell a
    // missing entry from one with a wrong name.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(container);
    // The test of face sits in the loop condition, so a container without an interface gives no
    // pass at all and ends in the null return.
    for (int i = 0; face && i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child) continue;
        // On a toolbar the accessible child stands for the button widget, not for the action, so
        // the match goes through the button's default action.
        if (auto* button = qobject_cast<QToolButton*>(child->object()))
            if (button->defaultAction() == item) return child;
        // In a menu or menu bar the accessible child's object is the action itself, so it is
        // compared directly.
        if (child->object() == item) return child;
    }
    return nullptr;
}

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

    TWindowFixture Fixture;
    // One window serves all the tests, so what a test changes in it stays for the ones after.
    // Declared after Fixture, it is also destroyed before it.
    std::unique_ptr<TfmMain> Window;

private slots:
    // The file must exist before the window opens: the status bar test expects one object and the
    // file list test one row, and both count this song.mp3. A failed check here makes Qt Test skip
    // the test functions, so they may use Window without testing it.
    void initTestCase() {
        WriteMp3File(Fixture.Home(QStringLiteral("song.mp3")), QStringLiteral("Song"));
        Window = Fixture.Open();
        QVERIFY(Window);
    }

    // Destroys the window while the fixture it was opened from still exists.
    void cleanupTestCase() { Window.reset(); }

    void Views() {
        QCOMPARE(NameOf(Window->ShellTree), QStringLiteral("Folders"));
        QCOMPARE(NameOf(Window->ShellDrive), QStringLiteral("Places"));
        // The report and icon views are two widgets showing the same list, so both must answer to
        // the same name.
        QCOMPARE(NameOf(Window->ShellList->ReportView()), QStringLiteral("Files"));
        QCOMPARE(NameOf(Window->ShellList->IconView()), QStringLiteral("Files"));
        QCOMPARE(NameOf(Window->MpegInspector), QStringLiteral("File Information"));
        QCOMPARE(NameOf(Window->menuBar()), QStringLiteral("Main Menu"));
        QCOMPARE(NameOf(Window->BarManager->Bar(QStringLiteral("tbFile"))), QStringLiteral("File"));
        QCOMPARE(NameOf(Window->BarManager->Bar(QStringLiteral("tbEdit"))), QStringLiteral("Edit"));
        QCOMPARE(NameOf(Window->BarManager->Bar(QStringLiteral("tbView"))), QStringLiteral("View"));
    }

    void StatusPanelsSpeakTheirTexts() {
        // Refreshes the panels first, so the texts compared are current. The leading blank belongs
        // to the expected text, as the comparison is exact.
        Window->UpdateStatusBar();
        QCOMPARE(NameOf(Window->StatusPanels[0]), QStringLiteral(" Objects: 1"));
        QCOMPARE(NameOf(Window->StatusPanels[1]), QStringLiteral(" Selected: 0"));
    }

    // Each row names a bar, a command on it and the name to be spoken; Qt Test runs the function
    // of the same name without "_data" once per row.
    void CommandsOnTheBarsSpeakTheirCaptions_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("delete") << "tbEdit"
                                << "bbDelete"
                                << "Delete";
        QTest::newRow("cut") << "tbEdit"
                             << "bbCut"
                             << "Cut";
        QTest::newRow("select all") << "tbEdit"
                                    << "bbSelectAll"
                                    << "Select All";
        QTest::newRow("save tag") << "tbFile"
                                  << "bbSaveTag"
                                  << "Save Tag";
        QTest::newRow("up folder") << "tbFile"
                                   << "bbUpFolder"
                                   << "Up Folder";
        QTest::newRow("report view") << "tbView"
                                     << "bbReportView"
                                     << "Report View";
    }

    void CommandsOnTheBarsSpeakTheirCaptions() {
        QFETCH(QString, bar);
        QFETCH(QString, item);
        QFETCH(QString, name);
        // For the "delete" row this looks in bar tbEdit for the button whose default action is
        // bbDelete, and its name must be "Delete".
        QAccessibleInterface* child =
            ChildFor(Window->BarManager->Bar(bar), Window->BarManager->Item(item));
        QVERIFY(child);
        QCOMPARE(child->text(QAccessible::Name), name);
    }

    void MenuEntriesSpeakTheirCaptions_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("about") << "bbHelp"
                               << "bbAbout"
                               << "About...";
        QTest::newRow("paste") << "bbEdit"
                               << "bbPaste"
                               << "Paste";
        QTest::newRow("close") << "bbFile"
                               << "bbClose"
                               << "Close";
    }

    void MenuEntriesSpeakTheirCaptions() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, name);
        QAccessibleInterface* child =
            ChildFor(Window->BarManager->Menu(menu), Window->BarManager->Item(item));
        QVERIFY(child);
        QCOMPARE(child->text(QAccessible::Name), name);
        // The menu itself is an entry of the menu bar, represented there by its menuAction. Its
        // spoken name must be the title without the access key marker; title() returns a copy, so
        // removing "&" leaves the menu unchanged.
        QCOMPARE(ChildFor(Window->menuBar(), Window->BarManager->Menu(menu)->menuAction())
                     ->text(QAccessible::Name),
                 Window->BarManager->Menu(menu)->title().remove(QLatin1Char('&')));
    }

    void FileMaskHasItsCaption() {
        // Found by object name among the window's descendants; the check after it stops the test
        // if no such combo box exists.
        auto* combo = Window->findChild<QComboBox*>(QStringLiteral("bcFileMask"));
        QVERIFY(combo);
        QCOMPARE(NameOf(combo), QStringLiteral("File Mask"));
        QCOMPARE(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Value),
                 QStringLiteral("*.mp?"));
        // The places box must also be announced as a combo box, not just carry a name.
        QCOMPARE(QAccessible::queryAccessibleInterface(Window->ShellDrive)->role(),
                 QAccessible::ComboBox);
    }

    void InspectorRowsAreCellsOfCaptionAndValue() {
        TInspector* inspector = Window->MpegInspector;
        // Rows are looked up by name, so the test doesn't depend on their order in the inspector.
        const int title = inspector->FindRow(QStringLiteral("irTitle"));
        inspector->SetText(title, QStringLiteral("Morning Tide"));
        const int copyright = inspector->FindRow(QStringLiteral("irCopyrighted"));
        inspector->SetText(copyright, QStringLiteral("True"));
        // Text and check mark are set separately, and the test reads them back separately: "True"
        // as the name of the value cell, the mark as its checked state.
        inspector->SetChecked(copyright, true);
        inspector->Repaint();

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(inspector);
        QAccessibleTableInterface* table = face->tableInterface();
        QVERIFY(table);
        // The table's rows and the ID3v2 tag's category.
        QCOMPARE(table->rowCount(), int(InfoRowCount + Id3v2RowCount));
        QCOMPARE(table->columnCount(), 2);
        // Column 0 holds the caption and column 1 the value, so the title row reads "Title", then
        // "Morning Tide".
        QCOMPARE(table->cellAt(title, 0)->text(QAccessible::Name), QStringLiteral("Title"));
        QCOMPARE(table->cellAt(title, 1)->text(QAccessible::Name), QStringLiteral("Morning Tide"));
        QCOMPARE(table->cellAt(copyright, 0)->text(QAccessible::Name),
                 QStringLiteral("Copyrighted"));
        QCOMPARE(table->cellAt(copyright, 1)->text(QAccessible::Name), QStringLiteral("True"));
        QVERIFY(table->cellAt(copyright, 1)->state().checked);
    }

    void FileListCellsCarryTheFileNames() {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(Window->ShellList->ReportView());
        QAccessibleTableInterface* table = face->tableInterface();
        QVERIFY(table);
        // The single row is the file written in initTestCase; its first cell must give the full
        // name, extension included.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("song.mp3"));
    }
};

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
