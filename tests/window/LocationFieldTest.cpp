// The location field over the list: what a typed or pasted path names, and
// the window going there (a folder, or a file's folder with the file shown),
// saying what it cannot open, giving the keyboard back on Escape, and
// completing names as they are typed.

#include "window/shell/LocationField.h"
#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/common/PosixPath.h"
#include "window/main/MainWindow.h"
#include "window/shell/LocationPath.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDir>
#include <QStatusBar>
#include <QTest>

using R = TInfoRowId;

// Every test function and data row runs between init and cleanup, so each starts with a new home
// folder and window, and nothing typed or edited carries over to the next.
class TLocationFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    // Declared after Fixture, so that it is destroyed before it should both still be set.
    std::unique_ptr<TfmMain> Window;

    // The list's path may end in a slash and Home() has none; cleanPath takes the slash off so
    // that the two can be compared.
    QString ListFolder() const { return QDir::cleanPath(Window->ShellList->Path()); }
    // Goes to a place as a user does. The command must leave the old path selected, since the keys
    // typed next then replace it; unselected, they would be mixed into it. A check that fails here
    // ends Enter alone, and the calling test runs on.
    void Enter(const QString& text) {
        Window->BarManager->Item(QStringLiteral("bbLocation"))->trigger();
        QVERIFY(Window->LocationField->hasFocus());
        QCOMPARE(Window->LocationField->selectedText(), Window->LocationField->text());
        QTest::keyClicks(Window->LocationField, text);
        QTest::keyClick(Window->LocationField, Qt::Key_Return);
    }

private slots:
    void WhatATypedPathNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("path");
        // The folder shown is /m/a, home is /home/u.
        QTest::newRow("absolute") << "/x/y" << QByteArray("/x/y");
        // Blanks go from both ends first, or the slash would not be the last character.
        QTest::newRow("blanks and a trailing slash") << "  /x/y/ " << QByteArray("/x/y");
        QTest::newRow("relative") << "b/c" << QByteArray("/m/a/b/c");
        QTest::newRow("up") << "../z" << QByteArray("/m/z");
        QTest::newRow("home") << "~" << QByteArray("/home/u");
        QTest::newRow("in home") << "~/Music" << QByteArray("/home/u/Music");
        // The tilde stands for home when alone or before a slash; here it is part of a name in the
        // folder shown.
        QTest::newRow("a name starting with a tilde") << "~x" << QByteArray("/m/a/~x");
        // %E9 is the single byte E9, which is not UTF-8 by itself, so the path has to carry it
        // unchanged.
        QTest::newRow("file URL, every byte")
            << "file:///m/caf%E9%20x.mp3" << QByteArray("/m/caf\xe9 x.mp3");
        QTest::newRow("file URL of localhost") << "file://localhost/m" << QByteArray("/m");
        // An empty result means the text names no place that can be opened.
        QTest::newRow("file URL of another host") << "file://nas/m" << QByteArray();
        QTest::newRow("nothing") << "   " << QByteArray();
    }
    void WhatATypedPathNames() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, path);
        const QString resolved =
            ResolveLocation(typed, QStringLiteral("/m/a"), QStringLiteral("/home/u"));
        QCOMPARE(NativePath(resolved), path);
    }

    // The folders and the tagged file are made before the window opens, so its first listing finds
    // them.
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(QDir(Fixture->Home()).mkpath(QStringLiteral("albums/first")));
        fixtures::TagSpec tag;
        tag.Title = "Deep";
        QVERIFY(WriteFileBytes(Fixture->Home("albums/first/song.mp3"), Mp3WithTag(tag)));
        Window = Fixture->Open();
        QVERIFY(Window);
    }
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    void TheFieldShowsWhereTheBrowserIs() {
        QCOMPARE(Window->LocationField->text(), Fixture->Home());
        Window->ShellList->SetPath(Fixture->Home("albums"));
        emit Window->ShellList->FolderOpened(Fixture->Home("albums"));
        QCOMPARE(Window->LocationField->text(), Fixture->Home("albums"));
    }

    // A relative path counts from the folder shown, here the home folder.
    void AFolderTypedIsGoneTo() {
        Enter(QStringLiteral("albums/first"));
        QCOMPARE(ListFolder(), Fixture->Home("albums/first"));
        QVERIFY(Window->ShellList->CurrentView()->hasFocus());
        QCOMPARE(Window->LocationField->text(), Fixture->Home("albums/first"));
    }

    // The path is put in whole, as a paste would, and not key by key.
    void AFileTypedIsShownInItsFolder() {
        Window->LocationField->Focus();
        Window->LocationField->setText(Fixture->Home("albums/first/song.mp3"));
        QTest::keyClick(Window->LocationField, Qt::Key_Return);
        QCOMPARE(ListFolder(), Fixture->Home("albums/first"));
        // The title arrives once the file has been read, hence the wait; the focused name is
        // settled by then.
        QTRY_COMPARE(RowText(*Window, R::irTitle), QStringLiteral("Deep"));
        QCOMPARE(Window->ShellList->FocusedItemName(), QStringLiteral("song.mp3"));
    }

    void WhatIsNotThereIsSaidAndTheFieldKeepsIt() {
        // The message must give the full path that was tried, while the field keeps the text as
        // typed, ready to be corrected.
        Enter(QStringLiteral("nothing here"));
        QCOMPARE(ListFolder(), Fixture->Home());
        QVERIFY(Window->StatusBar->currentMessage().contains(Fixture->Home("nothing here")));
        QVERIFY(Window->LocationField->hasFocus());
        QCOMPARE(Window->LocationField->text(), QStringLiteral("nothing here"));
        // Escape puts the folder back and the keyboard in the list.
        QTest::keyClick(Window->LocationField, Qt::Key_Escape);
        QCOMPARE(Window->LocationField->text(), Fixture->Home());
        QVERIFY(Window->ShellList->CurrentView()->hasFocus());
    }

    // Unsaved edits are asked about before the folder changes; Cancel keeps
    // them and the folder.
    void GoingElsewhereAsksAboutUnsavedEdits() {
        WriteMp3File(Fixture->Home("a.mp3"), QStringLiteral("A"));
        // The file is written after the window opened, so the list needs time to notice it.
        QTRY_VERIFY(ClickListItem(*Window, QStringLiteral("a.mp3")));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, QStringLiteral("Typed")));
        Enter(QStringLiteral("albums"));
        QCOMPARE(Fixture->Dialogs.Of(TRecordingDialogs::TKind::SaveChanges).size(), std::size_t(1));
        QCOMPARE(ListFolder(), Fixture->Home());
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Typed"));
        // The first question had no answer prepared and left all as it was; the second is answered
        // with Discard, which drops the edit and lets the folder change.
        Fixture->Dialogs.SaveAnswers = {TSaveChoice::Discard};
        Enter(QStringLiteral("albums"));
        QCOMPARE(ListFolder(), Fixture->Home("albums"));
        QCOMPARE(Window->GetEditState(), esNone);
    }

    void NamesAreCompletedAsTheyAreTyped() {
        // The list of names opens over the window that has the keyboard.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        Window->LocationField->Focus();
        // QCompleter opens its list on typed keys; text put in with setText would not open it.
        QTest::keyClicks(Window->LocationField, Fixture->Home("alb"));
        QCompleter* completer = Window->LocationField->completer();
        QVERIFY(completer);
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->currentCompletion(), Fixture->Home("albums"));
    }
};

QTEST_MAIN(TLocationFieldTest)

#include "LocationFieldTest.moc"
