// The command line of korvid: what it asks for, where a path leads, and the
// window opening there over the folder of the last session.

#include "window/main/StartArguments.h"
#include "TagWindowDriver.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/common/PosixPath.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Follows the start-up command line through three stages: raw argument bytes become an action and
// paths, the paths become a folder with file names and perhaps a problem text, and the main window
// opens on that result. The table tests pair a slot ending in _data with the slot that fetches its
// rows; the enums are declared as metatypes so that columns can hold them. The window tests put
// the resolved target into the environment before they construct the window, because that is where
// the window gets it. They then wait for the list before comparing what it shows.
Q_DECLARE_METATYPE(TStartAction)
Q_DECLARE_METATYPE(TStartTarget::TKind)

namespace {

// Lets rows be written as text although the parser takes bytes. The bytes are UTF-8, so a name in
// another encoding cannot come this way; Resolve has a byte column for that.
QList<QByteArray> Bytes(const QStringList& arguments) {
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << argument.toUtf8();
    return bytes;
}

// Unlinks by raw bytes, also when a failed check returns from the test early. Declare it after the
// temporary folder's owner: locals are destroyed in reverse order, so the file goes first and the
// folder can then be removed.
struct TRemoveAtEnd {
    QByteArray Path;
    ~TRemoveAtEnd() { ::unlink(Path.constData()); }
};

} // namespace

class TStartArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void Parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TStartAction>("action");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("error"); // a part of the message
        using A = TStartAction;
        const QString none;
        // Fills the paths column. It is compared in the Run row without arguments; for the other
        // actions it is a mere filler, since Parse skips the paths there.
        const QStringList no;
        QTest::newRow("nothing") << QStringList{} << A::Run << no << none;
        QTest::newRow("a folder") << QStringList{"/music"} << A::Run << QStringList{"/music"}
                                  << none;
        // What a file manager hands over for several files (%F), in order.
        QTest::newRow("files") << QStringList{"b.mp3", "a.mp3", "/m/c.mp3"} << A::Run
                               << QStringList{"b.mp3", "a.mp3", "/m/c.mp3"} << none;
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << no << none;
        // Options are still recognised behind a path, and help wins over opening x.
        QTest::newRow("-h after a path") << QStringList{"x", "-h"} << A::Help << no << none;
        // Before the toolkit has taken its options away, they stand beside.
        QTest::newRow("--version beside a Qt option")
            << QStringList{"-platform", "offscreen", "--version"} << A::Version << no << none;
        // The two dashes are dropped and end the options: three arguments give two paths, and the
        // --version behind them does not ask for the version.
        QTest::newRow("-- makes an option a path")
            << QStringList{"a.mp3", "--", "--version"} << A::Run
            << QStringList{"a.mp3", "--version"} << none;
        QTest::newRow("a lone dash is a path")
            << QStringList{"-"} << A::Run << QStringList{"-"} << none;
        // One unknown option turns the whole command line into a usage error, even with a usable
        // path behind it. The message has to name the option.
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "/music"} << A::UsageError << no << "--bogus";
    }

    void Parse() {
        QFETCH(QStringList, arguments);
        QFETCH(TStartAction, action);
        QFETCH(QStringList, paths);
        QFETCH(QString, error);
        const TStartArguments parsed = ParseStartArguments(Bytes(arguments));
        QCOMPARE(parsed.Action, action);
        // Paths are compared for Run alone, so this test sets no rule for what they hold beside
        // help, version or an error.
        if (action == TStartAction::Run) QCOMPARE(parsed.Paths, Bytes(paths));
        // An empty column is a check too: the parser must then leave its error empty.
        if (error.isEmpty())
            QVERIFY(parsed.Error.isEmpty());
        else
            QVERIFY2(parsed.Error.contains(error), qPrintable(parsed.Error));
    }

    // Paths are bytes here because one row holds 0xFF, which no valid UTF-8 text contains.
    void Resolve_data() {
        QTest::addColumn<QByteArray>("path"); // relative to the temporary root
        QTest::addColumn<TStartTarget::TKind>("kind");
        QTest::addColumn<QString>("folder"); // relative to the root
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem"); // a part of the message
        using T = TStartTarget;
        // Takes the expected names as native bytes and converts them with PathFromNative, so that
        // a name with an odd byte is compared in the form the target uses.
        const auto row = [](const char* name, const char* path, T::TKind kind, const char* folder,
                            const char* file, const QString& problem) {
            QTest::newRow(name) << QByteArray(path) << kind << PathFromNative(folder)
                                << PathFromNative(file) << problem;
        };
        // The wording of strerror can follow the locale, so it is asked for at run time instead of
        // being written into the rows.
        const auto errnoText = [](int error) {
            return QString::fromLocal8Bit(std::strerror(error));
        };
        row("folder", "music", T::stFolder, "music", "", {});
        // The dots cancel out and the last slash goes: ./music/../music/ must give the same folder
        // as plain music.
        row("folder with dots and a slash", "./music/../music/", T::stFolder, "music", "", {});
        row("file", "music/a.mp3", T::stFile, "music", "a.mp3", {});
        // A link keeps its own name: the list shows the link, not its target.
        row("link to a file", "music/link.mp3", T::stFile, "music", "link.mp3", {});
        row("missing", "gone", T::stProblem, "", "", errnoText(ENOENT));
        // a.mp3 is a regular file, so looking for x below it fails with ENOTDIR and not with
        // ENOENT as in the row above.
        row("below a file", "music/a.mp3/x", T::stProblem, "", "", errnoText(ENOTDIR));
        // The pipe exists, so there is no system error to quote and the message has its own words.
        row("fifo", "music/pipe", T::stProblem, "", "", "neither a folder nor a file");
        // The list names it by its bytes.
        row("name not UTF-8", "music/\xff.mp3", T::stFile, "music", "\xff.mp3", {});
    }

    // Builds the same small tree for each row, then resolves the row's path twice: against the
    // root, and as an absolute path with another working folder.
    void Resolve() {
        QFETCH(QByteArray, path);
        QFETCH(TStartTarget::TKind, kind);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        QTemporaryDir root;
        const QString music = root.filePath(QStringLiteral("music"));
        QVERIFY(QDir().mkpath(music));
        MustWriteTestFile(music + QStringLiteral("/a.mp3"));
        QVERIFY(QFile::link(music + QStringLiteral("/a.mp3"), music + QStringLiteral("/link.mp3")));
        QCOMPARE(::mkfifo(QFile::encodeName(music + QStringLiteral("/pipe")).constData(), 0600), 0);
        // QTemporaryDir cannot name this file to remove it.
        const TRemoveAtEnd odd{QFile::encodeName(music) + "/\xff.mp3"};
        // The POSIX call takes the name byte for byte, which a QString name would not promise. The
        // descriptor is closed at once, as an empty file is enough for resolving.
        const int fd = ::open(odd.Path.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);

        const TStartTarget target = ResolveStartTarget(path, root.path());
        QCOMPARE(target.Kind, kind);
        if (kind == TStartTarget::stProblem) {
            QVERIFY2(target.Problem.contains(problem), qPrintable(target.Problem));
            // The message names the path as an absolute one.
            QVERIFY2(target.Problem.contains(root.path()), qPrintable(target.Problem));
        } else {
            // The expected folder is absolute and has no slash at its end.
            QCOMPARE(target.Folder, root.filePath(folder));
            // A folder target carries no file names, a file target exactly the one given.
            QCOMPARE(target.FileNames, file.isEmpty() ? QStringList() : QStringList{file});
        }
        // An absolute path gives the same, whatever the working folder.
        const TStartTarget absolute =
            ResolveStartTarget(QFile::encodeName(root.path()) + '/' + path, QStringLiteral("/"));
        // With "/" as the working folder, a result that leaned on it would differ here. For the
        // row "gone" the second path is the root's own path followed by /gone. Problem rows are
        // compared as well, so both calls must leave the same folder and names behind.
        QCOMPARE(absolute.Kind, target.Kind);
        QCOMPARE(absolute.Folder, target.Folder);
        QCOMPARE(absolute.FileNames, target.FileNames);
    }

    void ResolveMany_data() {
        QTest::addColumn<QStringList>("paths"); // relative to the temporary root
        QTest::addColumn<TStartTarget::TKind>("kind");
        QTest::addColumn<QString>("folder"); // relative to the root
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("leftOut"); // parts of Problem; empty: no problem
        using T = TStartTarget;
        // The names stay in the order given, b before a; they are not sorted.
        QTest::newRow("files of one folder")
            << QStringList{"music/b.mp3", "music/a.mp3"} << T::stFile << "music"
            << QStringList{"b.mp3", "a.mp3"} << QStringList{};
        // Duplicates are found after resolving: both spellings lead to a.mp3 in music, so one name
        // remains, and the repeat is no problem to report.
        QTest::newRow("a file given twice")
            << QStringList{"music/a.mp3", "./music/a.mp3"} << T::stFile << "music"
            << QStringList{"a.mp3"} << QStringList{};
        // c.mp3 lies outside music and is reported, but it does not end the search: b.mp3 behind
        // it is still taken.
        QTest::newRow("the first file decides the folder")
            << QStringList{"music/a.mp3", "other/c.mp3", "music/b.mp3"} << T::stFile << "music"
            << QStringList{"a.mp3", "b.mp3"} << QStringList{"other/c.mp3"};
        // A file inside the folder already chosen narrows the target, so the kind changes from
        // folder to file.
        QTest::newRow("a folder, then files in it")
            << QStringList{"music", "music/b.mp3"} << T::stFile << "music" << QStringList{"b.mp3"}
            << QStringList{};
        QTest::newRow("a second folder is left out")
            << QStringList{"music", "other"} << T::stFolder << "music" << QStringList{}
            << QStringList{"other"};
        // A path that cannot be opened does not decide the kind or the folder; the next usable one
        // does, and the failure is still reported.
        QTest::newRow("a missing path before one that opens")
            << QStringList{"gone.mp3", "music/a.mp3"} << T::stFile << "music"
            << QStringList{"a.mp3"} << QStringList{"gone.mp3"};
        // The first failure is named and the rest are counted: three paths less the one named
        // gives "2 more".
        QTest::newRow("nothing opens")
            << QStringList{"gone.mp3", "lost.mp3", "missing.mp3"} << T::stProblem << ""
            << QStringList{} << QStringList{"gone.mp3", "2 more"};
    }

    void ResolveMany() {
        QFETCH(QStringList, paths);
        QFETCH(TStartTarget::TKind, kind);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(QStringList, leftOut);
        QTemporaryDir root;
        for (const char* name : {"music", "other"})
            QVERIFY(QDir(root.path()).mkdir(QString::fromLatin1(name)));
        for (const char* name : {"music/a.mp3", "music/b.mp3", "other/c.mp3"})
            MustWriteTestFile(root.filePath(QString::fromLatin1(name)));
        const TStartTarget target = ResolveStartTargets(Bytes(paths), root.path());
        QCOMPARE(target.Kind, kind);
        if (kind != TStartTarget::stProblem) {
            QCOMPARE(target.Folder, root.filePath(folder));
            QCOMPARE(target.FileNames, files);
        }
        // A target that opens can carry a problem as well, so this is checked for all kinds: text
        // if something was left out, none otherwise.
        QCOMPARE(target.Problem.isEmpty(), leftOut.isEmpty());
        for (const QString& part : leftOut)
            QVERIFY2(target.Problem.contains(part), qPrintable(target.Problem));
    }

    void OpensTheFolderOverTheLastSession() {
        TWindowFixture fixture;
        const QString last = fixture.Home(QStringLiteral("last"));
        const QString given = fixture.Home(QStringLiteral("given"));
        QVERIFY(QDir().mkpath(last));
        QVERIFY(QDir().mkpath(given));
        WriteMp3File(given + QStringLiteral("/one.mp3"));
        WriteMp3File(given + QStringLiteral("/two.mp3"));
        MustWriteTestFile(given + QStringLiteral("/notes.txt"));
        // The stored session points to another existing folder. A window that ignored the given
        // target would open there and fail the path check below.
        MustWriteTestFile(fixture.SettingsFile(),
                          "[main form]\nShellList.Path=" + last.toUtf8() + "/\n");

        TMainEnvironment environment = fixture.Environment();
        environment.Start = ResolveStartTarget(QFile::encodeName(given), QStringLiteral("/"));
        TfmMain window(environment);
        window.show();
        QVERIFY(WaitForList(window));
        QCOMPARE(window.ShellList->Path(), given + QLatin1Char('/'));
        // notes.txt is in the folder but not in the count, so the two MP3 files give 2. The
        // comparison is retried because the panel may be filled after the list.
        QTRY_COMPARE(window.StatusPanels[0]->text(), QStringLiteral(" Objects: 2"));
        QVERIFY(window.StatusBar->currentMessage().isEmpty());
        // A folder alone picks no file, so there is nothing to edit yet.
        QCOMPARE(window.GetEditState(), esNone);
    }

    void FocusesAndShowsTheFile_data() {
        QTest::addColumn<QByteArray>("name");
        // The second row's name holds the byte 0xE9 followed by a dot, which is not valid UTF-8.
        // It shows whether the name survives from the command line to the list.
        QTest::newRow("UTF-8") << QByteArray("b.mp3");
        QTest::newRow("Latin-1") << QByteArray("b\xE9.mp3");
    }
    void FocusesAndShowsTheFile() {
        QFETCH(QByteArray, name);
        TWindowFixture fixture;
        const QString folder = fixture.Home(QStringLiteral("album"));
        QVERIFY(QDir().mkpath(folder));
        // The three titles differ, so the title shown later tells which file was read. The wanted
        // file is the middle one, not the first in the folder.
        WriteMp3File(folder + QStringLiteral("/a.mp3"), QStringLiteral("Alpha"));
        WriteMp3File(folder + QStringLiteral("/b.mp3"), QStringLiteral("Beta"));
        WriteMp3File(folder + QStringLiteral("/c.mp3"), QStringLiteral("Gamma"));
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        // The file is written under a plain name and then renamed by bytes, since the writer takes
        // a QString. In the UTF-8 row both names are equal, and renaming a file to itself succeeds
        // without doing anything.
        QCOMPARE(::rename(QFile::encodeName(folder + QStringLiteral("/b.mp3")).constData(),
                          path.constData()),
                 0);
        // QTemporaryDir cannot name a name that is not UTF-8 to remove it.
        const TRemoveAtEnd odd{path};

        TMainEnvironment environment = fixture.Environment();
        // The bare name is resolved against the album, as if the program had been started in that
        // folder.
        environment.Start = ResolveStartTarget(name, folder);
        TfmMain window(environment);
        window.show();
        QVERIFY(WaitForList(window));
        QTRY_COMPARE(window.ShellList->FocusedItemPath(), path);
        QCOMPARE(window.ShellList->FocusedItemName(), PathFromNative(name));
        // Focus alone would not be enough: the file must be selected too, and no other with it.
        QCOMPARE(window.ShellList->SelectedPaths(), QStringList{PathFromNative(path)});
        QCOMPARE(RowText(window, TInfoRowId::irTitle), QStringLiteral("Beta"));
        QCOMPARE(window.GetEditState(), esTagged);
        QCOMPARE(window.StatusPanels[1]->text(), QStringLiteral(" Selected: 1"));
    }

    void SelectsTheGivenFilesAndShowsTheFirst() {
        TWindowFixture fixture;
        const QString album = fixture.Home(QStringLiteral("album"));
        const QString other = fixture.Home(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(album));
        QVERIFY(QDir().mkpath(other));
        for (const char* title : {"Alpha", "Beta", "Gamma", "Delta"})
            WriteMp3File(album + QStringLiteral("/%1.mp3").arg(QLatin1String(title)),
                         QString::fromLatin1(title));
        WriteMp3File(other + QStringLiteral("/elsewhere.mp3"));

        // As a file manager hands them over: in the order the user picked.
        TMainEnvironment environment = fixture.Environment();
        // Gamma comes first and so settles the folder and, later, the focus. The file from the
        // other folder is dropped and ends up in the problem text.
        environment.Start = ResolveStartTargets(
            {"Gamma.mp3", "Alpha.mp3", QFile::encodeName(other) + "/elsewhere.mp3"}, album);
        TfmMain window(environment);
        window.show();
        QVERIFY(WaitForList(window));
        QTRY_COMPARE(window.ShellList->FocusedItemName(), QStringLiteral("Gamma.mp3"));
        QStringList selected = window.ShellList->SelectedPaths();
        // Sorted because the order of the selection is not what is tested here; the focus check
        // above covers which file came first.
        selected.sort();
        QCOMPARE(selected, (QStringList{album + QStringLiteral("/Alpha.mp3"),
                                        album + QStringLiteral("/Gamma.mp3")}));
        QCOMPARE(RowText(window, TInfoRowId::irTitle), QStringLiteral("Gamma"));
        QCOMPARE(window.StatusPanels[1]->text(), QStringLiteral(" Selected: 2"));
        // The problem found while resolving travels with the target and must reach the user
        // although the window opened two files.
        QVERIFY2(window.StatusBar->currentMessage().contains(QStringLiteral("elsewhere.mp3")),
                 qPrintable(window.StatusBar->currentMessage()));
    }

    void StartsAsUsualAndSaysWhatCouldNotBeOpened_data() {
        QTest::addColumn<QString>("name");   // made in the home folder's "music"
        QTest::addColumn<QString>("opened"); // the folder shown, below the home folder
        QTest::addColumn<QString>("note");   // a part of the status bar's message
        const QString home;                  // the home folder itself
        QTest::newRow("missing") << QStringLiteral("gone.mp3") << home
                                 << QStringLiteral("gone.mp3");
        // The file's folder opens; the mask keeps the file out of the list.
        QTest::newRow("hidden by the mask")
            << QStringLiteral("song.wav") << QStringLiteral("music") << QStringLiteral("*.mp?");
    }

    void StartsAsUsualAndSaysWhatCouldNotBeOpened() {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        QFETCH(QString, note);
        TWindowFixture fixture;
        const QString music = fixture.Home(QStringLiteral("music"));
        QVERIFY(QDir().mkpath(music));
        // song.wav is made for both rows, while gone.mp3 is never made.
        WriteMp3File(music + QStringLiteral("/song.wav"), QStringLiteral("Wave"));

        TMainEnvironment environment = fixture.Environment();
        environment.Start = ResolveStartTarget(QFile::encodeName(name), music);
        TfmMain window(environment);
        window.show();
        QVERIFY(WaitForList(window));
        // A missing file does not open the folder it was looked for in: with no session stored,
        // the window falls back to the home folder.
        const QString shown = opened.isEmpty() ? fixture.Home() : fixture.Home(opened);
        QCOMPARE(window.ShellList->Path(), shown + QLatin1Char('/'));
        QTRY_VERIFY2(window.StatusBar->currentMessage().contains(note),
                     qPrintable(window.StatusBar->currentMessage()));
        // For the masked file the message needs both parts, the mask checked above and the file's
        // name.
        QVERIFY(window.StatusBar->currentMessage().contains(name));
        // The message stands in place of the panels, not over them.
        QVERIFY(!window.StatusPanels[0]->isVisible());
        QCOMPARE(window.ShellList->SelectedCount(), 0);
        QCOMPARE(window.GetEditState(), esNone);
        // The status bar is the only place that reports this; no dialog may hold up the start.
        QVERIFY(fixture.Dialogs.Calls.empty());
    }
};

QTEST_MAIN(TStartArgumentsTest)
#include "StartArgumentsTest.moc"
