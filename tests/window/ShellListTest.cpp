// The folder browser on its own: masks, the file list's styles, selection
// and refresh, the places box and the link that keeps them together.

#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellList.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/shell/FileMask.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellTree.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Drives the folder browser's widgets over one temporary folder that initTestCase() fills once
// with six files and two folders. The expected counts rest on that content (6 + 2 = 8), so a test
// that adds, renames or removes a file has to put it back before it ends. Most tests get their
// list from Show(), and cleanup() destroys it afterwards.
class TShellListTest : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Null until a test makes a list, and null again after cleanup().
    std::unique_ptr<TShellList> List;

    // Makes a new list on Dir and waits up to 10 seconds for its listing; false means it did not
    // load in time. The wait runs the event loop, which the loading needs. The filter is set
    // before the path, so the folder is listed with it from the start.
    bool Show(const QString& filter) {
        List = std::make_unique<TShellList>();
        List->SetFilter(filter);
        List->SetPath(Dir.path());
        List->resize(400, 300);
        List->show();
        return QTest::qWaitFor([&] { return List->IsLoaded(); }, 10000);
    }

private slots:
    void initTestCase() {
        // The names cover what the filter rows turn on: capitals in the extension, no extension at
        // all and a leading dot. The files are empty, as only their names matter here.
        for (const char* name : {"a.mp3", "B.MP2", "c.Mp3", "d.wav", "noext", ".hidden.mp3"})
            QVERIFY(WriteTestFile(Dir.filePath(QString::fromLatin1(name)), QByteArray()));
        QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("sub")));
        // A folder whose name fits a file mask, to show that folders are listed as folders and not
        // by the mask.
        QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("tracks.wav")));
    }

    // QtTest calls this after each test and each data row, failed ones included, so no list
    // outlives the row that made it.
    void cleanup() { List.reset(); }

    void Masks_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("masks");
        QTest::newRow("one") << "*.mp?" << QStringList{QStringLiteral("*.mp?")};
        QTest::newRow("two") << "*.mp3;*.wav"
                             << QStringList{QStringLiteral("*.mp3"), QStringLiteral("*.wav")};
        // Cut at the semicolons this gives four parts, two of them empty. Blanks are trimmed and
        // empty parts dropped, which leaves two masks.
        QTest::newRow("blanks and empty parts")
            << " *.mp3 ;; *.ogg;" << QStringList{QStringLiteral("*.mp3"), QStringLiteral("*.ogg")};
        // Taken literally, *.* would ask for a dot and miss a name such as noext, so it becomes a
        // plain *.
        QTest::newRow("every file") << "*.*" << QStringList{QStringLiteral("*")};
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("only separators") << ";" << QStringList();
    }

    void Masks() {
        QFETCH(QString, filter);
        QFETCH(QStringList, masks);
        QCOMPARE(MaskList(filter), masks);
    }

    void Filter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        // Added to each row below, since masks hold back files only: tracks.wav is expected even
        // under *.mp?.
        const QStringList folders = {QStringLiteral("sub"), QStringLiteral("tracks.wav")};
        // The question mark stands for one character, so B.MP2 fits as well as the mp3 files. Four
        // files and two folders make six items.
        QTest::newRow("mp? without regard to case")
            << "*.mp?"
            << QStringList{QStringLiteral(".hidden.mp3"), QStringLiteral("B.MP2"),
                           QStringLiteral("a.mp3"), QStringLiteral("c.Mp3")} +
                   folders;
        QTest::newRow("two masks")
            << "*.MP3;*.wav"
            << QStringList{QStringLiteral(".hidden.mp3"), QStringLiteral("a.mp3"),
                           QStringLiteral("c.Mp3"), QStringLiteral("d.wav")} +
                   folders;
        QTest::newRow("nothing matches") << "*.flac" << folders;
        // No mask at all means no restriction, not an empty list.
        QTest::newRow("empty lists every file")
            << ""
            << QStringList{QStringLiteral(".hidden.mp3"), QStringLiteral("B.MP2"),
                           QStringLiteral("a.mp3"),       QStringLiteral("c.Mp3"),
                           QStringLiteral("d.wav"),       QStringLiteral("noext")} +
                   folders;
        QTest::newRow("star dot star lists every file")
            << "*.*"
            << QStringList{QStringLiteral(".hidden.mp3"), QStringLiteral("B.MP2"),
                           QStringLiteral("a.mp3"),       QStringLiteral("c.Mp3"),
                           QStringLiteral("d.wav"),       QStringLiteral("noext")} +
                   folders;
    }

    void Filter() {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        QVERIFY(Show(filter));
        // This sort goes by character code, so B.MP2 comes before a.mp3. The comparison needs
        // ShownNames() to give the same order.
        names.sort();
        QTRY_COMPARE(ShownNames(*List), names);
        QCOMPARE(List->ItemCount(), names.size());
    }

    void ChangingTheFilterRefreshes() {
        QVERIFY(Show(QStringLiteral("*.mp?")));
        // Lets signals still due from the first listing arrive before the spy is attached, so that
        // they are not taken for the refresh under test.
        QTest::qWait(20);
        QSignalSpy refreshed(List.get(), &TShellList::Refreshed);
        List->SetFilter(QStringLiteral("*.wav"));
        QTRY_VERIFY(refreshed.count() >= 1);
        // d.wav and the two folders.
        QCOMPARE(List->ItemCount(), 3);
    }

    void RefreshedComesWithTheListing() {
        // Show() is not used here, because the handler has to be connected before SetPath() starts
        // the listing whose signal it waits for.
        List = std::make_unique<TShellList>();
        List->SetFilter(QString());
        // No listing can have this count, so it tells "not refreshed yet" from "refreshed while
        // empty".
        int countWhenRefreshed = -1;
        // The count is read inside the handler, which shows that the items are already there when
        // the signal is sent.
        connect(List.get(), &TShellList::Refreshed, this,
                [&](TShellList* sender) { countWhenRefreshed = sender->ItemCount(); });
        List->SetPath(Dir.path());
        List->show();
        QTRY_COMPARE(countWhenRefreshed, 8);
        QVERIFY(List->IsLoaded());
        // The list's path ends with a slash, while QTemporaryDir's, the tree's and the link's do
        // not.
        QCOMPARE(List->Path(), Dir.path() + QLatin1Char('/'));

        // A file that appears later is counted after the next refresh.
        QVERIFY(WriteTestFile(Dir.filePath(QStringLiteral("late.mp3")), QByteArray()));
        // Nothing asks for a refresh here: the list has to notice the new file by itself, hence
        // the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(countWhenRefreshed, 9, 10000);
        // Tests the opposite change and also brings the folder back to the eight items that later
        // tests count.
        QFile::remove(Dir.filePath(QStringLiteral("late.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(countWhenRefreshed, 8, 10000);
    }

    void ViewStylesShareOneSelection() {
        QVERIFY(Show(QString()));
        QTRY_COMPARE(List->ItemCount(), 8);
        QTreeView* report = List->ReportView();
        const QModelIndex root = report->rootIndex();
        report->setFocus();
        // Rows 2 to 4 across columns 0 to 3 are twelve cells, yet three are expected below: the
        // count goes by rows.
        report->selectionModel()->select(
            QItemSelection(List->Model()->index(2, 0, root), List->Model()->index(4, 3, root)),
            QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current item to row 3 and leaves the selection alone, so focus and
        // selection can be followed separately.
        report->selectionModel()->setCurrentIndex(List->Model()->index(3, 0, root),
                                                  QItemSelectionModel::NoUpdate);
        const QString focused = List->FocusedItemName();
        QVERIFY(!focused.isEmpty());
        QCOMPARE(List->SelectedCount(), 3);
        // Ends where it began, so that going back to the first style from the report is covered
        // too.
        for (const int style : {0, 1, 2, 3, 0}) {
            List->SetViewStyle(style);
            QCOMPARE(List->ViewStyle(), style);
            // Only style 3 shows the report view.
            QCOMPARE(List->CurrentView() == report, style == 3);
            QVERIFY(List->CurrentView()->isVisible());
            QCOMPARE(List->SelectedCount(), 3);
            QCOMPARE(List->FocusedItemName(), focused);
        }
        // The loop ended on style 0, which is the one looked at here.
        QCOMPARE(List->IconView()->viewMode(), QListView::IconMode);
        List->SetViewStyle(2);
        QCOMPARE(List->IconView()->viewMode(), QListView::ListMode);
        QCOMPARE(List->IconView()->flow(), QListView::TopToBottom);
        List->SetViewStyle(9); // ignored
        QCOMPARE(List->ViewStyle(), 2);
        // Selecting names in the icon views counts the same.
        List->IconView()->selectionModel()->select(List->Model()->index(0, 0, root),
                                                   QItemSelectionModel::Select);
        // Row 0 was selected through the icon view and adds to the three rows from the report, so
        // 3 + 1 = 4 shows one common selection.
        QCOMPARE(List->SelectedCount(), 4);
    }

    void SelectAllAndInvert() {
        QVERIFY(Show(QString()));
        QTRY_COMPARE(List->ItemCount(), 8);
        QSignalSpy all(List.get(), &TShellList::SelectedAll);
        QSignalSpy inverted(List.get(), &TShellList::InvertedSelection);
        List->SelectAll();
        QCOMPARE(List->SelectedCount(), 8);
        QCOMPARE(all.count(), 1);
        List->InvertSelection();
        QCOMPARE(List->SelectedCount(), 0);
        const QModelIndex root = List->CurrentView()->rootIndex();
        // Only column 0 of the row is selected. The inversion still has to treat the whole row as
        // selected, which leaves 8 - 1 = 7.
        List->Selection()->select(List->Model()->index(1, 0, root), QItemSelectionModel::Select);
        List->InvertSelection();
        QCOMPARE(List->SelectedCount(), 7);
        // One signal for each of the two calls, also for the one that left nothing selected.
        QCOMPARE(inverted.count(), 2);
    }

    void ClicksAndReleasedKeysAreReported() {
        QVERIFY(Show(QString()));
        QSignalSpy clicked(List.get(), &TShellList::Clicked);
        QSignalSpy released(List.get(), &TShellList::KeyUp);
        QWidget* area = List->ReportView()->viewport();
        // The test counts on the eight rows ending above this point, 5 pixels from the lower edge
        // of a list 300 high. The click is reported though it hits no item.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, area->height() - 5)); // empty space
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(List->SelectedCount(), 0);
        QTest::keyClick(List->ReportView(), Qt::Key_Down);
        QCOMPARE(released.count(), 1);
        // The key is the signal's second argument.
        QCOMPARE(released.at(0).at(1).toInt(), int(Qt::Key_Down));
    }

    void OpeningAFolderAndGoingUp() {
        QVERIFY(Show(QString()));
        QTRY_COMPARE(List->ItemCount(), 8);
        QSignalSpy opened(List.get(), &TShellList::FolderOpened);
        QTreeView* report = List->ReportView();
        const QModelIndex sub = List->ItemIndex(QStringLiteral("sub"));
        // A widget's double click arrives after the press of its first click.
        const QPoint onSub = report->visualRect(sub).center();
        QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, onSub);
        QTest::mouseDClick(report->viewport(), Qt::LeftButton, {}, onSub);
        QCOMPARE(List->Path(), Dir.filePath(QStringLiteral("sub")) + QLatin1Char('/'));
        QTest::keyClick(report, Qt::Key_Backspace);
        QCOMPARE(List->Path(), Dir.path() + QLatin1Char('/'));
        // One for entering sub and one for going up with Backspace.
        QCOMPARE(opened.count(), 2);
        // Files open no folder.
        QTRY_VERIFY(List->ItemIndex(QStringLiteral("a.mp3")).isValid());
        report->setCurrentIndex(List->ItemIndex(QStringLiteral("a.mp3")));
        QTest::keyClick(report, Qt::Key_Return);
        QCOMPARE(opened.count(), 2);
        // A path that names a file is refused.
        QVERIFY(!List->SetPath(Dir.filePath(QStringLiteral("a.mp3"))));
    }

    void ACaptionEditedInPlaceRenamesTheFile() {
        QVERIFY(Show(QString()));
        QTRY_COMPARE(List->ItemCount(), 8);
        const QModelIndex item = List->ItemIndex(QStringLiteral("noext"));
        List->ReportView()->setFocus();
        List->ReportView()->setCurrentIndex(item);
        // The edit key opens the editor on the current item, which is why focus and current index
        // are set first.
        QTest::keyClick(List->ReportView(), Qt::Key_F2);
        QVERIFY(List->IsEditing());
        // The view hands out the open editor as the widget of the edited index.
        auto* editor = qobject_cast<QLineEdit*>(List->ReportView()->indexWidget(item));
        QVERIFY(editor);
        editor->setText(QStringLiteral("renamed"));
        // Sent to the editor and not to the view, where Return would act on the item instead of
        // ending the edit.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QFile::exists(Dir.filePath(QStringLiteral("renamed"))));
        QVERIFY(!QFile::exists(Dir.filePath(QStringLiteral("noext"))));
        QVERIFY(!List->IsEditing());
        // Restores the name, since the other tests expect to find noext.
        QVERIFY(QFile::rename(Dir.filePath(QStringLiteral("renamed")),
                              Dir.filePath(QStringLiteral("noext"))));
    }

    void Places() {
        const std::vector<TPlace> places = SystemPlaces(QStringLiteral("/home/someone"));
        // Only the first two places are the same on every machine. The others depend on the
        // system, so they are merely checked for repeated paths.
        QVERIFY(places.size() >= 2);
        QCOMPARE(places[0].Path, QStringLiteral("/"));
        QCOMPARE(places[1].Path, QStringLiteral("/home/someone"));
        QStringList paths;
        for (const TPlace& place : places)
            paths << place.Path;
        // removeDuplicates() returns how many entries it took out.
        QCOMPARE(paths.removeDuplicates(), 0);

        TShellCombo combo({{QStringLiteral("/"), QStringLiteral("/")},
                           {QStringLiteral("Home"), QStringLiteral("/home/u")},
                           {QStringLiteral("Disk"), QStringLiteral("/media/u/disk")},
                           {QStringLiteral("Other"), QStringLiteral("/home/u2")}});
        // Both / and /media/u/disk hold this folder; the deepest one is chosen.
        combo.ShowFolder(QStringLiteral("/media/u/disk/music"));
        QCOMPARE(combo.CurrentPlace(), QStringLiteral("/media/u/disk"));
        combo.ShowFolder(QStringLiteral("/home/u"));
        QCOMPARE(combo.CurrentPlace(), QStringLiteral("/home/u"));
        // As mere text, both /home/u and /home/u2 begin this path. Compared by whole folder names
        // neither holds it, which leaves the root.
        combo.ShowFolder(QStringLiteral("/home/u22/x")); // not inside /home/u2
        QCOMPARE(combo.CurrentPlace(), QStringLiteral("/"));
    }

    void TheLinkKeepsAllThreeOnOneFolder() {
        TShellTree tree;
        TShellList list;
        TShellCombo combo(
            {{QStringLiteral("/"), QStringLiteral("/")}, {QStringLiteral("Here"), Dir.path()}});
        // Declared after the three widgets it points to, so it is destroyed before them.
        TShellLink link(&tree, &list, &combo);
        QSignalSpy changed(&link, &TShellLink::Changed);
        QVERIFY(link.SetPath(Dir.path()));
        QCOMPARE(list.Path(), Dir.path() + QLatin1Char('/'));
        QCOMPARE(tree.SelectedFolder(), Dir.path());
        QCOMPARE(combo.CurrentPlace(), Dir.path());
        // Three widgets moved, but the change is announced once.
        QCOMPARE(changed.count(), 1);
        QVERIFY(link.SetPath(Dir.path())); // the same folder: no change
        QCOMPARE(changed.count(), 1);

        // The tree moves the list.
        tree.setCurrentIndex(tree.Model()->index(Dir.filePath(QStringLiteral("sub"))));
        QCOMPARE(list.Path(), Dir.filePath(QStringLiteral("sub")) + QLatin1Char('/'));
        QCOMPARE(link.Path(), Dir.filePath(QStringLiteral("sub")));
        QCOMPARE(changed.count(), 2);
        // The list moves the tree.
        emit list.FolderOpened(Dir.path());
        QCOMPARE(tree.SelectedFolder(), Dir.path());
        QCOMPARE(changed.count(), 3);
        // The places box moves both.
        combo.setCurrentIndex(0);
        // QComboBox sends activated only for a user's choice and not for setCurrentIndex(), so the
        // test sends it itself. Index 0 is the place "/".
        emit combo.activated(0);
        QCOMPARE(list.Path(), QStringLiteral("/"));
        QCOMPARE(tree.SelectedFolder(), QStringLiteral("/"));
        QCOMPARE(changed.count(), 4);
        // A folder that is gone changes nothing.
        QVERIFY(!link.SetPath(Dir.filePath(QStringLiteral("gone"))));
        QCOMPARE(link.Path(), QStringLiteral("/"));
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TShellListTest)
#include "ShellListTest.moc"
