// Typed edits are never lost without a word: every way of leaving the file
// shown (closing the window, another folder by any of the ways there are, a
// batch) asks Save, Discard or Cancel, and each answer does what it says:
// Save writes the tag and goes on, Discard goes on with the file as it was,
// Cancel keeps the window, the folder, the tree's selection and the edits
// as they were. The batch grid asks the same before it drops tags it has
// not written.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchGridModel.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Inspector.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/settings/RecentFolders.h"
#include "window/settings/Settings.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/LocationField.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

fixtures::TagSpec Titled(const char* title) {
    fixtures::TagSpec tag;
    tag.Title = title;
    return tag;
}

QByteArray TitleOnDisk(const QString& path) {
    return LastBlock(path).mid(3, 30).split('\0').first();
}

// Closes the batch grid that a command of window opens, once it is up.
void CloseGridWhenShown(QObject* window) {
    auto* poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto* grid = qobject_cast<TBatchDialog*>(QApplication::activeModalWidget());
        if (!grid) return;
        grid->close();
        poll->deleteLater();
    });
    poll->start(10);
}

} // namespace

class TUnsavedEditsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QString Sub() const { return Fixture->Home("sub"); }
    QString ListFolder() const { return QDir::cleanPath(Window->ShellList->Path()); }
    void Trigger(const char* item) {
        Window->BarManager->Item(QString::fromLatin1(item))->trigger();
    }
    void ClickTreeNode(const QString& folder) {
        TShellTree* tree = Window->ShellTree;
        const QModelIndex node = tree->Model()->index(folder);
        QVERIFY(node.isValid());
        tree->scrollTo(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    }

    // One way of leaving the file shown: what the user does, and how to
    // tell afterwards that the window went on.
    struct TWay {
        const char* Name;
        std::function<void(TUnsavedEditsTest&)> Leave;
        std::function<bool(TUnsavedEditsTest&)> Left;
    };
    static const std::vector<TWay>& Ways() {
        using T = TUnsavedEditsTest;
        static const std::vector<TWay> ways = {
            {"close box", [](T& t) { t.Window->close(); },
             [](T& t) { return !t.Window->isVisible(); }},
            {"Close command", [](T& t) { t.Trigger("bbClose"); },
             [](T& t) { return !t.Window->isVisible(); }},
            {"tree click", [](T& t) { t.ClickTreeNode(t.Sub()); },
             [](T& t) { return t.ListFolder() == t.Sub(); }},
            {"tree key",
             [](T& t) {
                 // From home to the folder above it in the tree, "bin".
                 t.Window->ShellTree->setFocus();
                 QTest::keyClick(t.Window->ShellTree, Qt::Key_Up);
             },
             [](T& t) { return t.ListFolder() == t.Fixture->Root.filePath("bin"); }},
            {"places",
             [](T& t) {
                 t.Window->ShellDrive->setFocus();
                 QTest::keyClick(t.Window->ShellDrive, Qt::Key_Up);
             },
             [](T& t) { return t.ListFolder() != t.Fixture->Home(); }},
            {"Up Folder", [](T& t) { t.Trigger("bbUpFolder"); },
             [](T& t) { return t.ListFolder() == t.Fixture->Root.path(); }},
            {"Backspace in the list",
             [](T& t) {
                 t.Window->ShellList->CurrentView()->setFocus();
                 QTest::keyClick(t.Window->ShellList->CurrentView(), Qt::Key_Backspace);
             },
             [](T& t) { return t.ListFolder() == t.Fixture->Root.path(); }},
            {"typed path",
             [](T& t) {
                 t.Window->LocationField->Focus();
                 t.Window->LocationField->setText(t.Sub());
                 QTest::keyClick(t.Window->LocationField, Qt::Key_Return);
             },
             [](T& t) { return t.ListFolder() == t.Sub(); }},
            {"recent folder",
             [](T& t) {
                 // The home folder became the first entry when a.mp3 was
                 // shown; the second is the one the settings held.
                 QAction* entry = t.Window->findChild<QAction*>(QStringLiteral("RecentFolder2"));
                 QVERIFY(entry);
                 entry->trigger();
             },
             [](T& t) { return t.ListFolder() == t.Sub(); }},
            {"Tag Selected Files",
             [](T& t) {
                 CloseGridWhenShown(t.Window.get());
                 t.Trigger("bbTagFiles");
             },
             [](T& t) { return !t.Fixture->Dialogs.Of(TKind::Progress).empty(); }},
        };
        return ways;
    }

private slots:
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Titled("First"))));
        QVERIFY(QDir(Fixture->Home()).mkdir(QStringLiteral("sub")));
        TIniFile ini;
        WriteRecentFolders(ini, QByteArrayList{NativePath(Sub())});
        QVERIFY(ini.Save(Fixture->SettingsFile()));
        Window = Fixture->Open();
        QVERIFY(Window);
        QCOMPARE(ListFolder(), Fixture->Home());
    }
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    void EveryWayOutAsks_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("answer");
        for (int way = 0; way < int(Ways().size()); ++way)
            for (const auto& [answer, name] :
                 {std::pair{TSaveChoice::Save, "save"}, std::pair{TSaveChoice::Discard, "discard"},
                  std::pair{TSaveChoice::Cancel, "cancel"}})
                QTest::addRow("%s, %s", Ways()[std::size_t(way)].Name, name) << way << int(answer);
    }
    void EveryWayOutAsks() {
        QFETCH(int, way);
        QFETCH(int, answer);
        const TWay& w = Ways()[std::size_t(way)];
        const auto choice = TSaveChoice(answer);
        const QString file = Fixture->Home("a.mp3");
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Unsaved"));
        QCOMPARE(Window->GetEditState(), esModified);
        Fixture->Dialogs.Calls.clear();
        Fixture->Dialogs.SaveAnswers = {choice};
        const QString place = Window->ShellDrive->CurrentPlace();
        w.Leave(*this);
        QTest::qWait(20);

        const auto asked = Fixture->Dialogs.Of(TKind::SaveChanges);
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(asked[0].Text.contains(file), qPrintable(asked[0].Text));
        // Save asks nothing more: the answer was the question.
        QVERIFY(Fixture->Dialogs.Of(TKind::Confirm).empty());
        QCOMPARE(TitleOnDisk(file),
                 choice == TSaveChoice::Save ? QByteArray("Unsaved") : QByteArray("First"));
        QCOMPARE(w.Left(*this), choice != TSaveChoice::Cancel);
        if (choice == TSaveChoice::Cancel) {
            // Everything as it was: the folder, the tree's selection, the
            // window, the edits.
            QVERIFY(Window->isVisible());
            QCOMPARE(ListFolder(), Fixture->Home());
            QCOMPARE(Window->ShellTree->SelectedFolder(), Fixture->Home());
            QCOMPARE(Window->ShellDrive->CurrentPlace(), place);
            QCOMPARE(Window->GetEditState(), esModified);
            QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Unsaved"));
            QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        } else {
            QVERIFY(Window->GetEditState() != esModified);
        }
    }

    // A Save the tag cannot take is said, and keeps the user where they
    // were, edits and all.
    void ASaveThatIsRefusedStays() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTrack, "300"));
        Fixture->Dialogs.SaveAnswers = {TSaveChoice::Save};
        Window->close();
        QVERIFY(Window->isVisible());
        QCOMPARE(Fixture->Dialogs.Of(TKind::SaveChanges).size(), std::size_t(1));
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        QVERIFY(warnings[0].Text.startsWith(QStringLiteral("Track:")));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(TitleOnDisk(Fixture->Home("a.mp3")), QByteArray("First"));
    }

    // Nothing typed, nothing asked: every way goes at once.
    void NothingUnsavedAsksNothing() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        ClickTreeNode(Sub());
        QCOMPARE(ListFolder(), Sub());
        Window->close();
        QVERIFY(!Window->isVisible());
        QVERIFY(Fixture->Dialogs.Of(TKind::SaveChanges).empty());
    }

    // The grid's Close with tags prepared and not written: Cancel keeps the
    // grid open, Discard closes it writing nothing, Save writes them first.
    void BatchGridAsksBeforeItDropsItsTags_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("save") << int(TSaveChoice::Save);
        QTest::newRow("discard") << int(TSaveChoice::Discard);
        QTest::newRow("cancel") << int(TSaveChoice::Cancel);
    }
    void BatchGridAsksBeforeItDropsItsTags() {
        QFETCH(int, answer);
        const auto choice = TSaveChoice(answer);
        const QString file = Fixture->Home("a.mp3");
        TBatchContext context;
        context.JournalFolder = QFile::encodeName(Fixture->JournalFolder()).toStdString();
        context.Dialogs = &Fixture->Dialogs;
        TBatchDialog dialog({QFile::encodeName(file).toStdString()}, context);
        dialog.Load();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Grid()->SetValue(TTagField::Title, QStringLiteral("From the grid"), {});
        QCOMPARE(dialog.Grid()->WritableCount(), 1);
        Fixture->Dialogs.SaveAnswers = {choice};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        const auto asked = Fixture->Dialogs.Of(TKind::SaveChanges);
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(asked[0].Text.contains(QStringLiteral("1 tag")), qPrintable(asked[0].Text));
        QCOMPARE(dialog.isVisible(), choice == TSaveChoice::Cancel);
        QCOMPARE(TitleOnDisk(file),
                 choice == TSaveChoice::Save ? QByteArray("From the grid") : QByteArray("First"));
        // Nothing prepared: the grid closes without a word.
        if (choice == TSaveChoice::Cancel) {
            dialog.Grid()->SetValue(TTagField::Title, QStringLiteral("First"), {});
            QCOMPARE(dialog.Grid()->WritableCount(), 0);
            dialog.close();
            QVERIFY(!dialog.isVisible());
            QCOMPARE(Fixture->Dialogs.Of(TKind::SaveChanges).size(), std::size_t(1));
        }
    }
};

QTEST_MAIN(TUnsavedEditsTest)

#include "UnsavedEditsTest.moc"
