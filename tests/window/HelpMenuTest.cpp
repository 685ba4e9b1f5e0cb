// The Help menu: where the handbook is looked for, that it goes to the
// desktop's browser through the dialog service, what the user is told when
// it is missing or nothing opens it, and Qt's About box.

#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/main/Handbook.h"
#include "window/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QUrl>

namespace {

using TKind = TRecordingDialogs::TKind;

} // namespace

// Tests that need a window call Open to lay out the pages and start it, trigger a menu item with
// Choose, then check what the fixture's recording dialogs collected.
class THelpMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    // Declared after Fixture, so it is also destroyed before it.
    std::unique_ptr<TfmMain> Window;

    // Gives the path of a name below the fixture's temporary root, so Fixture must exist first.
    QString Place(const char* name) const {
        return Fixture->Root.filePath(QString::fromLatin1(name));
    }

    // The places are handed over in search order; only the pages in made are written to disk, so a
    // place left out of made stands for a missing handbook.
    void Open(const QStringList& places, const QStringList& made) {
        Fixture = std::make_unique<TWindowFixture>();
        QStringList paths;
        for (const QString& place : places)
            paths << Place(qPrintable(place));
        for (const QString& page : made) {
            // For "share/a/index.html" this makes only share/a; the page itself is then written as
            // a file.
            QVERIFY(QDir().mkpath(QFileInfo(Place(qPrintable(page))).path()));
            MustWriteTestFile(Place(qPrintable(page)), "<html></html>");
        }
        Fixture->HandbookPages = paths;
        Window = Fixture->Open();
        QVERIFY(Window);
    }

    void Choose(const char* item) {
        Window->BarManager->Item(QString::fromLatin1(item))->trigger();
    }

private slots:
    // Runs after each test, failed ones too. The window goes before the fixture it was opened
    // from; both pointers may still be null.
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    // A build folder holds the handbook beside the executable; an installed
    // copy under its own prefix, then wherever the system's data folders are.
    void PlacesRunFromTheExecutableOutwards() {
        // The prefix is the parent of the executable's folder: /opt/korvid/bin gives
        // /opt/korvid/share. That folder is also among the data folders, yet its page is expected
        // once, at the earlier place. The slash ending /usr/local/share/ must not be doubled.
        QCOMPARE(HandbookPlaces("/opt/korvid/bin", {"/home/ann/.local/share", "/usr/local/share/",
                                                    "/opt/korvid/share", "/usr/share"}),
                 (QStringList{"/opt/korvid/bin/handbook/index.html",
                              "/opt/korvid/share/korvid/handbook/index.html",
                              "/home/ann/.local/share/korvid/handbook/index.html",
                              "/usr/local/share/korvid/handbook/index.html",
                              "/usr/share/korvid/handbook/index.html"}));
    }

    void TheFirstHandbookFoundOpens() {
        // The first place is missing and the last two exist, so the search must pass over a gap
        // and then stop at the first hit.
        Open({"build/handbook/index.html", "share/a/index.html", "share/b/index.html"},
             {"share/a/index.html", "share/b/index.html"});
        Choose("bbHandbook");
        const auto opened = Fixture->Dialogs.Of(TKind::OpenLink);
        QCOMPARE(opened.size(), std::size_t(1));
        QCOMPARE(QUrl(opened[0].Text), QUrl::fromLocalFile(Place("share/a/index.html")));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
    }

    void AMissingHandbookSaysWhereItWasLookedFor() {
        // A folder of that name is no handbook either.
        Open({"build/handbook/index.html", "share/handbook/index.html"}, {});
        // This makes index.html itself a folder, so a check for mere existence would accept it and
        // open a link.
        QVERIFY(QDir().mkpath(Place("build/handbook/index.html")));
        Choose("bbHandbook");
        QVERIFY(Fixture->Dialogs.Of(TKind::OpenLink).empty());
        const auto warned = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warned.size(), std::size_t(1));
        QVERIFY(warned[0].Text.startsWith("The handbook is not installed."));
        QVERIFY(warned[0].Text.contains(Place("build/handbook/index.html")));
        QVERIFY(warned[0].Text.contains(Place("share/handbook/index.html")));
    }

    void AHandbookNoProgramOpensIsReported() {
        Open({"share/handbook/index.html"}, {"share/handbook/index.html"});
        // The link is still handed over and recorded once; its failure must then lead to exactly
        // one warning.
        Fixture->Dialogs.LinkOpens = false;
        Choose("bbHandbook");
        QCOMPARE(Fixture->Dialogs.Of(TKind::OpenLink).size(), std::size_t(1));
        const auto warned = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warned.size(), std::size_t(1));
        QCOMPARE(warned[0].Text, QStringLiteral("No program opened the handbook \"%1\".")
                                     .arg(Place("share/handbook/index.html")));
    }

    void AboutQtIsQtsOwnBox() {
        Open({}, {});
        Choose("bbAboutQt");
        QCOMPARE(Fixture->Dialogs.Of(TKind::AboutQt).size(), std::size_t(1));
        QCOMPARE(Fixture->AboutShown, 0);
    }
};

QTEST_MAIN(THelpMenuTest)
#include "HelpMenuTest.moc"
