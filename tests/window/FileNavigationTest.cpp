// The file commands that meet the display of the focused file: keys that
// move through the list show the file they land on, a click in the tree
// drops an unsaved edit, Refresh in the inspector restores the stored tag.

#include "Inspector.h"
#include "InspectorModel.h"
#include "InspectorRows.h"
#include "MainWindow.h"
#include "ShellList.h"
#include "ShellTree.h"
#include "TagWindowDriver.h"
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "BarManager.h"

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

    void TreeClickDropsAnUnsavedEdit() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Unsaved"));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        TShellTree* tree = Window->ShellTree;
        const QModelIndex node = tree->Model()->index(Fixture->Home());
        QVERIFY(node.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
        QCOMPARE(Window->GetEditState(), esNone);
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QVERIFY(Fixture->Dialogs.Calls.empty()); // no question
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
};

QTEST_MAIN(TFileNavigationTest)

#include "FileNavigationTest.moc"
