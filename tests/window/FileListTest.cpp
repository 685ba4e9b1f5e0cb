// The file list in the window as a user meets it: names that are not UTF-8
// shown, saved, stripped, copied, moved, renamed and deleted through their
// bytes; the tag columns following the tag commands; Refresh reading the
// disk; clicks that select and never open or rename; F2; small icons with
// long names; the report view's columns kept in the settings.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "WriteFaults.h"
#include "window/bars/BarManager.h"
#include "window/common/PosixPath.h"
#include "window/files/ShellOperations.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderModel.h"
#include "window/shell/FolderReader.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

// Latin-1 "café" and windows-1251 "Привет": names from old media.
const QByteArray Latin1Name("caf\xE9.mp3");
const QByteArray Cp1251Name("\xCF\xF0\xE8\xE2\xE5\xF2.mp3");

fixtures::TagSpec Tag(const std::string& title) {
    fixtures::TagSpec tag;
    tag.Title = title;
    tag.Genre = 12;
    return tag;
}

bool Exists(const QByteArray& path) {
    return ::access(path.constData(), F_OK) == 0;
}

// A desktop whose item views open an item on a single click, as KDE's does.
class TSingleClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ItemView_ActivateItemOnSingleClick) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

class TFileListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QByteArray Home(const QByteArray& name = QByteArray()) const {
        const QByteArray home = QFile::encodeName(Fixture->Home());
        return name.isEmpty() ? home : home + '/' + name;
    }
    TRecordingDialogs& Dialogs() { return Fixture->Dialogs; }
    TShellList& List() { return *Window->ShellList; }

    void Open() {
        Window = Fixture->Open();
        QVERIFY(Window);
    }

    // Selects the item called name alone and gives the list the focus.
    void SelectAlone(const QString& name) {
        const QModelIndex index = List().ItemIndex(name);
        QVERIFY2(index.isValid(), qPrintable(name));
        List().Selection()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
        List().setFocus();
    }

    void GoTo(const QByteArray& folder) {
        QVERIFY(Window->ShellLink->SetPath(PathFromNative(folder)));
        QVERIFY(WaitForList(*Window));
    }

    QString TitleCell(const QByteArray& name) {
        TFolderModel* model = List().Model();
        return model->index(model->RowOfName(name), int(TListColumn::Title)).data().toString();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(List().CurrentView(), Qt::Key(key), modifiers);
    }

private slots:
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    void cleanup() {
        Window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(Fixture->Root.path()).toStdString(), ignored);
        Fixture.reset();
        QApplication::clipboard()->clear();
    }

    void NamesThatAreNotUtf8WorkEndToEnd_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Latin-1") << Latin1Name;
        QTest::newRow("windows-1251") << Cp1251Name;
    }
    void NamesThatAreNotUtf8WorkEndToEnd() {
        QFETCH(QByteArray, name);
        const QString shown = QString::fromUtf8(name);
        QVERIFY(WriteRawFile(Home(name), Mp3WithTag(Tag("Old"))));
        for (const char* folder : {"copies", "moved"})
            QVERIFY(::mkdir(Home(folder).constData(), 0755) == 0);
        Open();
        Window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        QVERIFY(List().TagColumns());

        // Shown, saved and stripped at the path's own bytes; the tag
        // columns follow.
        QVERIFY(ClickListItem(*Window, shown));
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Old"));
        QTRY_COMPARE(TitleCell(name), QStringLiteral("Old"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, QStringLiteral("New")));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(ReadRawFile(Home(name)).right(128).mid(3, 3), QByteArray("New"));
        QTRY_COMPARE(TitleCell(name), QStringLiteral("New"));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        QVERIFY(!ReadRawFile(Home(name)).right(128).startsWith("TAG"));
        QTRY_COMPARE(TitleCell(name), QStringLiteral("no ID3v1 tag"));
        QVERIFY(Dialogs().Of(TKind::Warning).empty() && Dialogs().Of(TKind::Error).empty());
        const QByteArray content = ReadRawFile(Home(name));

        // Copied and moved through the clipboard.
        SelectAlone(shown);
        Key(Qt::Key_C, Qt::ControlModifier);
        GoTo(Home("copies"));
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ReadRawFile(Home("copies/" + name)), content);
        QTRY_VERIFY(List().ItemIndex(shown).isValid());
        GoTo(Home());
        SelectAlone(shown);
        Key(Qt::Key_X, Qt::ControlModifier);
        GoTo(Home("moved"));
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ReadRawFile(Home("moved/" + name)), content);
        QVERIFY(!Exists(Home(name)));

        // Renamed in place: the old bytes go, the typed name comes.
        QTRY_VERIFY(List().ItemIndex(shown).isValid());
        SelectAlone(shown);
        Key(Qt::Key_F2);
        auto* editor = List().CurrentView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), shown);
        editor->setText(QStringLiteral("renamed.mp3"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(Exists(Home("moved/renamed.mp3")));
        QVERIFY(!Exists(Home("moved/" + name)));

        // Deleted: the trash is handed the bytes; where no trash takes the
        // item, it goes for good.
        GoTo(Home("copies"));
        QList<QByteArray> trashed;
        Window->ShellOperations->Trash = [&](const QStringList& paths, const auto&) {
            TTrashOutcome outcome;
            for (const QString& path : paths) {
                trashed << NativePath(path);
                outcome.NoTrash.push_back({path, QStringLiteral("no trash here")});
            }
            return outcome;
        };
        SelectAlone(shown);
        Dialogs().Answers = {true, true};
        Key(Qt::Key_Delete);
        QCOMPARE(trashed, QList<QByteArray>{Home("copies/" + name)});
        QVERIFY(!Exists(Home("copies/" + name)));
        QTRY_COMPARE(List().ItemCount(), 0);
        QVERIFY(Dialogs().Of(TKind::Error).empty());
    }

    // Save and Remove read the file's row again themselves: with no watcher
    // to tell the list (as on a network mount), its size and tag columns
    // still follow what was written.
    void TheTagCommandsReadTheirRowAgain() {
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithoutTag()));
        Open();
        List().Model()->SetWatching(false);
        Window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        TFolderModel* model = List().Model();
        const auto size = [&] { return model->EntryAt(model->RowOfName("a.mp3")).Size; };
        const qint64 bare = size();
        QTRY_COMPARE(TitleCell("a.mp3"), QStringLiteral("no ID3v1 tag"));

        QVERIFY(ClickListItem(*Window, QStringLiteral("a.mp3")));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, QStringLiteral("Written")));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QTRY_COMPARE(TitleCell("a.mp3"), QStringLiteral("Written"));
        QCOMPARE(size(), bare + 128);

        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        QTRY_COMPARE(TitleCell("a.mp3"), QStringLiteral("no ID3v1 tag"));
        QCOMPARE(size(), bare);
        QVERIFY(Dialogs().Of(TKind::Warning).empty() && Dialogs().Of(TKind::Error).empty());
    }

    // The file shown is followed through a rename by another program and
    // let go when deleted, whatever bytes its names hold, also once the
    // list has moved on to another folder and no longer lists it.
    void AShownFileNotNamedInUtf8IsFollowedAndLetGo() {
        QVERIFY(WriteRawFile(Home(Latin1Name), Mp3WithTag(Tag("Old"))));
        QVERIFY(::mkdir(Home("elsewhere").constData(), 0755) == 0);
        Open();
        QVERIFY(ClickListItem(*Window, QString::fromUtf8(Latin1Name)));
        QCOMPARE(Window->GetEditState(), esTagged);
        GoTo(Home("elsewhere"));
        QVERIFY(::rename(Home(Latin1Name).constData(), Home(Cp1251Name).constData()) == 0);
        QTRY_COMPARE(Window->GetCurrentFileName(), PathFromNative(Home(Cp1251Name)));
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Old"));

        QVERIFY(::unlink(Home(Cp1251Name).constData()) == 0);
        QTRY_COMPARE(Window->GetEditState(), esNone);
        QCOMPARE(RowText(*Window, R::irTitle), QString());
    }

    // F5 and the Refresh command read the disk: a change no watcher saw (as
    // on a network mount) shows, with the size as it now is.
    void RefreshReadsTheDisk() {
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithoutTag()));
        Open();
        List().Model()->SetWatching(false);
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Tag("Grown"))));
        QVERIFY(WriteFileBytes(Fixture->Home("b.mp3"), Mp3WithoutTag()));
        QTest::qWait(200);
        QCOMPARE(List().ItemCount(), 1);
        const qint64 grown = QFileInfo(Fixture->Home("a.mp3")).size();
        SelectAlone(QStringLiteral("a.mp3"));
        Key(Qt::Key_F5);
        QTRY_COMPARE(List().ItemCount(), 2);
        TFolderModel* model = List().Model();
        QCOMPARE(model->EntryAt(model->RowOfName("a.mp3")).Size, grown);
        QCOMPARE(List().SelectedPaths(), QStringList{Fixture->Home("a.mp3")});

        QVERIFY(QFile::remove(Fixture->Home("b.mp3")));
        List().setFocus();
        Window->BarManager->Item(QStringLiteral("bbRefresh"))->trigger();
        QTRY_COMPARE(List().ItemCount(), 1);
    }

    // Even where the desktop opens items on a single click, a click only
    // selects (and shows the file); Enter and a double click open.
    void ASingleClickNeverOpensAFile() {
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Tag("Alpha"))));
        Open();
        TSingleClickStyle style;
        QAbstractItemView* view = List().CurrentView();
        view->setStyle(&style);
        QList<QUrl> opened;
        Window->ShellOperations->OpenUrl = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        QVERIFY(ClickListItem(*Window, QStringLiteral("a.mp3")));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(opened.isEmpty());
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Alpha"));
        const QPoint at = view->visualRect(List().ItemIndex(QStringLiteral("a.mp3"))).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(Fixture->Home("a.mp3"))});
        Key(Qt::Key_Return);
        QCOMPARE(opened.size(), 2);
        view->setStyle(nullptr);
    }

    // A click on an item of a selection selects that item alone, and no
    // caption editor opens however long one waits.
    void AClickInASelectionSelectsThatItemAlone() {
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            QVERIFY(WriteFileBytes(Fixture->Home(QString::fromLatin1(name)), Mp3WithoutTag()));
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("a.mp3")));
        QVERIFY(ClickListItem(*Window, QStringLiteral("b.mp3"), Qt::ControlModifier));
        QVERIFY(ClickListItem(*Window, QStringLiteral("c.mp3"), Qt::ControlModifier));
        QCOMPARE(List().SelectedCount(), 3);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(ClickListItem(*Window, QStringLiteral("b.mp3")));
        QCOMPARE(List().SelectedCount(), 1);
        QCOMPARE(List().FocusedItemName(), QStringLiteral("b.mp3"));
        QTest::qWait(2 * QApplication::doubleClickInterval());
        QVERIFY(!List().IsEditing());
    }

    void F2SelectsTheNameWithoutItsExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("selected");
        QTest::newRow("file") << "song.mp3" << false << "song";
        QTest::newRow("dots inside") << "live.1999.mp3" << false << "live.1999";
        QTest::newRow("no extension") << "README" << false << "README";
        QTest::newRow("hidden file") << ".hidden" << false << ".hidden";
        QTest::newRow("folder with a dot") << "disc.1" << true << "disc.1";
    }
    void F2SelectsTheNameWithoutItsExtension() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, selected);
        if (folder)
            QVERIFY(QDir(Fixture->Home()).mkdir(name));
        else
            QVERIFY(WriteTestFile(Fixture->Home(name)));
        Open();
        List().SetFilter(QString());
        QTRY_VERIFY(List().ItemIndex(name).isValid());
        SelectAlone(name);
        Key(Qt::Key_F2);
        auto* editor = List().CurrentView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTRY_COMPARE(editor->selectedText(), selected);
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // Renaming changes the folder, not the file: a file the user cannot
    // write is renamed in a folder the user can. Root writes everything, so
    // the folder rule is checked as "nobody", in a child process (as
    // itself when the test runs unprivileged, which is why the locked
    // folder is closed to its owner too).
    void F2RenamesAReadOnlyFileInAWritableFolder() {
        QVERIFY(WriteFileBytes(Fixture->Home("ro.mp3"), Mp3WithoutTag()));
        QVERIFY(::chmod(QFile::encodeName(Fixture->Root.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(Home().constData(), 0777) == 0);
        QVERIFY(::chmod(Home("ro.mp3").constData(), 0444) == 0);
        const QByteArray locked = Home("locked");
        QVERIFY(::mkdir(locked.constData(), 0555) == 0);
        const fixtures::ChildOutcome child = fixtures::RunUnprivileged([&]() -> std::string {
            if (::access(Home("ro.mp3").constData(), W_OK) == 0) return "ro.mp3 is writable";
            if (!ReadFolder(Home(), TFileMask()).Writable) return "the home folder reads locked";
            if (ReadFolder(locked, TFileMask()).Writable) return "a locked folder reads open";
            return {};
        });
        if (!child.Ran) QSKIP(child.Message.c_str());
        QVERIFY2(child.Message.empty(), child.Message.c_str());

        Open();
        fixtures::Unwritable nobody(Home("ro.mp3").toStdString());
        if (!nobody.Active()) QSKIP(nobody.Reason().c_str());
        SelectAlone(QStringLiteral("ro.mp3"));
        Key(Qt::Key_F2);
        QVERIFY(List().IsEditing());
        auto* editor = List().CurrentView()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("renamed.mp3"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(Exists(Home("renamed.mp3")));
        QVERIFY(Dialogs().Of(TKind::Warning).empty());
    }

    // A long name in small icon view is cut to its cell, not drawn over the
    // next one.
    void SmallIconsCutLongNames() {
        // Last in the order: the view takes every item's size from the last.
        const QString longName = QString(120, QLatin1Char('z')) + QStringLiteral(".mp3");
        for (const QString& name : {longName, QStringLiteral("a.mp3"), QStringLiteral("b.mp3")})
            QVERIFY(WriteTestFile(Fixture->Home(name)));
        Open();
        List().SetViewStyle(TShellList::vsSmallIcon);
        QListView* view = List().IconView();
        QTest::qWait(50);
        const QRect cell = view->visualRect(List().ItemIndex(longName));
        QVERIFY(cell.width() <= view->gridSize().width());
        for (const char* other : {"a.mp3", "b.mp3"})
            QVERIFY(
                !cell.intersects(view->visualRect(List().ItemIndex(QString::fromLatin1(other)))));
    }

    // The report view's column widths and the tag columns come back with
    // the next start; the Size header sorts.
    void ColumnsAreRemembered() {
        QVERIFY(WriteFileBytes(Fixture->Home("big.mp3"), Mp3WithTag(Tag("Big"))));
        QVERIFY(WriteTestFile(Fixture->Home("small.mp3")));
        {
            Open();
            QAction* tags = Window->BarManager->Item(QStringLiteral("bbTagColumns"));
            QVERIFY(tags->isCheckable());
            QVERIFY(!tags->isChecked());
            QHeaderView* header = List().ReportView()->header();
            QVERIFY(header->isSectionHidden(int(TListColumn::Title)));
            tags->trigger();
            QVERIFY(!header->isSectionHidden(int(TListColumn::Title)));
            header->resizeSection(int(TListColumn::Name), 321);
            header->resizeSection(int(TListColumn::Title), 222);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(int(TListColumn::Size)) + 5,
                                     header->height() / 2));
            QTRY_COMPARE(ShownOrder(), QStringList({"small.mp3", "big.mp3"}));
            QVERIFY(Window->close());
        }
        Open();
        QHeaderView* header = List().ReportView()->header();
        QVERIFY(List().TagColumns());
        QVERIFY(Window->BarManager->Item(QStringLiteral("bbTagColumns"))->isChecked());
        QCOMPARE(header->sectionSize(int(TListColumn::Name)), 321);
        QCOMPARE(header->sectionSize(int(TListColumn::Title)), 222);
        QTRY_COMPARE(TitleCell("big.mp3"), QStringLiteral("Big"));
    }

private:
    QStringList ShownOrder() {
        QStringList names;
        for (int row = 0; row < List().Model()->Count(); ++row)
            names << List().Model()->EntryAt(row).Shown;
        return names;
    }
};

int main(int argc, char** argv) {
    // The trash lives in a folder of the test's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    TFileListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileListTest.moc"
