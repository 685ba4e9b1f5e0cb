// File > Export List on a folder of generated files: each choice of files,
// the preview, Cancel, replacing an existing document and the refusal to
// overwrite a listed file.

#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/export/ExportDialog.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

using TKind = TRecordingDialogs::TKind;

// The lines of a playlist that name files, in order.
QStringList PlaylistPaths(const QString& path) {
    QStringList paths;
    for (const QByteArray& line : ReadTestFile(path).split('\n'))
        if (!line.isEmpty() && !line.startsWith('#')) paths << QString::fromUtf8(line);
    return paths;
}

} // namespace

class TExportListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    QString Home;
    QString Playlist; // the default output: home/home.m3u

    // home/a.mp3 "Alpha", home/b.mp3 "Beta", home/broken.mp3 (no audio),
    // home/sub/c.mp3 "Gamma", home/notes.txt (outside the mask).
    void MakeFolder() {
        Fixture = std::make_unique<TWindowFixture>();
        Home = Fixture->Home();
        Playlist = Home + "/home.m3u";
        QVERIFY(QDir(Home).mkpath("sub"));
        WriteMp3File(Home + "/a.mp3", "Alpha");
        WriteMp3File(Home + "/b.mp3", "Beta");
        WriteMp3File(Home + "/sub/c.mp3", "Gamma");
        MustWriteTestFile(Home + "/broken.mp3", QByteArray(3000, ' '));
        MustWriteTestFile(Home + "/notes.txt", "notes");
    }

    std::unique_ptr<TExportDialog> Dialog(const QStringList& selected) {
        std::vector<std::string> paths;
        for (const QString& name : selected)
            paths.push_back(QFile::encodeName(Home + "/" + name).toStdString());
        TExportDialog::TContext context;
        context.Dialogs = &Fixture->Dialogs;
        auto dialog = std::make_unique<TExportDialog>(
            TExportChoices(paths, QFile::encodeName(Home).toStdString(), "*.mp3"), context);
        dialog->show();
        return dialog;
    }

    template <class T> static T* Child(QWidget* dialog, const char* name) {
        auto* child = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no %s", name);
        return child;
    }

    static QString PreviewText(TExportDialog& dialog) {
        return Child<QPlainTextEdit>(&dialog, "mePreview")->toPlainText();
    }

    static bool WaitForPreview(TExportDialog& dialog) {
        return QTest::qWaitFor([&] { return !dialog.PreviewPending(); }, 5000);
    }

    static void Export(TExportDialog& dialog) { Child<QPushButton>(&dialog, "btExport")->click(); }

private slots:
    void cleanup() { Fixture.reset(); }

    // The whole way from the menu: the list's selection is the source and
    // the playlist lands in the folder shown.
    void MenuExportsTheListsSelection() {
        MakeFolder();
        std::unique_ptr<TfmMain> window = Fixture->Open();
        QVERIFY(window);
        TShellList& list = *window->ShellList;
        list.Selection()->clear();
        for (const char* name : {"a.mp3", "b.mp3"})
            list.Selection()->select(list.ItemIndex(QString::fromLatin1(name)),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);

        bool driven = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<TExportDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(Child<QRadioButton>(dialog, "rbSelectedFiles")->isChecked());
            QCOMPARE(Child<QLineEdit>(dialog, "edOutput")->text(), Playlist);
            QVERIFY(WaitForPreview(*dialog));
            Export(*dialog);
            driven = true;
        });
        window->BarManager->Item(QStringLiteral("bbExportList"))->trigger();
        QVERIFY(driven);

        QCOMPARE(PlaylistPaths(Playlist), QStringList({"a.mp3", "b.mp3"}));
        QCOMPARE(ReadTestFile(Playlist).left(8), QByteArray("#EXTM3U\n"));
        const auto reports = Fixture->Dialogs.Of(TKind::Information);
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].Text, QString("2 files listed in \"%1\".").arg(Playlist));
    }

    void EachSourceListsItsFiles_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("broken"); // the file without audio is among them
        // A selected folder gives its own files.
        QTest::newRow("selected files")
            << "rbSelectedFiles" << QStringList{"a.mp3", "sub/c.mp3"} << false;
        QTest::newRow("folder") << "rbFolder" << QStringList{"a.mp3", "b.mp3"} << true;
        QTest::newRow("and subfolders")
            << "rbFolderAndSubfolders" << QStringList{"a.mp3", "b.mp3", "sub/c.mp3"} << true;
    }

    void EachSourceListsItsFiles() {
        QFETCH(QString, button);
        QFETCH(QStringList, listed);
        QFETCH(bool, broken);
        MakeFolder();
        auto dialog = Dialog({"a.mp3", "sub"});
        Child<QRadioButton>(dialog.get(), qPrintable(button))->click();
        Export(*dialog);

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(PlaylistPaths(Playlist), listed);
        const QString done = QString("%1 files listed in \"%2\".").arg(listed.size()).arg(Playlist);
        if (broken) {
            // The unreadable file is named with its reason after the count.
            const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
            QCOMPARE(warnings.size(), std::size_t(1));
            QVERIFY2(warnings[0].Text.startsWith(done + "\n\nThese files could not be read:\n" +
                                                 Home + "/broken.mp3: "),
                     qPrintable(warnings[0].Text));
        } else {
            QCOMPARE(Fixture->Dialogs.Of(TKind::Information).size(), std::size_t(1));
            QCOMPARE(Fixture->Dialogs.Of(TKind::Information)[0].Text, done);
        }
    }

    // A name that a playlist line cannot hold is left out, never written
    // altered ("x y.mp3" is another file); a file cut short says so. Both
    // are told after the count, each under its own heading.
    void LeftOutAndCutShortFilesAreTold() {
        MakeFolder();
        WriteMp3File(Home + "/x\ny.mp3", "Line break");
        WriteMp3File(Home + "/x y.mp3", "Space");
        MustWriteTestFile(Home + "/cut.mp3", ReadTestFile(Home + "/a.mp3").left(300));
        auto dialog = Dialog({});
        QVERIFY(Child<QRadioButton>(dialog.get(), "rbFolder")->isChecked());
        Export(*dialog);

        QCOMPARE(PlaylistPaths(Playlist), QStringList({"a.mp3", "b.mp3", "x y.mp3"}));
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        const QString expected =
            QString("3 files listed in \"%1\".\n\n"
                    "These files could not be read:\n"
                    "%2/broken.mp3: not an MPEG audio file\n"
                    "%2/cut.mp3: the file ends inside its first frames\n\n"
                    "These files were left out:\n"
                    "%2/x\u240Ay.mp3: its path holds a line break, which a playlist line "
                    "cannot hold")
                .arg(Playlist, Home);
        QCOMPARE(warnings[0].Text, expected);
    }

    void SelectedFilesNeedASelection() {
        MakeFolder();
        auto dialog = Dialog({});
        QVERIFY(!Child<QRadioButton>(dialog.get(), "rbSelectedFiles")->isEnabled());
        QVERIFY(Child<QRadioButton>(dialog.get(), "rbFolder")->isChecked());
    }

    // The preview shows the document's first lines for the template chosen,
    // a preset or a file, and the output's name follows the template.
    void PreviewFollowsTheTemplate() {
        MakeFolder();
        auto dialog = Dialog({});
        QVERIFY(WaitForPreview(*dialog));
        QVERIFY2(PreviewText(*dialog).startsWith("#EXTM3U\n#EXTINF:0, - Alpha\na.mp3\n"),
                 qPrintable(PreviewText(*dialog)));

        auto* templates = Child<QComboBox>(dialog.get(), "cbTemplate");
        emit templates->activated(2); // CSV
        QVERIFY(WaitForPreview(*dialog));
        QCOMPARE(Child<QLineEdit>(dialog.get(), "edOutput")->text(), Home + "/home.csv");
        const QStringList csv = PreviewText(*dialog).split('\n');
        QVERIFY(csv.size() >= 2);
        QVERIFY2(csv[0].startsWith("No,Folder,File name,Title,"), qPrintable(csv[0]));
        QVERIFY2(csv[1].startsWith(QString("1,%1/,a.mp3,Alpha,").arg(Home)), qPrintable(csv[1]));

        const QString file = Home + "/page.tpl";
        MustWriteTestFile(file, "escape = html\n[item]\n<li>%T,T%</li>\n");
        Fixture->Dialogs.FileAnswers.push_back(file);
        Child<QPushButton>(dialog.get(), "btTemplateBrowse")->click();
        QVERIFY(WaitForPreview(*dialog));
        QCOMPARE(PreviewText(*dialog), QString("<li>Alpha</li>\n<li>Beta</li>\n"));
        QCOMPARE(Child<QLineEdit>(dialog.get(), "edOutput")->text(), Home + "/home.html");
        QCOMPARE(Child<QLineEdit>(dialog.get(), "edTemplateFile")->text(), file);

        // A template that cannot be read says why and exports nothing.
        MustWriteTestFile(file, "colour = red\n");
        Export(*dialog);
        QVERIFY(!QFile::exists(Home + "/home.html"));
        QVERIFY2(Child<QLabel>(dialog.get(), "lbProblem")->text().startsWith(file + ": line 1"),
                 qPrintable(Child<QLabel>(dialog.get(), "lbProblem")->text()));
        QVERIFY(!Child<QPushButton>(dialog.get(), "btExport")->isEnabled());
    }

    // Cancel in the progress display writes nothing: no new document, an
    // old one untouched, no half-written file left beside it.
    void CancelWritesNothing() {
        MakeFolder();
        const QStringList before = FolderNames(Home);
        Fixture->Dialogs.CancelAfterUpdates = 0;
        auto dialog = Dialog({});
        Export(*dialog);
        QVERIFY(!QFile::exists(Playlist));
        QCOMPARE(FolderNames(Home), before);
        QVERIFY(dialog->isVisible());
        QVERIFY(Fixture->Dialogs.Of(TKind::Information).empty());

        MustWriteTestFile(Playlist, "old");
        const QStringList withOld = FolderNames(Home);
        Fixture->Dialogs.Answers = {true}; // replace it
        Export(*dialog);
        QCOMPARE(ReadTestFile(Playlist), QByteArray("old"));
        QCOMPARE(FolderNames(Home), withOld);
    }

    void ReplacingAsks() {
        MakeFolder();
        MustWriteTestFile(Playlist, "old");
        auto dialog = Dialog({});
        Fixture->Dialogs.Answers = {false};
        Export(*dialog);
        QCOMPARE(ReadTestFile(Playlist), QByteArray("old"));
        QVERIFY(dialog->isVisible());
        const auto questions = Fixture->Dialogs.Of(TKind::Confirm);
        QCOMPARE(questions.size(), std::size_t(1));
        QCOMPARE(questions[0].Text, QString("\"%1\" already exists.\nReplace it?").arg(Playlist));

        Fixture->Dialogs.Answers = {true};
        Export(*dialog);
        QCOMPARE(PlaylistPaths(Playlist), QStringList({"a.mp3", "b.mp3"}));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // A listed file is never overwritten, even when the user agrees to
    // replace it; the preview says so before Export is tried.
    void OutputThatIsAListedFileIsRefused() {
        MakeFolder();
        const QByteArray audio = ReadTestFile(Home + "/b.mp3");
        auto dialog = Dialog({});
        QVERIFY(WaitForPreview(*dialog));
        auto* output = Child<QLineEdit>(dialog.get(), "edOutput");
        output->clear();
        QTest::keyClicks(output, "b.mp3");
        QVERIFY(WaitForPreview(*dialog));
        QCOMPARE(Child<QLabel>(dialog.get(), "lbProblem")->text(),
                 QString("The output file is one of the files to list."));

        Fixture->Dialogs.Answers = {true};
        Export(*dialog);
        QCOMPARE(ReadTestFile(Home + "/b.mp3"), audio);
        const auto errors = Fixture->Dialogs.Of(TKind::Error);
        QCOMPARE(errors.size(), std::size_t(1));
        QCOMPARE(
            errors[0].Text,
            QString("\"%1/b.mp3\" is one of the files to list; it was not overwritten.").arg(Home));
        QVERIFY(dialog->isVisible());
    }

    // The files are analysed on a worker thread while the window goes on
    // serving its events: the progress box can come up and take a Cancel.
    void TheWindowKeepsServingWhileFilesAreAnalysed() {
        MakeFolder();
        for (int i = 0; i < 300; ++i)
            WriteMp3File(Home + QStringLiteral("/many %1.mp3").arg(i), QStringLiteral("Song"));
        auto dialog = Dialog({});
        QVERIFY(WaitForPreview(*dialog));
        bool exporting = false;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, [&] { ticks += exporting ? 1 : 0; });
        timer.start();
        exporting = true;
        Export(*dialog);
        exporting = false;
        QCOMPARE(PlaylistPaths(Playlist).size(), 302);
        QVERIFY2(ticks > 0, "no event was served while the files were analysed");
    }

    // The output edit holds the folder's own bytes: a name typed after a
    // folder whose name is not UTF-8 still lands in that folder.
    void EditedOutputKeepsAFoldersBytes() {
        MakeFolder();
        const QByteArray folder = QFile::encodeName(Home) + "/caf\xE9";
        QVERIFY(mkdir(folder.constData(), 0755) == 0);
        TExportDialog::TContext context;
        context.Dialogs = &Fixture->Dialogs;
        TExportDialog dialog(TExportChoices({}, folder.toStdString(), "*.mp3"), context);
        dialog.show();
        QCOMPARE(QByteArray::fromStdString(dialog.Choices().Output()), folder + "/caf\xE9.m3u");
        auto* output = Child<QLineEdit>(&dialog, "edOutput");
        QTest::keyClick(output, Qt::Key_End);
        QTest::keyClicks(output, "8");
        QCOMPARE(QByteArray::fromStdString(dialog.Choices().Output()), folder + "/caf\xE9.m3u8");
        QVERIFY(WaitForPreview(dialog));
    }
};

QTEST_MAIN(TExportListTest)
#include "ExportListTest.moc"
