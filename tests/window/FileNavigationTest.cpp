// The file commands that meet the display of the focused file: keys that
// move through the list show the file they land on, a click in the tree or
// the drive box clears the display (and never drops an unsaved edit without
// a question: UnsavedEditsTest), Refresh re-reads the focused view or in the
// inspector restores the stored tag, the mask box filters the list.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorModel.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "window/bars/BarManager.h"

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

fixtures::TagSpec Titled(const char* title) {
    fixtures::TagSpec tag;
    tag.Title = title;
    return tag;
}

} // namespace

class TFileNavigationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QAbstractItemView* ListView() const { return Window->ShellList->CurrentView(); }

    void Trigger(const char* item) {
        Window->BarManager->Item(QString::fromLatin1(item))->trigger();
    }

private slots:
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Titled("First"))));
        QVERIFY(WriteFileBytes(Fixture->Home("b.mp3"), Mp3WithTag(Titled("Second"))));
        QVERIFY(WriteFileBytes(Fixture->Home("c.mp3"), Mp3WithTag(Titled("Third"))));
        Window = Fixture->Open();
        QVERIFY(Window);
        QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->ItemCount() == 3; }));
    }

    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    void NavigationKeysShowTheFileOnRelease() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("First"));
        // Pressing moves the focus; the display follows when the key is
        // released.
        QTest::keyPress(ListView(), Qt::Key_Down);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("First"));
        QTest::keyRelease(ListView(), Qt::Key_Down);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Second"));
        QTest::keyClick(ListView(), Qt::Key_End);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Third"));
        QTest::keyClick(ListView(), Qt::Key_Home);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("First"));
    }

    void OtherKeysShowNothingAnew() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        // The file changes on disk; only a navigation key reads it again.
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Titled("Changed"))));
        QTest::keyClick(ListView(), Qt::Key_Delete); // the list's own delete, answered No
        QCOMPARE(Fixture->Dialogs.Of(TKind::Confirm).size(), std::size_t(1));
        QTest::keyClick(ListView(), Qt::Key_0, Qt::KeypadModifier);
        QTest::keyClick(ListView(), Qt::Key_2); // not from the keypad
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("First"));
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QTest::keyClick(ListView(), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Changed"));
    }

    // A click on the folder the list shows clears the display of a saved
    // file; an unsaved edit stays, since nothing is left.
    void TreeClickOnTheFolderShownClearsOnlyWhatIsSaved() {
        TShellTree* tree = Window->ShellTree;
        const QModelIndex node = tree->Model()->index(Fixture->Home());
        QVERIFY(node.isValid());
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
        QCOMPARE(Window->GetEditState(), esNone);
        QCOMPARE(RowText(*Window, R::irTitle), QString());

        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Unsaved"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Unsaved"));
        QVERIFY(Fixture->Dialogs.Calls.empty()); // no question: nothing is left
        QCOMPARE(LastBlock(Fixture->Home("a.mp3")).mid(3, 5), QByteArray("First"));
    }

    void RefreshInTheInspectorRestoresTheStoredTag() {
        QVERIFY(ClickListItem(*Window, "b.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Typed"));
        QCOMPARE(Window->GetEditState(), esModified);
        // A second edit is still open when Refresh comes.
        QVERIFY(OpenRowEditor(*Window, R::irArtist));
        QTest::keyClicks(Window->focusWidget(), QStringLiteral("half"));
        QVERIFY(Window->MpegInspector->isAncestorOf(Window->focusWidget()));
        Trigger("bbRefresh");
        QVERIFY(!Window->MpegInspector->IsEditing());
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Second"));
        QCOMPARE(RowText(*Window, R::irArtist), QString());
        QCOMPARE(Window->GetEditState(), esTagged);
        QVERIFY(Fixture->Dialogs.Calls.empty());
    }

    void RefreshWithNoFileShownKeepsTheRowsEmpty() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        Window->ShellTreeClick(Window->ShellTree);
        QCOMPARE(Window->GetEditState(), esNone);
        Window->MpegInspector->setFocus();
        Trigger("bbRefresh");
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QCOMPARE(Window->GetEditState(), esNone);
    }

    // The mask box's text reaches the list's filter whether typed or picked
    // from its drop-down.
    void FileMaskTypedOrPickedFiltersTheList() {
        QVERIFY(WriteTestFile(Fixture->Home("notes.txt")));
        auto* combo = Window->BarManager->Bar(QStringLiteral("tbFile"))
                          ->findChild<QComboBox*>(QStringLiteral("bcFileMask"));
        QVERIFY(combo);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("*.txt"));
        QCOMPARE(Window->ShellList->Filter(), QStringLiteral("*.txt"));
        QVERIFY(QTest::qWaitFor(
            [&] { return ShownNames(*Window->ShellList) == QStringList{"notes.txt"}; }));
        QVERIFY(QTest::qWaitFor(
            [&] { return Window->StatusPanels[0]->text() == QStringLiteral(" Objects: 1"); }));
        // The second entry of the drop-down, "*.*".
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("*.*"));
        QCOMPARE(Window->ShellList->Filter(), QStringLiteral("*.*"));
        QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->ItemCount() == 4; }));
    }

    // Choosing a place in the drive box clears the display as a tree click
    // does; unsaved edits let go on the question are not written.
    void DriveBoxClearsTheDisplay() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Unsaved"));
        QCOMPARE(Window->GetEditState(), esModified);
        Fixture->Dialogs.SaveAnswers = {TSaveChoice::Discard};
        Window->ShellDrive->setFocus();
        QTest::keyClick(Window->ShellDrive, Qt::Key_Up);
        QCOMPARE(Window->GetEditState(), esNone);
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QVERIFY(Window->MpegInspector->ReadOnly(InspectorIndex(R::irTitle)));
        QCOMPARE(Fixture->Dialogs.Of(TKind::SaveChanges).size(), std::size_t(1));
        QCOMPARE(LastBlock(Fixture->Home("a.mp3")).mid(3, 5), QByteArray("First"));
    }

    // Refresh re-reads the list or the tree, whichever has the focus, and
    // leaves the inspector's edits alone.
    void RefreshRereadsTheFocusedView_data() {
        QTest::addColumn<bool>("tree");
        QTest::newRow("list") << false;
        QTest::newRow("tree") << true;
    }
    void RefreshRereadsTheFocusedView() {
        QFETCH(bool, tree);
        QVERIFY(QDir(Fixture->Home()).mkdir(QStringLiteral("sub")));
        QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->ItemCount() == 4; }));
        QVERIFY(ClickListItem(*Window, "b.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Typed"));
        // The tree has not read the home folder's subfolders yet: its node
        // is selected but was never opened.
        TFolderTreeModel* folders = Window->ShellTree->Model();
        const QModelIndex home = folders->index(Fixture->Home());
        QCOMPARE(folders->rowCount(home), 0);
        QTest::qWait(50);
        QSignalSpy listed(Window->ShellList, &TShellList::Refreshed);
        if (tree)
            Window->ShellTree->setFocus();
        else
            ListView()->setFocus();
        Trigger("bbRefresh");
        if (tree)
            QVERIFY(QTest::qWaitFor([&] { return folders->rowCount(home) == 1; }));
        else
            QVERIFY(QTest::qWaitFor([&] { return !listed.isEmpty(); }));
        QTest::qWait(50);
        QCOMPARE(listed.isEmpty(), tree);
        QCOMPARE(folders->rowCount(home), tree ? 1 : 0);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Typed"));
        QCOMPARE(Window->GetEditState(), esModified);
    }
};

QTEST_MAIN(TFileNavigationTest)

#include "FileNavigationTest.moc"
