// The file-manager commands of the main window: which control each command
// reaches with the focus where it is, the clipboard in the desktop's
// formats, paste, the trash, new folder, masks, renaming, the list's keys
// and drops.

#include "TagWindowDriver.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/files/FileClipboard.h"
#include "window/files/ShellOperations.h"
#include "window/inspector/Inspector.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using TKind = TRecordingDialogs::TKind;

// Replaces the selection with the named rows. The Select flag adds to what is selected, so the
// rows pile up, and the last name ends as the current item. A name that is not listed fails the
// test, but QVERIFY2 returns from this helper alone and the caller goes on.
void Select(TShellList& list, const QStringList& names) {
    list.Selection()->clear();
    for (const QString& name : names) {
        const QModelIndex index = list.ItemIndex(name);
        QVERIFY2(index.isValid(), qPrintable(name));
        list.Selection()->setCurrentIndex(index,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The object belongs to the clipboard: callers must not delete it, and they fetch it again after
// the clipboard has changed.
QMimeData* Clipboard() {
    return const_cast<QMimeData*>(QApplication::clipboard()->mimeData());
}

} // namespace

// Each test builds its folder and window with Open, acts through a bar item, a key or an event,
// and then compares the disk, the clipboard and the calls that the fixture's dialogs recorded.
// Answers for the dialogs are set before the command is triggered, because the command asks while
// it runs.
class TFileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    // Declared after Fixture so that it is destroyed first, the same order that cleanup keeps.
    std::unique_ptr<TfmMain> Window;
    QString Home;

    // Opens the window on the home folder holding names (folders end in "/").
    void Open(const QStringList& names) {
        // Files and folders are made before the window opens, so its first listing already finds
        // them.
        Fixture = std::make_unique<TWindowFixture>();
        Home = Fixture->Home();
        for (const QString& name : names) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(Home).mkpath(name));
            else
                MustWriteTestFile(Home + "/" + name);
        }
        Window = Fixture->Open();
        QVERIFY(Window);
        // An empty mask lists files of whatever kind; with the mask left as it was, names outside
        // it would be missing from the count below.
        Window->ShellList->SetFilter(QString());
        // The list fills while events run, so wait until it holds as many items as were named.
        // That is why names lists direct children of the home folder; a test that needs a file
        // deeper down writes it after Open.
        QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->ItemCount() == names.size(); }));
    }

    void FocusList() {
        Window->ShellList->setFocus();
        // hasFocus() needs an active window, which a test run may not get; focusWidget() still
        // tells which child would have the focus. Either one shows that the list handed its focus
        // on to the view inside it.
        QVERIFY(Window->ShellList->CurrentView()->hasFocus() ||
                Window->focusWidget() == Window->ShellList->CurrentView());
    }

    QAction* Item(const char* name) { return Window->BarManager->Item(QString::fromLatin1(name)); }

    // Changes on disk reach the list through the event loop, so the count is polled for up to five
    // seconds.
    bool WaitForCount(int count) {
        return QTest::qWaitFor([&] { return Window->ShellList->ItemCount() == count; }, 5000);
    }

    // Panel 0 shows the number of objects and panel 1 the number selected, both with a leading
    // space in their text.
    QString Panel(int i) const { return Window->StatusPanels[i]->text(); }

    // No trash takes anything, for the reason "no trash here".
    void PlayAFileSystemWithoutTrash() {
        // Stands in for the real trash by replacing the hook. Every path comes back under NoTrash
        // and nothing on disk is touched, so what follows in the delete command is the question
        // about deleting for good. Call it after Open, as it needs the window.
        Window->ShellOperations->Trash = [](const QStringList& paths, const auto&) {
            TTrashOutcome outcome;
            for (const QString& path : paths)
                outcome.NoTrash.push_back({path, QStringLiteral("no trash here")});
            return outcome;
        };
    }

private slots:
    void cleanup() {
        // The window goes before the fixture that opened it. The clipboard belongs to the
        // application and would carry one test's files into the next, where the context menu test
        // expects an empty one.
        Window.reset();
        Fixture.reset();
        QApplication::clipboard()->clear();
    }

    void FocusElsewhereLeavesVerbsAlonePasteRereads() {
        Open({"a.mp3", "b.mp3", "src/"});
        MustWriteTestFile(Home + "/src/p.mp3");
        // A selected file gives the three verbs something to act on, so that doing nothing is a
        // result of the focus and not of an empty selection.
        Select(*Window->ShellList, {"a.mp3"});
        QApplication::clipboard()->setMimeData(MakeFileMimeData({Home + "/src/p.mp3"}, false));
        Window->MpegInspector->setFocus();
        // Yes is ready for a question that must not come: a delete that wrongly ran would be
        // confirmed and would show in the checks below.
        Fixture->Dialogs.Answers = {true, true};
        for (const char* item : {"bbCut", "bbCopy", "bbDelete"})
            Item(item)->trigger();
        QVERIFY(Fixture->Dialogs.Calls.empty());
        // The clipboard still holds p.mp3 and not the selected a.mp3, so neither Cut nor Copy
        // replaced it.
        QCOMPARE(ReadFileMimeData(Clipboard()).Paths, QStringList{Home + "/src/p.mp3"});
        QVERIFY(!Window->ShellList->IsShownCut(Window->ShellList->ItemIndex("a.mp3")));
        // The spy has to exist before the command runs; wait() then serves events until the signal
        // arrives, for two seconds at most.
        QSignalSpy refreshed(Window->ShellList, &TShellList::Refreshed);
        Item("bbPaste")->trigger();
        QVERIFY(refreshed.wait(2000));
        QVERIFY(!QFile::exists(Home + "/p.mp3")); // neither list nor tree had the focus
        QVERIFY(QFile::exists(Home + "/a.mp3"));
    }

    void DeleteMovesThreeToTheTrash() {
        Open({"a.mp3", "b b.mp3", "-c.mp3", "d.mp3"});
        // The names hold a space and a leading dash, which must reach the trash as plain file
        // names. d.mp3 is not selected and has to stay.
        Select(*Window->ShellList, {"a.mp3", "b b.mp3", "-c.mp3"});
        FocusList();
        QSignalSpy invoked(Window->ShellList, &TShellList::CommandInvoked);
        Fixture->Dialogs.Answers = {true};
        Item("bbDelete")->trigger();
        // Three items bring one question, with the count in its text.
        QCOMPARE(Fixture->Dialogs.Of(TKind::Confirm).size(), std::size_t(1));
        QCOMPARE(Fixture->Dialogs.Calls[0].Text,
                 QStringLiteral("Move the 3 selected items to the trash?"));
        QVERIFY(Fixture->Dialogs.Of(TKind::PermanentDelete).empty());
        QVERIFY(Fixture->Dialogs.Of(TKind::Error).empty());
        QCOMPARE(invoked.size(), 1);
        // The second argument of the signal is the name of the verb.
        QCOMPARE(invoked[0][1].toString(), QStringLiteral("delete"));
        // The files are gone as soon as trigger() returns, while the list and the status panel
        // catch up later and are waited for below.
        QCOMPARE(FolderNames(Home), QStringList{"d.mp3"});
        // main points XDG_DATA_HOME at a temporary folder, so this is the test's own trash and not
        // the user's.
        const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files";
        for (const char* name : {"a.mp3", "b b.mp3", "-c.mp3"})
            QVERIFY2(FolderNames(trash).contains(QString::fromUtf8(name)), name);
        QVERIFY(WaitForCount(1));
        QVERIFY(QTest::qWaitFor([&] { return Panel(0) == " Objects: 1"; }));
    }

    void DeleteAnsweredNoKeepsEverythingButStillRaisesTheEvent() {
        Open({"a.mp3"});
        Select(*Window->ShellList, {"a.mp3"});
        FocusList();
        // No answer is queued in this test; the question is then taken as No, as the file that
        // stays shows.
        QSignalSpy invoked(Window->ShellList, &TShellList::CommandInvoked);
        // The list's own Delete key runs the same verb.
        QTest::keyClick(Window->ShellList->CurrentView(), Qt::Key_Delete);
        QCOMPARE(Fixture->Dialogs.Of(TKind::Confirm).size(), std::size_t(1));
        QCOMPARE(Fixture->Dialogs.Calls[0].Text,
                 QStringLiteral("Move the 1 selected item to the trash?"));
        // The event tells that the verb was invoked, not that something was deleted, so a refused
        // question still counts as one.
        QCOMPARE(invoked.size(), 1);
        QVERIFY(QFile::exists(Home + "/a.mp3"));
        // Nothing selected: no question, no event.
        Window->ShellList->Selection()->clear();
        // Both counts stay at 1, their value from the first delete, because the verb stops before
        // its question when nothing is selected.
        Item("bbDelete")->trigger();
        QCOMPARE(Fixture->Dialogs.Calls.size(), std::size_t(1));
        QCOMPARE(invoked.size(), 1);
    }

    void NoTrashAsksBeforeDeletingForGood_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void NoTrashAsksBeforeDeletingForGood() {
        QFETCH(bool, answer);
        Open({"a.mp3", "sub/", "keep.mp3"});
        // Written after Open, inside sub, so the list's count is not affected. It shows later
        // whether the folder went with its contents.
        MustWriteTestFile(Home + "/sub/t.mp3");
        PlayAFileSystemWithoutTrash();
        Select(*Window->ShellList, {"a.mp3", "sub"});
        FocusList();
        // Answers are used in the order of the questions: the first agrees to the move to the
        // trash, the second is the row's answer to deleting for good.
        Fixture->Dialogs.Answers = {true, answer};
        Item("bbDelete")->trigger();
        const auto asked = Fixture->Dialogs.Of(TKind::PermanentDelete);
        QCOMPARE(asked.size(), std::size_t(1));
        // The question gives each item a line of its own with the reason from the replaced trash
        // hook.
        for (const char* name : {"/a.mp3: no trash here\n", "/sub: no trash here\n"})
            QVERIFY(asked[0].Text.contains(Home + QString::fromLatin1(name)));
        // Yes removes both selected items, No leaves both in place. keep.mp3 was not selected and
        // survives either way.
        QCOMPARE(QFile::exists(Home + "/a.mp3"), !answer);
        QCOMPARE(QFile::exists(Home + "/sub/t.mp3"), !answer);
        QVERIFY(QFile::exists(Home + "/keep.mp3"));
        QVERIFY(Fixture->Dialogs.Of(TKind::Error).empty());
    }

    void NeverOffersTheHomeOrATrashForGood() {
        Open({"ann/", "other/"});
        QVERIFY(QDir(Home).mkpath("ann/.local/share/Trash"));
        // Makes ann the protected home with its trash inside, in place of the real folders. The
        // hook returns paths below the test's folder, so nothing outside it is involved.
        Window->ShellOperations->ProtectedFolders = [this] {
            return TProtectedFolders{Home + "/ann", {Home + "/ann/.local/share/Trash"}};
        };
        PlayAFileSystemWithoutTrash();
        Select(*Window->ShellList, {"ann", "other"});
        FocusList();
        // Both questions are answered Yes, so ann can survive only because it is kept out of the
        // second one.
        Fixture->Dialogs.Answers = {true, true};
        Item("bbDelete")->trigger();
        const auto asked = Fixture->Dialogs.Of(TKind::PermanentDelete);
        // The two items part ways: other is offered and then deleted, while ann is missing from
        // the question and is reported in an error with the trash's reason.
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY(asked[0].Text.contains(Home + "/other: no trash here"));
        QVERIFY(!asked[0].Text.contains(Home + "/ann"));
        QVERIFY(QFileInfo(Home + "/ann/.local/share/Trash").isDir());
        QVERIFY(!QFileInfo::exists(Home + "/other"));
        const auto errors = Fixture->Dialogs.Of(TKind::Error);
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY(
            errors[0].Text.contains(Home + "/ann: no trash here; it is never deleted for good"));
    }

    void CancelledPropertiesShowNothing() {
        Open({"sub/"});
        Select(*Window->ShellList, {"sub"});
        FocusList();
        // With 0 the progress display cancels from the start, before the folder has been counted.
        Fixture->Dialogs.CancelAfterUpdates = 0;
        Item("bbProperties")->trigger();
        QVERIFY(Fixture->Dialogs.Shown.empty());
        // The progress display did come up once, so the empty Shown results from the cancel and
        // not from a command that never ran.
        QCOMPARE(Fixture->Dialogs.Of(TKind::Progress).size(), std::size_t(1));
    }

    void ContextMenuOffersTheVerbs() {
        Open({"a.mp3", "sub/"});
        TShellList& list = *Window->ShellList;
        QAbstractItemView* view = list.CurrentView();
        // Asks for the menu by emitting the view's signal, which needs no mouse. Menus are
        // children of the list with a common object name; an earlier one may still wait for its
        // deletion, so the last is the one just opened.
        auto menuAt = [&](const QPoint& at) -> QMenu* {
            emit view->customContextMenuRequested(at);
            const QList<QMenu*> menus = list.findChildren<QMenu*>(QStringLiteral("ShellMenu"));
            return menus.isEmpty() ? nullptr : menus.last();
        };
        // An entry's object name is "ShellMenu_" followed by its verb, so the lookup does not
        // depend on the visible text.
        auto action = [](QMenu* menu, const char* verb) {
            return menu->findChild<QAction*>(QStringLiteral("ShellMenu_") +
                                             QString::fromLatin1(verb));
        };
        QMenu* menu = menuAt(view->visualRect(list.ItemIndex("a.mp3")).center());
        QVERIFY(menu);
        QStringList verbs;
        // The verb is kept in the action's data, and the separators have none, so they are
        // skipped. The comparison fixes the order as well as the set.
        for (QAction* entry : menu->actions())
            if (!entry->isSeparator()) verbs << entry->data().toString();
        QCOMPARE(verbs, (QStringList{"open", "cut", "copy", "paste", "delete", "rename",
                                     "newfolder", "properties", "tagfiles"}));
        QCOMPARE(list.SelectedPaths(), QStringList{Home + "/a.mp3"}); // right click selects
        QVERIFY(!action(menu, "paste")->isEnabled());                 // nothing on the clipboard
        action(menu, "copy")->trigger();
        menu->close();
        QCOMPARE(ReadFileMimeData(Clipboard()).Paths, QStringList{Home + "/a.mp3"});

        // A new menu is opened because the state of its entries is set for the clipboard at that
        // time: the copy above has filled it, so paste is now enabled.
        menu = menuAt(view->visualRect(list.ItemIndex("a.mp3")).center());
        QVERIFY(action(menu, "paste")->isEnabled());
        // The paste lets events through while it runs, and an open menu
        // may close itself (and go) meanwhile.
        const QPointer<QMenu> open(menu);
        action(menu, "paste")->trigger(); // a copy onto itself is kept as a second file
        if (open) open->close();
        QVERIFY(QFile::exists(Home + "/a (2).mp3"));
        menu = menuAt(view->visualRect(list.ItemIndex("a.mp3")).center());
        action(menu, "newfolder")->trigger();
        menu->close();
        // The folder is on disk before its name is edited, so leaving the editor would still leave
        // "New Folder" behind.
        QVERIFY(QFileInfo(Home + "/New Folder").isDir());
        QVERIFY(list.IsEditing());
    }

    // A verb chosen in the menu by its key runs while the menu is still
    // handling that key, and the menu closes (to be deleted) as it chooses:
    // the background count must not let that deletion happen under it.
    void TheMenuSurvivesAVerbThatRunsInTheBackground() {
        Open({"sub/"});
        TShellList& list = *Window->ShellList;
        QAbstractItemView* view = list.CurrentView();
        emit view->customContextMenuRequested(view->visualRect(list.ItemIndex("sub")).center());
        const QList<QMenu*> menus = list.findChildren<QMenu*>(QStringLiteral("ShellMenu"));
        // Guards the use of first(): just one menu may exist here. The count is given as qsizetype
        // because QCOMPARE wants both sides of one type.
        QCOMPARE(menus.size(), qsizetype(1));
        const QPointer<QMenu> menu(menus.first());
        // The key comes from a running event loop, as the user's does.
        bool handling = false;
        bool goneWhileHandling = false;
        // Notes whether the key was still being handled when the menu was destroyed. The flag is
        // set around keyClick alone, so a deletion after that is counted as proper.
        QObject::connect(menu, &QObject::destroyed, [&] { goneWhileHandling = handling; });
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            handling = true;
            // Chooses the entry by its mnemonic letter. The verb runs within this call, including
            // the events it serves while it counts the folder.
            QTest::keyClick(menu, Qt::Key_R); // P&roperties
            handling = false;
            loop.quit();
        });
        loop.exec();
        QVERIFY(!goneWhileHandling);
        QCOMPARE(Fixture->Dialogs.Shown.size(), std::size_t(1));
        QCOMPARE(Fixture->Dialogs.Shown.front().Name, QStringLiteral("sub"));
        // The menu still has to go in the end: events are served until the guarded pointer turns
        // null, so a menu kept for ever would fail here.
        QTRY_VERIFY(!menu);
    }

    void CopyAndCutFillTheClipboardAndDimCutItems() {
        Open({"a.mp3", "b.mp3", "c.mp3"});
        Select(*Window->ShellList, {"a.mp3", "b.mp3"});
        FocusList();
        TShellList& list = *Window->ShellList;
        Item("bbCopy")->trigger();
        const QMimeData* data = Clipboard();
        // The expected text is built by hand: the path is percent-encoded except for its slashes,
        // and each URI ends in CR LF, the last one too.
        const QByteArray uris = "file://" + QUrl::toPercentEncoding(Home + "/a.mp3", "/") +
                                "\r\nfile://" + QUrl::toPercentEncoding(Home + "/b.mp3", "/") +
                                "\r\n";
        QCOMPARE(data->data("text/uri-list"), uris);
        // File managers tell a copy from a cut in two ways, both of which are filled: the first
        // line of the GNOME format and a "0" or "1" in the KDE one. The plain text has bare paths,
        // joined by a line feed with none at the end.
        QVERIFY(data->data("x-special/gnome-copied-files").startsWith("copy\nfile://"));
        QCOMPARE(data->data("application/x-kde-cutselection"), QByteArray("0"));
        QCOMPARE(data->text(), Home + "/a.mp3\n" + Home + "/b.mp3");
        QVERIFY(!list.IsShownCut(list.ItemIndex("a.mp3")));

        Item("bbCut")->trigger();
        // Cut has put new data on the clipboard, so the pointer from before must not be used any
        // more.
        data = Clipboard();
        QVERIFY(data->data("x-special/gnome-copied-files").startsWith("cut\nfile://"));
        QCOMPARE(data->data("application/x-kde-cutselection"), QByteArray("1"));
        QVERIFY(list.IsShownCut(list.ItemIndex("a.mp3")));
        QVERIFY(list.IsShownCut(list.ItemIndex("b.mp3")));
        // Dimming covers the items that were cut and not the whole list.
        QVERIFY(!list.IsShownCut(list.ItemIndex("c.mp3")));

        // Another program takes the clipboard: nothing is waiting to move.
        QApplication::clipboard()->setText(QStringLiteral("other"));
        // The dimming follows the clipboard's content: once a foreign text replaces the cut files,
        // the list drops it without a command of its own.
        QVERIFY(!list.IsShownCut(list.ItemIndex("a.mp3")));
    }

    void TheListsOwnKeys() {
        Open({"a.mp3", "b.mp3"});
        TShellList& list = *Window->ShellList;
        Select(list, {"a.mp3"});
        FocusList();
        QAbstractItemView* view = list.CurrentView();
        // The keys go to the inner view, as that is the widget with the focus, and not to the list
        // around it.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ReadFileMimeData(Clipboard()).Paths, QStringList{Home + "/a.mp3"});
        QVERIFY(!ReadFileMimeData(Clipboard()).Cut);
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(ReadFileMimeData(Clipboard()).Cut);
        // This spy and the next are set up right before their key, so they count just what that
        // key causes.
        QSignalSpy all(&list, &TShellList::SelectedAll);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(all.size(), 1);
        // Select all extends the single selected file to both, and the panel follows at once
        // without waiting.
        QCOMPARE(Panel(1), QStringLiteral(" Selected: 2"));
        QSignalSpy refreshed(&list, &TShellList::Refreshed);
        QTest::keyClick(view, Qt::Key_F5);
        QVERIFY(refreshed.wait(2000));
    }

    void CutInTheTreeDimsTheNode() {
        Open({"sub/", "a.mp3"});
        TShellTree& tree = *Window->ShellTree;
        const QModelIndex node = tree.Model()->index(Home + "/sub");
        QVERIFY(node.isValid());
        // The verb takes the tree's current node, and the focus decides that the tree and not the
        // list receives it.
        tree.setCurrentIndex(node);
        tree.setFocus();
        Item("bbCut")->trigger();
        QVERIFY(tree.IsShownCut(tree.Model()->index(Home + "/sub")));
        QCOMPARE(ReadFileMimeData(Clipboard()).Paths, QStringList{Home + "/sub"});
        QVERIFY(ReadFileMimeData(Clipboard()).Cut);
    }

    void TreePastesIntoAndDeletesItsFolder() {
        Open({"sub/", "src/"});
        MustWriteTestFile(Home + "/src/x.mp3", "x");
        TShellTree& tree = *Window->ShellTree;
        // Moving the browser to sub makes it the tree's folder, the target of the paste and later
        // the item to delete.
        QVERIFY(Window->ShellLink->SetPath(Home + "/sub"));
        tree.setFocus();
        Window->ShellOperations->PutOnClipboard({Home + "/src/x.mp3"}, false);
        Item("bbPaste")->trigger();
        QCOMPARE(ReadTestFile(Home + "/sub/x.mp3"), QByteArray("x"));
        Fixture->Dialogs.Answers = {true};
        // The focus has not moved, so the same command now acts on the folder sub itself, with the
        // pasted file in it.
        Item("bbDelete")->trigger();
        QCOMPARE(Fixture->Dialogs.Of(TKind::Confirm).size(), std::size_t(1));
        QVERIFY(!QFileInfo::exists(Home + "/sub"));
        // The browser moves to the folder that held the deleted one.
        QCOMPARE(Window->ShellLink->Path(), Home);
        QCOMPARE(tree.SelectedFolder(), Home);
    }

    void PasteAfterCopyAndAfterCut() {
        Open({"src/"});
        MustWriteTestFile(Home + "/src/x.mp3", "x");
        // The quotes and the space in this name must survive the way through the clipboard's URIs
        // and back to a file name.
        MustWriteTestFile(Home + "/src/y 'z'.mp3", "y");
        FocusList();
        // The second argument tells a cut from a copy: false here, true for the next file.
        Window->ShellOperations->PutOnClipboard({Home + "/src/x.mp3"}, false);
        Item("bbPaste")->trigger();
        QCOMPARE(ReadTestFile(Home + "/x.mp3"), QByteArray("x"));
        QVERIFY(QFile::exists(Home + "/src/x.mp3"));
        QVERIFY(!ReadFileMimeData(Clipboard()).Paths.isEmpty()); // a copy pastes again

        Window->ShellOperations->PutOnClipboard({Home + "/src/y 'z'.mp3"}, true);
        // The second paste comes from the key, so both ways into the command are covered.
        QTest::keyClick(Window->ShellList->CurrentView(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ReadTestFile(Home + "/y 'z'.mp3"), QByteArray("y"));
        QVERIFY(!QFile::exists(Home + "/src/y 'z'.mp3"));
        QVERIFY(ReadFileMimeData(Clipboard()).Paths.isEmpty()); // emptied after the cut
        QVERIFY(Fixture->Dialogs.Of(TKind::Error).empty());
        // The folder src, the copied file and the moved file make three items.
        QVERIFY(WaitForCount(3));
    }

    void PasteFromAnotherProgramsCut() {
        Open({"src/"});
        MustWriteTestFile(Home + "/src/k.mp3", "k");
        auto* data = new QMimeData;
        // Just a bare URI list and the KDE mark are given, without the GNOME format: the mark
        // alone must be enough to turn the paste into a move.
        data->setData("text/uri-list", QUrl::fromLocalFile(Home + "/src/k.mp3").toEncoded());
        data->setData("application/x-kde-cutselection", "1");
        // The clipboard takes over the object, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        FocusList();
        Item("bbPaste")->trigger();
        QVERIFY(QFile::exists(Home + "/k.mp3"));
        QVERIFY(!QFile::exists(Home + "/src/k.mp3"));
    }

    // "names" is the home folder's listing after the paste and "content" what a.mp3 then holds.
    // With "keep both" the old file keeps its name and content, and the new one becomes "a
    // (2).mp3", which sorts first because a space comes before a dot.
    void ClashAnsweredEachWay_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("replace") << int(TClashAnswer::Replace) << QStringList{"a.mp3", "src"}
                                 << QByteArray("new");
        QTest::newRow("skip") << int(TClashAnswer::Skip) << QStringList{"a.mp3", "src"}
                              << QByteArray("old");
        QTest::newRow("keep both") << int(TClashAnswer::KeepBoth)
                                   << QStringList{"a (2).mp3", "a.mp3", "src"} << QByteArray("old");
    }

    void ClashAnsweredEachWay() {
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, content);
        Open({"src/"});
        MustWriteTestFile(Home + "/a.mp3", "old");
        MustWriteTestFile(Home + "/src/a.mp3", "new");
        // One answer without "apply to all" is enough, as a single file clashes.
        Fixture->Dialogs.ClashAnswers = {{TClashAnswer(answer), false}};
        Window->ShellOperations->PutOnClipboard({Home + "/src/a.mp3"}, false);
        FocusList();
        Item("bbPaste")->trigger();
        const auto clashes = Fixture->Dialogs.Of(TKind::Clash);
        QCOMPARE(clashes.size(), std::size_t(1));
        // For a clash the recorded text is the path of the file already there, not of the one
        // being pasted.
        QCOMPARE(clashes[0].Text, Home + "/a.mp3");
        QCOMPARE(FolderNames(Home), names);
        QCOMPARE(ReadTestFile(Home + "/a.mp3"), content);
        QCOMPARE(Fixture->Dialogs.Of(TKind::Progress).size(), std::size_t(1));
    }

    void ACancelledPasteSaysWhatWasNotCopied() {
        Open({"src/"});
        MustWriteTestFile(Home + "/src/x.mp3", "x");
        MustWriteTestFile(Home + "/src/y.mp3", "y");
        // The cancel comes at the first update, so both files have to turn up as not copied.
        Fixture->Dialogs.CancelAfterUpdates = 0;
        Window->ShellOperations->PutOnClipboard({Home + "/src/x.mp3", Home + "/src/y.mp3"}, false);
        FocusList();
        Item("bbPaste")->trigger();
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        // A warning rather than an error, with the count of lines equal to the files left behind;
        // %1 stands in both paths and one arg() fills both.
        QCOMPARE(warnings[0].Text,
                 QStringLiteral("The copy was cancelled.\n\nNot copied:\n%1/src/x.mp3\n"
                                "%1/src/y.mp3")
                     .arg(Home));
        QCOMPARE(FolderNames(Home), QStringList{"src"});
    }

    void FolderPastedIntoItselfIsRefused() {
        Open({"sub/"});
        MustWriteTestFile(Home + "/sub/t.mp3");
        Window->ShellOperations->PutOnClipboard({Home + "/sub"}, false);
        // The paste goes into the folder shown, so showing sub makes it both source and target.
        QVERIFY(Window->ShellLink->SetPath(Home + "/sub"));
        // Changing the folder refills the list; the focus and the paste wait for that.
        WaitForList(*Window);
        FocusList();
        Item("bbPaste")->trigger();
        const auto errors = Fixture->Dialogs.Of(TKind::Error);
        QCOMPARE(errors.size(), std::size_t(1));
        // The error names the source path, and the listing below shows that no partial copy was
        // left inside it.
        QVERIFY(errors[0].Text.contains(Home + "/sub: "));
        QCOMPARE(FolderNames(Home + "/sub"), QStringList{"t.mp3"});
    }

    void NewFolderTwice() {
        Open({"zz.mp3", "aa.mp3"});
        Window->MpegInspector->setFocus(); // created where the list is, whatever had the focus
        Item("bbNewFolder")->trigger();
        QVERIFY(QFileInfo(Home + "/New Folder").isDir());
        TShellList& list = *Window->ShellList;
        QVERIFY(list.IsEditing());
        QCOMPARE(list.FocusedItemName(), QStringLiteral("New Folder"));
        // The name is edited in a line edit that the view creates as its child, so it exists only
        // during the edit.
        auto* editor = list.CurrentView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Live 1999"));
        // Return commits the name. The rename on disk is waited for, while the check after it
        // shows that the editor has closed.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(Home + "/Live 1999").isDir(); }));
        QVERIFY(!list.IsEditing());

        // With "New Folder" there already, nothing happens and nothing is said.
        QVERIFY(QDir(Home).mkdir("New Folder"));
        Item("bbNewFolder")->trigger();
        QVERIFY(!list.IsEditing());
        // No numbered second folder appears, unlike a paste, which gives a copy another name.
        // Capitals sort before small letters in this listing.
        QCOMPARE(FolderNames(Home), (QStringList{"Live 1999", "New Folder", "aa.mp3", "zz.mp3"}));
        QVERIFY(Fixture->Dialogs.Calls.empty());
    }

    void RenameInPlaceExplainsRefusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("renamed");
        // The refused rows cover a name in use, a name that would lead into another folder and no
        // name at all. The last row is unusual but valid, and must be taken as typed.
        QTest::newRow("taken") << "b.mp3" << false;
        QTest::newRow("slash") << "x/y.mp3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("quotes and dash") << "-it's \"new\".mp3" << true;
    }

    void RenameInPlaceExplainsRefusals() {
        QFETCH(QString, typed);
        QFETCH(bool, renamed);
        Open({"a.mp3", "b.mp3"});
        TShellList& list = *Window->ShellList;
        Select(list, {"a.mp3"});
        FocusList();
        QTest::keyClick(list.CurrentView(), Qt::Key_F2);
        QVERIFY(list.IsEditing());
        auto* editor = list.CurrentView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes after a refusal too, so this wait serves every row.
        QVERIFY(QTest::qWaitFor([&] { return !list.IsEditing(); }));
        QCOMPARE(QFile::exists(Home + "/a.mp3"), !renamed);
        // Tells whether a file of the typed name is there afterwards. "b.mp3" was there before, so
        // it counts although nothing was renamed; an empty name would make the path the home
        // folder, which exists, and has to be ruled out by itself.
        QCOMPARE(QFile::exists(Home + "/" + typed) && !typed.isEmpty(),
                 renamed || typed == "b.mp3");
        // A refusal gives exactly one warning, which starts with the old name in quotes; a rename
        // gives none.
        QCOMPARE(Fixture->Dialogs.Of(TKind::Warning).size(), std::size_t(renamed ? 0 : 1));
        if (!renamed) QVERIFY(Fixture->Dialogs.Of(TKind::Warning)[0].Text.startsWith("\"a.mp3\""));
        // What was done is said in the status bar; a refusal was said already.
        QCOMPARE(Window->StatusBar->currentMessage(),
                 renamed ? QStringLiteral("\"a.mp3\" renamed to \"%1\"").arg(typed) : QString());
    }

    void TwoMasksListBothKindsAndFolders() {
        Open({"a.mp3", "b.WAV", "c.ogg", "sub/"});
        TBarCombo* mask = Window->BarManager->Combo(QStringLiteral("bcFileMask"));
        // Masks are parted by semicolons and ignore case, so "*.wav" finds b.WAV. The folder sub
        // is listed under each mask, even "*.flac", which matches no file here.
        for (const auto& [text, shown] :
             {std::pair<QString, QStringList>{"*.mp3;*.wav", {"a.mp3", "b.WAV", "sub"}},
              {"", {"a.mp3", "b.WAV", "c.ogg", "sub"}},
              {"*.flac", {"sub"}}}) {
            mask->SetText(text);
            // Calls the handler directly with the combo, after its text has been set.
            Window->bcFileMaskChange(mask);
            QCOMPARE(Window->ShellList->Filter(), text);
            QVERIFY(QTest::qWaitFor([&] { return ShownNames(*Window->ShellList) == shown; }));
            // The panel counts folders along with files: the first mask gives 3 for two files and
            // sub.
            QVERIFY(QTest::qWaitFor(
                [&] { return Panel(0) == QStringLiteral(" Objects: %1").arg(shown.size()); }));
        }
    }

    void SelectAllAndInvertKeepTheShownFile() {
        Open({"a.mp3", "b.mp3", "c.mp3"});
        Select(*Window->ShellList, {"b.mp3"});
        // The file shown is remembered, since neither command may load another one into the
        // inspector.
        const QString shown = Window->GetCurrentFileName();
        Window->MpegInspector->setFocus();
        Item("bbSelectAll")->trigger();
        QCOMPARE(Panel(1), QStringLiteral(" Selected: 3"));
        QCOMPARE(Window->GetCurrentFileName(), shown);
        // Select all moves the focus from the inspector to the list's view.
        QCOMPARE(Window->focusWidget(), Window->ShellList->CurrentView());
        // Inverting a selection that covers all three files leaves none selected, and yet the file
        // shown stays.
        Item("bbInvertSelection")->trigger();
        QCOMPARE(Panel(1), QStringLiteral(" Selected: 0"));
        QCOMPARE(Window->GetCurrentFileName(), shown);
    }

    void ViewStylesUpFolderAndClose() {
        Open({"sub/"});
        // The order matters: a button's place in the array is the view style it must set, from 0
        // for bbIcon to 3 for bbReportView.
        const char* buttons[] = {"bbIcon", "bbSmallIconView", "bbListView", "bbReportView"};
        for (int style = 0; style < 4; ++style) {
            Item(buttons[style])->trigger();
            QCOMPARE(Window->ShellList->ViewStyle(), style);
        }
        QVERIFY(Window->ShellLink->SetPath(Home + "/sub"));
        Item("bbUpFolder")->trigger();
        QCOMPARE(Window->ShellLink->Path(), Home);
        // The list gives its path with a slash at the end, the link without one.
        QCOMPARE(Window->ShellList->Path(), Home + "/");
        QVERIFY(Window->isVisible());
        Item("bbClose")->trigger();
        QVERIFY(!Window->isVisible());
    }

    void PropertiesOfTheSelection() {
        Open({"a.mp3", "sub/"});
        MustWriteTestFile(Home + "/sub/t.mp3", QByteArray(100, 't'));
        Select(*Window->ShellList, {"a.mp3", "sub"});
        FocusList();
        QSignalSpy invoked(Window->ShellList, &TShellList::CommandInvoked);
        Item("bbProperties")->trigger();
        QCOMPARE(Fixture->Dialogs.Shown.size(), std::size_t(1));
        QCOMPARE(Fixture->Dialogs.Shown[0].Name, QStringLiteral("2 items"));
        // The folder's content counts: 100 bytes in sub/t.mp3 and the 1 byte that the helper
        // writes to a.mp3 by default make 101.
        QCOMPARE(Fixture->Dialogs.Shown[0].Size, qint64(101));
        QCOMPARE(invoked.size(), 1);
    }

    // Properties with the focus neither in the list nor in the tree (the
    // inspector, a bar's box) is not lost either: it shows the file the
    // inspector shows, else what is selected; the list with nothing
    // selected shows its folder's.
    void PropertiesWithTheFocusElsewhere() {
        Open({"a.mp3", "b.mp3"});
        Select(*Window->ShellList, {"a.mp3"});
        // The inspector has the focus but no file loaded, so the selected a.mp3 is used.
        Window->MpegInspector->setFocus();
        Item("bbProperties")->trigger();
        QCOMPARE(Fixture->Dialogs.Shown.size(), std::size_t(1));
        QCOMPARE(Fixture->Dialogs.Shown[0].Name, QStringLiteral("a.mp3"));

        // Writes a real MP3 over the placeholder, so that the click loads it and the inspector has
        // a file to show. esTagged confirms that before the test goes on.
        WriteMp3File(Home + "/b.mp3", "Shown");
        QVERIFY(ClickListItem(*Window, "b.mp3"));
        QCOMPARE(Window->GetEditState(), esTagged);
        // Now the selection and the inspector disagree: a.mp3 is selected while b.mp3 is still
        // shown, and the file shown has to win.
        Select(*Window->ShellList, {"a.mp3"});
        Window->MpegInspector->setFocus();
        Item("bbProperties")->trigger();
        QCOMPARE(Fixture->Dialogs.Shown.size(), std::size_t(2));
        QCOMPARE(Fixture->Dialogs.Shown[1].Name, QStringLiteral("b.mp3"));

        // With the list in focus, an empty selection means the folder itself and not the file in
        // the inspector.
        Window->ShellList->Selection()->clear();
        FocusList();
        Item("bbProperties")->trigger();
        QCOMPARE(Fixture->Dialogs.Shown.size(), std::size_t(3));
        QCOMPARE(Fixture->Dialogs.Shown[2].Name, QFileInfo(Home).fileName());
    }

    void EnterOpensFoldersAndFiles() {
        Open({"a.mp3", "sub/"});
        QList<QUrl> opened;
        // Takes the place of the desktop's opener, so no other program starts; the URLs are kept,
        // and true reports success.
        Window->ShellOperations->OpenUrl = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        Select(*Window->ShellList, {"a.mp3"});
        FocusList();
        QTest::keyClick(Window->ShellList->CurrentView(), Qt::Key_Return);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(Home + "/a.mp3")});
        Select(*Window->ShellList, {"sub"});
        QTest::keyClick(Window->ShellList->CurrentView(), Qt::Key_Return);
        // Return on a folder moves the browser and does not reach OpenUrl, while Backspace leads
        // back to the parent.
        QCOMPARE(Window->ShellLink->Path(), Home + "/sub");
        QTest::keyClick(Window->ShellList->CurrentView(), Qt::Key_Backspace);
        QCOMPARE(Window->ShellLink->Path(), Home);
    }

    void DropCopiesAndShiftMoves() {
        Open({"target/"});
        // The dropped files come from a folder of their own, so a copy and a move can be told
        // apart by what remains there.
        QTemporaryDir outside;
        MustWriteTestFile(outside.filePath("d1.mp3"), "1");
        MustWriteTestFile(outside.filePath("d2.mp3"), "2");
        QAbstractItemView* view = Window->ShellList->CurrentView();
        const QPoint onFolder = view->visualRect(Window->ShellList->ItemIndex("target")).center();
        // A point near the lower right corner lies on no item, as the list holds a single one; a
        // drop there means the folder shown.
        const QPoint onEmpty(view->viewport()->width() - 5, view->viewport()->height() - 5);
        auto drop = [&](const QString& file, const QPoint& at, Qt::KeyboardModifiers mods) {
            // The events just borrow the data, so it is owned here and freed after the drop has
            // been handled.
            std::unique_ptr<QMimeData> data(MakeFileMimeData({file}, false));
            // The view has to accept the drag before a drop. Copy and move are both offered, which
            // leaves the choice to the keys held.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                  mods);
            QApplication::sendEvent(view->viewport(), &enter);
            QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, mods);
            QApplication::sendEvent(view->viewport(), &event);
        };
        // A drop on a folder's item goes into that folder, and without a modifier the source
        // stays.
        drop(outside.filePath("d1.mp3"), onFolder, Qt::NoModifier);
        QCOMPARE(ReadTestFile(Home + "/target/d1.mp3"), QByteArray("1"));
        QVERIFY(QFile::exists(outside.filePath("d1.mp3")));
        drop(outside.filePath("d2.mp3"), onEmpty, Qt::ShiftModifier);
        QCOMPARE(ReadTestFile(Home + "/d2.mp3"), QByteArray("2"));
        QVERIFY(!QFile::exists(outside.filePath("d2.mp3")));
    }
};

// Written out instead of QTEST_MAIN because the environment must be set before QApplication and
// the code under test read it.
int main(int argc, char** argv) {
    // The trash lives in a folder of the test's own, and the home folder on
    // the file system of the test's folders, so that their items go to the
    // home trash wherever the temporary folders are.
    QTemporaryDir data;
    // Both folders are declared before the application and the test, so they are removed after
    // those have gone.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    TFileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileCommandsTest.moc"
