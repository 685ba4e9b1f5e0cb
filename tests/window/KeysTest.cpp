// The commands' keys, pressed as a user presses them (to the widget with the
// focus, through the window's shortcut handling): each reaches its command
// from the list or the tree, the menus show them, no two commands share one,
// and an inspector row being edited keeps the keys that edit its text.

#include "TagWindowDriver.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "editor/tag/EditState.h"
#include "window/bars/BarManager.h"
#include "window/files/FileClipboard.h"
#include "window/files/ShellOperations.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainCommands.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

namespace {

using TKind = TRecordingDialogs::TKind;

// Where the user is when pressing the key.
enum class TFocus {
    List,
    // The tree cases lean on the tree's current entry: after ShowFolder on "sub" the keys act on
    // "sub" itself, as the copy and delete cases check.
    Tree,
    // Wherever the case's preparation left it (an inspector row's editor).
    AsLeft
};

// A window on a folder of two tagged files and a sub-folder, and what the
// cases watch through it.
struct TScene {
    // Declared before Window, so that the window is destroyed first, while the folders and the
    // recording dialogs it was opened with still exist.
    TWindowFixture Fixture;
    std::unique_ptr<TfmMain> Window;
    // Empty until Open fills it; the expected paths in the cases are built from it.
    QString Home;
    QStringList Trashed;     // what the Delete verb handed to the trash
    int Refreshes = 0;       // the list's Refreshed signals since the count was started
    QString ModalClass;      // the class of the modal dialog a command opened
    QTemporaryDir Elsewhere; // a folder the list does not show

    // Dereferences Window, so it may be called only once Open has returned true.
    TShellList& List() const { return *Window->ShellList; }
    QString Handbook() const {
        return Fixture.Root.filePath(QStringLiteral("share/handbook/index.html"));
    }

    // Has to succeed before anything else in the scene is used. The folder is filled before the
    // window opens, so its first listing already holds the two files and "sub", three entries in
    // all. The first step that fails ends it with false.
    bool Open() {
        Home = Fixture.Home();
        // The titles and artists are what the inspector cases read back: "Alpha" and "Artist A"
        // for a.mp3.
        if (!WriteFileBytes(Home + "/a.mp3", Mp3WithTag(fixtures::TrackTag("Alpha", "Artist A", "",
                                                                           "", "", 1, 12))) ||
            !WriteFileBytes(Home + "/b.mp3", Mp3WithTag(fixtures::TrackTag("Bravo", "Artist B", "",
                                                                           "", "", 2, 12))) ||
            !QDir(Home).mkpath(QStringLiteral("sub")) ||
            !QDir().mkpath(QFileInfo(Handbook()).path()) ||
            !WriteTestFile(Handbook(), "<html></html>"))
            return false;
        Window = Fixture.Open();
        if (!Window) return false;
        // Qt has a focus widget and runs window shortcuts only in an active window. Without this
        // wait, Run could find no focus widget, or the key could reach no command.
        Window->activateWindow();
        if (!QTest::qWaitForWindowActive(Window.get())) return false;
        // Replaces the real trash for this window: the paths are only noted, and all are reported
        // as trashed. The files stay where they are, so the delete cases look at Trashed and not
        // at the folder.
        Window->ShellOperations->Trash = [this](const QStringList& paths, const auto&) {
            Trashed << paths;
            TTrashOutcome outcome;
            outcome.Trashed = paths;
            return outcome;
        };
        return true;
    }

    // The selection is cleared once and each name is then added to it, so {"a.mp3", "b.mp3"}
    // leaves both rows selected and b.mp3, the last, current. The names must be in the folder
    // shown.
    void Select(const QStringList& names) {
        List().Selection()->clear();
        for (const QString& name : names)
            List().Selection()->setCurrentIndex(
                List().ItemIndex(name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Waits for the path and the loading together, since the new path alone does not say that the
    // entries are there. Gives false when the wait times out, so callers wrap it in QVERIFY. The
    // folder must be a clean path, as it is compared with one.
    bool ShowFolder(const QString& folder) {
        Window->ShellLink->SetPath(folder);
        return QTest::qWaitFor(
            [&] { return QDir::cleanPath(List().Path()) == folder && List().IsLoaded(); });
    }

    // Counts the list's refreshes from now on, once the start's have passed.
    void CountRefreshes() {
        QTest::qWait(100);
        // The connection has no context object and lasts as long as the list, so a second call in
        // one scene would count each refresh twice.
        QObject::connect(&List(), &TShellList::Refreshed, [this] { ++Refreshes; });
    }

    // Records the class of the next modal dialog and closes it.
    void CloseNextModal() {
        // To be called before the key is pressed: a dialog run with its own event loop keeps the
        // key press from returning until it is closed. The timer fires inside that loop and closes
        // the dialog, after which Run goes on to Check.
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No dialog yet, or one not shown yet: the next tick, 20 ms later, looks again.
            if (!dialog || !dialog->isVisible()) return;
            // Stopped before the dialog is rejected, so that no further tick can take a second
            // dialog for the one awaited.
            poll->stop();
            poll->deleteLater();
            // Read while the dialog is still open, since closing may be followed by its deletion.
            ModalClass = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        poll->start();
    }

    QStringList ClipboardFiles() const {
        return ReadFileMimeData(QApplication::clipboard()->mimeData()).Paths;
    }

    // The line edit of an open text row.
    QLineEdit* RowEditor(TInfoRowId row) const {
        // Null when the row has no editor open, or has one that is not a line edit. Looked up
        // afresh on every call, so a check sees the editor as it is after the key and not a
        // pointer kept from before it.
        return qobject_cast<QLineEdit*>(
            Window->MpegInspector->indexWidget(Window->MpegInspector->model()->index(
                InspectorIndex(row), TInspectorModel::ValueColumn)));
    }
};

// One key press as data. Run opens a fresh scene, calls Prepare, sets the focus, presses Keys and
// calls Check, in that order; Prepare therefore cannot rely on the focus it leaves unless Focus is
// AsLeft.
struct TKeyCase {
    // Also the name of the test's data row, so it should be unique within its table.
    const char* Name;
    const char* Keys; // as QKeySequence reads them, in the portable spelling
    TFocus Focus;
    std::function<void(TScene&)> Prepare;
    std::function<void(TScene&)> Check;
};

// Stands in for an empty std::function, which would throw when Run calls it.
void Nothing(TScene&) {}

// Leaves a.mp3 as the only selected entry, its title changed from "Alpha" to "Echo" and not saved.
// The cases, the menu test and the key test all use it as the "edited" state, and filesAlone
// checks for just these values.
void ShowEditedTitle(TScene& s) {
    QVERIFY(ClickListItem(*s.Window, "a.mp3"));
    QCOMPARE(RowText(*s.Window, TInfoRowId::irTitle), QStringLiteral("Alpha"));
    QVERIFY(TypeIntoRow(*s.Window, TInfoRowId::irTitle, "Echo"));
    QCOMPARE(s.Window->GetEditState(), esModified);
}

// The commands, each from where its key is meant to work.
const std::vector<TKeyCase>& CommandCases() {
    // Static, so the test and its data function see the same vector and an index made by one is
    // valid in the other.
    static const std::vector<TKeyCase> cases = {
        {"Save Tag", "Ctrl+S", TFocus::List, ShowEditedTitle,
         [](TScene& s) {
             const auto asked = s.Fixture.Dialogs.Of(TKind::Confirm);
             // The question is the sign that the command ran; exactly one shows that the key did
             // not run it twice.
             QCOMPARE(asked.size(), std::size_t(1));
             QVERIFY(asked[0].Text.startsWith("Do you want to write ID3 tag to"));
         }},
        {"Save Tag, from the row being edited", "Ctrl+S", TFocus::AsLeft,
         [](TScene& s) {
             QVERIFY(ClickListItem(*s.Window, "a.mp3"));
             QVERIFY(OpenRowEditor(*s.Window, TInfoRowId::irTitle));
             // Typed into the open editor and left there, so that Ctrl+S arrives in the middle of
             // the edit, with the focus still in the row.
             QTest::keyClicks(s.RowEditor(TInfoRowId::irTitle), "x");
         },
         [](TScene& s) { QCOMPARE(s.Fixture.Dialogs.Of(TKind::Confirm).size(), std::size_t(1)); }},
        {"Undo Edit Tag, while the tag shown is edited", "Ctrl+Z", TFocus::List, ShowEditedTitle,
         [](TScene& s) {
             // The title goes from "Echo" back to "Alpha" and the state from esModified to
             // esTagged.
             QCOMPARE(RowText(*s.Window, TInfoRowId::irTitle), QStringLiteral("Alpha"));
             QCOMPARE(s.Window->GetEditState(), esTagged);
             // Not the newest write as well.
             QVERIFY(s.Fixture.Dialogs.Calls.empty());
         }},
        {"Undo, nothing edited: the newest write", "Ctrl+Z", TFocus::List,
         [](TScene& s) { QVERIFY(ClickListItem(*s.Window, "a.mp3")); },
         [](TScene& s) {
             // The scene has written no tag, so the command can only say that there is nothing to
             // undo. That warning shows which of the two commands on Ctrl+Z was reached.
             const auto warned = s.Fixture.Dialogs.Of(TKind::Warning);
             QCOMPARE(warned.size(), std::size_t(1));
             QCOMPARE(warned[0].Text, QStringLiteral("There is nothing to undo."));
         }},
        {"Refresh", "F5", TFocus::List, [](TScene& s) { s.CountRefreshes(); },
         [](TScene& s) { QTRY_VERIFY(s.Refreshes > 0); }},
        {"Properties", "Alt+Return", TFocus::List, [](TScene& s) { s.Select({"a.mp3"}); },
         [](TScene& s) {
             const auto shown = s.Fixture.Dialogs.Of(TKind::Properties);
             QCOMPARE(shown.size(), std::size_t(1));
             QVERIFY2(shown[0].Text.contains("a.mp3"), qPrintable(shown[0].Text));
         }},
        {"Rename, in the list", "F2", TFocus::List, [](TScene& s) { s.Select({"b.mp3"}); },
         [](TScene& s) { QVERIFY(s.List().IsEditing()); }},
        {"Rename, in the tree", "F2", TFocus::Tree, Nothing,
         [](TScene& s) {
             // An index widget on the current entry is the open name editor.
             QVERIFY(s.Window->ShellTree->indexWidget(s.Window->ShellTree->currentIndex()));
         }},
        {"New Folder", "Ctrl+Shift+N", TFocus::List, Nothing,
         [](TScene& s) { QTRY_VERIFY(QFileInfo(s.Home + "/New Folder").isDir()); }},
        {"Parent Folder", "Alt+Up", TFocus::List,
         [](TScene& s) { QVERIFY(s.ShowFolder(s.Home + "/sub")); },
         [](TScene& s) { QTRY_COMPARE(QDir::cleanPath(s.List().Path()), s.Home); }},
        {"Parent Folder, in the tree", "Alt+Up", TFocus::Tree,
         [](TScene& s) { QVERIFY(s.ShowFolder(s.Home + "/sub")); },
         [](TScene& s) { QTRY_COMPARE(QDir::cleanPath(s.List().Path()), s.Home); }},
        {"Parent Folder by Backspace, as before", "Backspace", TFocus::List,
         [](TScene& s) { QVERIFY(s.ShowFolder(s.Home + "/sub")); },
         [](TScene& s) { QTRY_COMPARE(QDir::cleanPath(s.List().Path()), s.Home); }},
        {"Select All", "Ctrl+A", TFocus::List, [](TScene& s) { s.Select({"a.mp3"}); },
         [](TScene& s) { QCOMPARE(s.List().SelectedCount(), s.List().ItemCount()); }},
        {"Cut", "Ctrl+X", TFocus::List, [](TScene& s) { s.Select({"a.mp3"}); },
         [](TScene& s) {
             QCOMPARE(s.ClipboardFiles(), QStringList{s.Home + "/a.mp3"});
             // The mark on the entry is what tells Cut from Copy here, as both put the same path
             // on the clipboard; the Copy case checks that it is absent.
             QVERIFY(s.List().IsShownCut(s.List().ItemIndex("a.mp3")));
         }},
        {"Copy", "Ctrl+C", TFocus::List,
         [](TScene& s) {
             s.Select({"a.mp3", "b.mp3"});
         },
         [](TScene& s) {
             QCOMPARE(s.ClipboardFiles(), (QStringList{s.Home + "/a.mp3", s.Home + "/b.mp3"}));
             QVERIFY(!s.List().IsShownCut(s.List().ItemIndex("a.mp3")));
         }},
        {"Copy, in the tree", "Ctrl+C", TFocus::Tree,
         [](TScene& s) { QVERIFY(s.ShowFolder(s.Home + "/sub")); },
         [](TScene& s) { QCOMPARE(s.ClipboardFiles(), QStringList{s.Home + "/sub"}); }},
        {"Paste", "Ctrl+V", TFocus::List,
         [](TScene& s) {
             // The file lies outside the folder shown, so a p.mp3 in the home folder with this
             // text can only have come from the paste.
             MustWriteTestFile(s.Elsewhere.filePath("p.mp3"), "pasted");
             QApplication::clipboard()->setMimeData(
                 MakeFileMimeData({s.Elsewhere.filePath("p.mp3")}, false));
         },
         [](TScene& s) { QTRY_COMPARE(ReadTestFile(s.Home + "/p.mp3"), QByteArray("pasted")); }},
        {"Delete", "Del", TFocus::List,
         [](TScene& s) {
             s.Select({"b.mp3"});
             // The answer has to be in place before the key is pressed, as the question comes up
             // during the key press.
             s.Fixture.Dialogs.Answers = {true};
         },
         [](TScene& s) { QCOMPARE(s.Trashed, QStringList{s.Home + "/b.mp3"}); }},
        {"Delete, in the tree", "Del", TFocus::Tree,
         [](TScene& s) {
             QVERIFY(s.ShowFolder(s.Home + "/sub"));
             s.Fixture.Dialogs.Answers = {true};
         },
         [](TScene& s) { QCOMPARE(s.Trashed, QStringList{s.Home + "/sub"}); }},
        {"Tag Selected Files", "Ctrl+T", TFocus::List,
         [](TScene& s) {
             s.Select({"a.mp3", "b.mp3"});
             s.CloseNextModal();
         },
         [](TScene& s) { QCOMPARE(s.ModalClass, QStringLiteral("TBatchDialog")); }},
        {"Export List", "Ctrl+E", TFocus::List, [](TScene& s) { s.CloseNextModal(); },
         [](TScene& s) { QCOMPARE(s.ModalClass, QStringLiteral("TExportDialog")); }},
        {"Handbook", "F1", TFocus::List, Nothing,
         [](TScene& s) {
             const auto opened = s.Fixture.Dialogs.Of(TKind::OpenLink);
             QCOMPARE(opened.size(), std::size_t(1));
             QCOMPARE(opened[0].Text, QUrl::fromLocalFile(s.Handbook()).toString());
         }},
        {"Close", "Ctrl+Q", TFocus::List, Nothing,
         [](TScene& s) { QTRY_VERIFY(!s.Window->isVisible()); }},
    };
    return cases;
}

// A row of the inspector being edited: its keys act on its text, and the
// commands bound to the same keys do nothing.
const std::vector<TKeyCase>& RowCases() {
    // The title edited and saved in the rows, the artist's editor open.
    static const auto openArtist = [](TScene& s) {
        // The editor must open on the artist after the title is finished: the title's edit is then
        // pending in the window while the key goes to another row's text.
        ShowEditedTitle(s);
        QVERIFY(OpenRowEditor(*s.Window, TInfoRowId::irArtist));
        QVERIFY(s.RowEditor(TInfoRowId::irArtist));
    };
    // Nothing of the files changed, and the title's edit stands.
    static const auto filesAlone = [](TScene& s) {
        // Each line would catch a command that took the key from the row: Delete fills Trashed,
        // Ctrl+A would select three entries instead of one, Ctrl+C or Ctrl+X would put a.mp3 on
        // the clipboard, Undo Edit Tag would bring "Alpha" back, and Alt+Up would leave the
        // folder.
        QVERIFY(s.Trashed.isEmpty());
        QVERIFY(s.Fixture.Dialogs.Calls.empty());
        QCOMPARE(s.List().SelectedCount(), 1);
        QCOMPARE(FolderNames(s.Home), (QStringList{"a.mp3", "b.mp3", "sub"}));
        QVERIFY(s.ClipboardFiles().isEmpty());
        QCOMPARE(RowText(*s.Window, TInfoRowId::irTitle), QStringLiteral("Echo"));
        QCOMPARE(s.Window->GetEditState(), esModified);
        QCOMPARE(QDir::cleanPath(s.List().Path()), s.Home);
    };
    static const std::vector<TKeyCase> cases = {
        {"Ctrl+Z undoes the typing", "Ctrl+Z", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             // Puts the cursor at the end with nothing selected, so the letters are appended to
             // "Artist A" and do not replace it.
             s.RowEditor(TInfoRowId::irArtist)->end(false);
             QTest::keyClicks(s.RowEditor(TInfoRowId::irArtist), "xyz");
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->text(), QStringLiteral("Artist Axyz"));
         },
         [](TScene& s) {
             // A single Ctrl+Z takes back all three letters, as QLineEdit undoes a run of typing
             // as one step.
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->text(), QStringLiteral("Artist A"));
             filesAlone(s);
         }},
        {"Ctrl+A selects the row's text", "Ctrl+A", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             // Starts from no selection, so that the text found selected afterwards is the key's
             // doing.
             s.RowEditor(TInfoRowId::irArtist)->deselect();
         },
         [](TScene& s) {
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->selectedText(),
                      QStringLiteral("Artist A"));
             filesAlone(s);
         }},
        {"Ctrl+C copies the row's text", "Ctrl+C", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             s.RowEditor(TInfoRowId::irArtist)->selectAll();
         },
         [](TScene& s) {
             QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Artist A"));
             filesAlone(s);
         }},
        {"Ctrl+X cuts the row's text", "Ctrl+X", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             // Seven characters from position 0 are "Artist " with its space, which leaves "A" in
             // the row.
             s.RowEditor(TInfoRowId::irArtist)->setSelection(0, 7);
         },
         [](TScene& s) {
             QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Artist "));
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->text(), QStringLiteral("A"));
             filesAlone(s);
         }},
        {"Ctrl+V pastes into the row", "Ctrl+V", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             QApplication::clipboard()->setText(QStringLiteral("Golf"));
             // With everything selected the paste replaces the text, giving "Golf" and not "Artist
             // AGolf".
             s.RowEditor(TInfoRowId::irArtist)->selectAll();
         },
         [](TScene& s) {
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->text(), QStringLiteral("Golf"));
             filesAlone(s);
         }},
        {"Delete deletes a character", "Del", TFocus::AsLeft,
         [](TScene& s) {
             openArtist(s);
             s.RowEditor(TInfoRowId::irArtist)->setCursorPosition(0);
         },
         [](TScene& s) {
             QCOMPARE(s.RowEditor(TInfoRowId::irArtist)->text(), QStringLiteral("rtist A"));
             filesAlone(s);
         }},
        {"Ctrl+C on a read-only row copies its value", "Ctrl+C", TFocus::AsLeft,
         [](TScene& s) {
             ShowEditedTitle(s);
             TInspector* inspector = s.Window->MpegInspector;
             inspector->setCurrentIndex(inspector->model()->index(
                 InspectorIndex(TInfoRowId::irSize), TInspectorModel::ValueColumn));
             // With no editor open, the key goes to the inspector itself, which has to copy the
             // value of its current row.
             QVERIFY(!inspector->IsEditing());
             QVERIFY(inspector->hasFocus());
         },
         [](TScene& s) {
             QCOMPARE(QApplication::clipboard()->text(), RowText(*s.Window, TInfoRowId::irSize));
             // Two empty texts would also compare equal above.
             QVERIFY(!QApplication::clipboard()->text().isEmpty());
             filesAlone(s);
         }},
        {"Ctrl+Z in the genre list keeps the edits", "Ctrl+Z", TFocus::AsLeft,
         [](TScene& s) {
             ShowEditedTitle(s);
             QVERIFY(OpenRowEditor(*s.Window, TInfoRowId::irGenre));
         },
         filesAlone},
        {"Alt+Up in the genre list stays in the folder", "Alt+Up", TFocus::AsLeft,
         [](TScene& s) {
             ShowEditedTitle(s);
             QVERIFY(OpenRowEditor(*s.Window, TInfoRowId::irGenre));
         },
         filesAlone},
    };
    return cases;
}

void AddRows(const std::vector<TKeyCase>& cases) {
    QTest::addColumn<int>("index");
    // The row carries only its place in the table, since the functions of a case are no type that
    // test data can hold without registering it.
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].Name) << int(i);
}

void AddStates() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("nothing edited") << false;
    QTest::newRow("the tag shown edited") << true;
}

void Run(const TKeyCase& c) {
    TScene scene;
    QVERIFY(scene.Open());
    c.Prepare(scene);
    // A QVERIFY that fails in Prepare returns from Prepare alone, so Run has to stop here itself.
    if (QTest::currentTestFailed()) return;
    switch (c.Focus) {
    case TFocus::List:
        scene.List().CurrentView()->setFocus();
        break;
    case TFocus::Tree:
        scene.Window->ShellTree->setFocus();
        break;
    case TFocus::AsLeft:
        break;
    }
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keySequence(focus, QKeySequence(QString::fromLatin1(c.Keys)));
    // Lets the events the key has queued be handled before Check; checks of slower work wait for
    // it with QTRY.
    QTest::qWait(1);
    c.Check(scene);
}

// Every action of the menus, with the menu it stands in.
std::vector<std::pair<QMenu*, QAction*>> MenuEntries(TfmMain& window) {
    // Takes the entries directly in each menu and does not go down into submenus. An action
    // standing in two menus comes out twice.
    std::vector<std::pair<QMenu*, QAction*>> entries;
    for (const TMenuDef& def : MainCommands::Menus) {
        QMenu* menu = window.BarManager->Menu(QString::fromLatin1(def.Item));
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) entries.emplace_back(menu, action);
    }
    return entries;
}

} // namespace

// Every data row gets a window of its own; what the rows share is the application, its clipboard
// and the folders made in main.
class TKeysTest : public QObject {
    Q_OBJECT

private slots:
    // The clipboard outlives each scene, and files left on it by Cut or Copy would fail filesAlone
    // in a later row.
    void cleanup() { QApplication::clipboard()->clear(); }

    void EachKeyReachesItsCommand_data() { AddRows(CommandCases()); }
    void EachKeyReachesItsCommand() {
        QFETCH(int, index);
        Run(CommandCases()[std::size_t(index)]);
    }

    void RowBeingEditedKeepsItsKeys_data() { AddRows(RowCases()); }
    void RowBeingEditedKeepsItsKeys() {
        QFETCH(int, index);
        Run(RowCases()[std::size_t(index)]);
    }

    // Ctrl+Z moves between Undo Edit Tag and Edit › Undo: both tests run
    // before and after the tag shown was edited.
    void MenusShowTheKeys_data() { AddStates(); }
    // What a screen reader reads of a menu entry is what the menu draws
    // beside it: every key a command has now stands beside it in a menu, and
    // every key of the table is a command's in one state or the other.
    void MenusShowTheKeys() {
        QFETCH(bool, edited);
        TScene scene;
        QVERIFY(scene.Open());
        if (edited) ShowEditedTitle(scene);
        std::map<QString, QString> shown; // item name: the key its menu entry shows
        for (const auto& [menu, action] : MenuEntries(*scene.Window)) {
            QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(entries);
            // The entry is found by the action behind it, so its position among the children need
            // not match its position in the menu.
            for (int i = 0; i < entries->childCount(); ++i)
                if (QAccessibleInterface* entry = entries->child(i);
                    entry && entry->object() == action)
                    shown[action->objectName()] = entry->text(QAccessible::Accelerator);
        }
        for (const MainCommands::TCommand& command : MainCommands::Commands) {
            const QString name = QString::fromLatin1(command.Item.Name);
            const QKeySequence key = scene.Window->BarManager->Item(name)->shortcut();
            // A command may have no key in this state, as with the two that take turns at Ctrl+Z.
            if (key.isEmpty()) continue;
            // Asked before shown[name] is read, which would insert an empty text for a missing
            // name.
            QVERIFY2(shown.count(name), qPrintable(name + " has a key but stands in no menu"));
            // Native spelling, as the menu shows it to the user.
            QCOMPARE(shown[name], key.toString(QKeySequence::NativeText));
        }
        // True if a command whose key holds only while a tag is edited has its keys from the table
        // now. That must be so in the edited row and not in the other, which shows that the key
        // really moves.
        const bool shared =
            std::any_of(MainCommands::Commands.begin(), MainCommands::Commands.end(),
                        [&](const MainCommands::TCommand& command) {
                            const QAction* item = scene.Window->BarManager->Item(
                                QString::fromLatin1(command.Item.Name));
                            return command.Scope == MainCommands::TKeyScope::WhileTagEdited &&
                                   item->shortcuts() == MainCommands::CommandKeys(command);
                        });
        QCOMPARE(shared, edited);
    }

    void NoTwoCommandsShareAKey_data() { AddStates(); }
    // A key bound twice runs neither command (Qt reports it as ambiguous);
    // the views' own keys stay theirs too.
    void NoTwoCommandsShareAKey() {
        QFETCH(bool, edited);
        TScene scene;
        QVERIFY(scene.Open());
        if (edited) ShowEditedTitle(scene);
        // The views' own keys are entered first by hand, because they are not found among the
        // actions walked below.
        std::map<QString, QString> owners = {
            {QKeySequence(Qt::Key_Backspace).toString(), "the list's Backspace (parent folder)"},
            {QKeySequence(Qt::Key_Return).toString(), "the list's Return (open)"},
            {QKeySequence(Qt::Key_Enter).toString(), "the list's Enter (open)"},
        };
        const auto claim = [&](const QKeySequence& key, const QString& owner) {
            // emplace keeps the first owner and points to it. The same owner may claim a key
            // again, as a command found both in the table and in a menu does; a second owner
            // fails, with both named.
            const auto [at, added] = owners.emplace(key.toString(), owner);
            QVERIFY2(
                added || at->second == owner,
                qPrintable(key.toString() + " is both " + at->second + "'s and " + owner + "'s"));
        };
        // The commands of the table, as the window bound them.
        for (const MainCommands::TCommand& command : MainCommands::Commands) {
            const QString name = QString::fromLatin1(command.Item.Name);
            for (const QKeySequence& key : scene.Window->BarManager->Item(name)->shortcuts())
                claim(key, name);
        }
        // The menus, with whatever else they hold.
        for (const auto& [menu, action] : MenuEntries(*scene.Window))
            for (const QKeySequence& key : action->shortcuts())
                claim(key, action->objectName());
    }
};

// Written out instead of QTEST_MAIN because the environment has to be set before QApplication is
// made. The two folders are declared before it and so are removed after it is gone.
int main(int argc, char** argv) {
    // The trash and the home folder of the test's own.
    QTemporaryDir data;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    TKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KeysTest.moc"
