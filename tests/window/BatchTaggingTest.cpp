// Batch tagging in the window, on real files: the grid and its fills as a
// preview, the marks before writing and a faulty row left alone, Write N
// tags from the Edit menu's command and Undo in a new window, the
// rename preview with its clashes, and the question at start about a batch
// that a killed process left in the journal.

#include "ChildProcess.h"
#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "editor/batch/BatchRunner.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchGridModel.h"
#include "window/batch/RenamePreviewModel.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <csignal>
#include <functional>
#include <optional>
#include <unistd.h>

using TKind = TRecordingDialogs::TKind;
using TLook = TBatchGridModel::TLook;
// Lets the type be a test data column, for addColumn and QFETCH in aBatchCutShortIsOfferedAtStart.
// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TInterruptedBatchChoice)

namespace {

// Paths go to the editor code and to TagLib as bytes in the file system's encoding, not as
// QString, so each name built here passes through this first.
std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// An ID3v2 tag on the file, written by TagLib: frame id -> text, "COMM" a
// comment.
void GiveId3v2(const QString& path, TagLib::ID3v2::Version version,
               const std::vector<std::pair<const char*, const char*>>& frames) {
    // The false skips reading the audio properties, which these tests do not need. ID3v2Tag(true)
    // creates the tag if the file has none, and addFrame takes ownership of each frame, which is
    // why none is deleted here.
    TagLib::MPEG::File file(Bytes(path).c_str(), false);
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    for (const auto& [id, text] : frames) {
        const TagLib::String value(text, TagLib::String::UTF8);
        if (std::string(id) == "COMM") {
            auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF16);
            frame->setText(value);
            tag.addFrame(frame);
        } else {
            auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
            frame->setText(value);
            tag.addFrame(frame);
        }
    }
    // StripNone leaves an ID3v1 tag already on the file in place, which the tests with both tags
    // rely on. For version 2.3 TagLib turns the TDRC frame into the older year frame. A failed
    // QVERIFY returns from this helper only, though the test still counts as failed.
    QVERIFY(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version));
}

// The seven cells of a grid row, "Title|Artist|Album|Year|Track|Genre|Comment".
QString Cells(const TBatchGridModel& grid, int row) {
    // Column 0 is the file name, so the fields start at 1. Looks below starts at 0, which is why
    // its strings have eight letters against seven cells here.
    QStringList cells;
    for (int column = 1; column < grid.columnCount(); ++column)
        cells << grid.index(row, column).data().toString();
    return cells.join(QLatin1Char('|'));
}

// How each cell of a row looks, name first: P plain, C changed, W warned
// (cut, unknown genre, a fill that did not fit), F faulty (not written).
QString Looks(const TBatchGridModel& grid, int row) {
    // The look's numeric value picks the letter, so the enum's order must stay Plain, Changed,
    // Warned, Faulty. A new value needs a letter here as well, or the index runs past the string.
    QString looks;
    for (int column = 0; column < grid.columnCount(); ++column)
        looks += QStringLiteral("PCWF")[static_cast<int>(grid.Look(row, column))];
    return looks;
}

// Runs `act` on the modal dialog of type T once it is up (a command opens
// it with exec()), then closes it.
template <class T> void WhenModal(const std::function<void(T&)>& act) {
    // Call this before the command that opens the dialog: exec() does not return until the dialog
    // closes, and the timer fires inside its event loop. By then this function has returned, so
    // the lambda holds its own copies of the timer pointer and of act.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before act runs, because act may click buttons that run an event loop of their
        // own, and a further tick would then call act a second time.
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // Ends the dialog's exec(), so that the command that opened it can return to the test.
        dialog->reject();
    });
    poll->start();
}

} // namespace

// Every test works on real files in a fixture made new for it. Some build the batch dialog
// directly through Dialog() and find its controls by object name, others open the whole window.
// Warnings and questions go to the fixture's recording dialogs, which give the answers queued
// beforehand. Written tags are checked as raw bytes of the last block of the file, where ID3v1
// keeps the title at offset 3, the artist at 33 and the album at 63, each 30 bytes long.
class TBatchTaggingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;

    QString Home(const QString& name) const { return Fixture->Home(name); }
    // Without a tag the file is written with none at all, which differs from a tag with empty
    // fields: writing then has to append a block, and undoing has to take it off again.
    void Mp3(const QString& name, const std::optional<fixtures::TagSpec>& tag) {
        QVERIFY(WriteFileBytes(Home(name), tag ? Mp3WithTag(*tag) : Mp3WithoutTag()));
    }

    // The rows come in the order of the names, and the tests address them by that index. The
    // context points the journal and the dialogs at the fixture, so no real message box waits for
    // an answer. Load is called here because the dialog is not run with exec().
    std::unique_ptr<TBatchDialog> Dialog(const QStringList& names) {
        std::vector<std::string> paths;
        for (const QString& name : names)
            paths.push_back(Bytes(Home(name)));
        TBatchContext context;
        context.JournalFolder = Bytes(Fixture->JournalFolder());
        context.Dialogs = &Fixture->Dialogs;
        auto dialog = std::make_unique<TBatchDialog>(std::move(paths), std::move(context));
        dialog->Load();
        return dialog;
    }

private slots:
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    void cleanup() { Fixture.reset(); }

    // A step is a small command that fills() carries out in order: "names:" with a pattern,
    // "id3v2", "ascii", or "case:" with a rule. The cells and looks hold one string per row, as
    // Cells and Looks build them.
    void fills_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("looks");
        // Rows: "03 - Alpha - First Song" with an ID3v1 tag, "Beta - Second"
        // with an ID3v2.3 tag, "Gamma - Noise" with an ID3v2.4 tag whose
        // genre is no ID3v1 genre. The tag's code page is ISO-8859-1.
        QTest::newRow("the files as read")
            << QStringList()
            << QStringList{"old title|old artist|old album|1990|3|Rock|c", "||||||", "||||||"}
            << QStringList{"PPPPPPPP", "PPPPPPPP", "PPPPPPPP"};
        // "03 - Alpha - First Song" yields track 03, artist Alpha and its title. The track counts
        // as changed because the text "03" differs from the "3" read from the file. The other two
        // names have only two parts, so their name cells are warned and their fields stay empty.
        QTest::newRow("names by a pattern; two names do not fit it")
            << QStringList{"names:%TR% - %A% - %T%"}
            << QStringList{"First Song|Alpha|old album|1990|03|Rock|c", "||||||", "||||||"}
            << QStringList{"PCCPPCPP", "WPPPPPPP", "WPPPPPPP"};
        // An empty pattern selects the guessing rules, which split at the first dash only: "03"
        // becomes the artist and "Alpha - First Song" the title. The track stays 3 and plain,
        // since the leading number is not taken for one.
        QTest::newRow("names by the guessing rules")
            << QStringList{"names:"}
            << QStringList{"Alpha - First Song|03|old album|1990|3|Rock|c", "Second|Beta|||||",
                           "Noise|Gamma|||||"}
            << QStringList{"PCCPPPPP", "PCCPPPPP", "PCCPPPPP"};
        // Row one has no ID3v2 tag, so it only gets a warning on its name. In row two the Cyrillic
        // title and album are faulty, while the other fields are taken over, the track as 4 out of
        // "4/12". In row three the unknown genre warns its own cell and leaves the name cell
        // plain.
        QTest::newRow("ID3v2: Cyrillic the code page cannot hold, an unknown genre")
            << QStringList{"id3v2"}
            << QStringList{"old title|old artist|old album|1990|3|Rock|c",
                           "Жанна Café|Beta Band|Дом|2001|4|Rock|hello",
                           "Noise||||7|Chiptune Noise|"}
            << QStringList{"WPPPPPPP", "WFCFCCCC", "PCPPPCWP"};
        // A row's note is the last fill's.
        QTest::newRow("ID3v2, then ASCII")
            << QStringList{"id3v2", "ascii"}
            << QStringList{"old title|old artist|old album|1990|3|Rock|c",
                           "Zanna Cafe|Beta Band|Dom|2001|4|Rock|hello",
                           "Noise||||7|Chiptune Noise|"}
            << QStringList{"PPPPPPPP", "PCCCCCCC", "PCPPPCWP"};
        // The genre stays "Rock", as the rule leaves that column alone, and empty cells do not
        // count as changed.
        QTest::newRow("upper case")
            << QStringList{"case:upper"}
            << QStringList{"OLD TITLE|OLD ARTIST|OLD ALBUM|1990|3|Rock|C", "||||||", "||||||"}
            << QStringList{"PCCCPPPC", "PPPPPPPP", "PPPPPPPP"};
    }

    // Makes the same three files for every data row, runs the steps through the dialog's own
    // controls and methods, and then compares the grid's text and looks. Steps build on each
    // other: a fill works on the cells the one before it left.
    void fills() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, looks);
        Mp3("03 - Alpha - First Song.mp3",
            fixtures::TrackTag("old title", "old artist", "old album", "1990", "c", 3, 17));
        Mp3("Beta - Second.mp3", std::nullopt);
        GiveId3v2(Home("Beta - Second.mp3"), TagLib::ID3v2::v3,
                  {{"TIT2", "Жанна Café"},
                   {"TPE1", "Beta Band"},
                   {"TALB", "Дом"},
                   {"TDRC", "2001"},
                   {"TRCK", "4/12"},
                   {"TCON", "Rock"},
                   {"COMM", "hello"}});
        Mp3("Gamma - Noise.mp3", std::nullopt);
        GiveId3v2(Home("Gamma - Noise.mp3"), TagLib::ID3v2::v4,
                  {{"TIT2", "Noise"}, {"TRCK", "7"}, {"TCON", "Chiptune Noise"}});
        const auto dialog =
            Dialog({"03 - Alpha - First Song.mp3", "Beta - Second.mp3", "Gamma - Noise.mp3"});
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("names:"))) {
                // Cuts off the six characters of "names:", which leaves an empty pattern for the
                // row that tests the guessing rules.
                dialog->findChild<QLineEdit*>(QStringLiteral("NamePattern"))->setText(step.mid(6));
                dialog->FillFromNames();
            } else if (step == QLatin1String("id3v2")) {
                dialog->FillFromId3v2();
            } else if (step == QLatin1String("ascii")) {
                dialog->ApplyAscii();
            } else if (step.startsWith(QLatin1String("case:"))) {
                auto* rule = dialog->findChild<QComboBox*>(QStringLiteral("CaseRule"));
                // The rule is looked up by its stored key, not by the text shown, so the labels
                // can change without breaking the test. A key the box does not hold gives index
                // -1, which selects nothing.
                rule->setCurrentIndex(rule->findData(step.mid(5)));
                dialog->ApplyCase();
            }
        }
        const TBatchGridModel& grid = *dialog->Grid();
        QCOMPARE(grid.rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Cells(grid, row), cells[row]);
            QCOMPARE(Looks(grid, row), looks[row]);
        }
        // A preview: nothing is written.
        QVERIFY(!QFile::exists(Fixture->JournalFolder()));
        // A faulty or cut cell shows in the grid alone; filling must not raise a message box.
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
    }

    // One field the code page cannot hold blocks only itself: its cell is
    // marked and kept as the file has it, the row's other cells are written;
    // a track that cannot be stored keeps the whole row back.
    void marksBeforeWritingAndAFieldThatDoesNotFitBlocksOnlyItself() {
        // Four files for four outcomes: a title too long, a title the code page lacks beside an
        // album it holds, a file with no tag yet, and a track number out of range.
        const fixtures::TagSpec tag =
            fixtures::TrackTag("title", "artist", "album", "2000", "comment", 1, 17);
        Mp3("long.mp3", tag);
        Mp3("cyrillic.mp3", tag);
        Mp3("plain.mp3", std::nullopt);
        Mp3("track.mp3", tag);
        // The whole file is kept, so that the comparison after writing would notice a change
        // anywhere in it and not just in the tag.
        const QByteArray trackBefore = ReadFileBytes(Home("track.mp3"));
        const auto dialog = Dialog({"long.mp3", "cyrillic.mp3", "plain.mp3", "track.mp3"});
        TBatchGridModel& grid = *dialog->Grid();
        const int title = TBatchGridModel::ColumnOfField(TTagField::Title);
        const int album = TBatchGridModel::ColumnOfField(TTagField::Album);
        const int track = TBatchGridModel::ColumnOfField(TTagField::Track);
        QVERIFY(grid.setData(grid.index(0, title), QString(40, QLatin1Char('L'))));
        QVERIFY(grid.setData(grid.index(1, title), QStringLiteral("Жанна")));
        QVERIFY(grid.setData(grid.index(1, album), QStringLiteral("Écoute")));
        QVERIFY(grid.setData(grid.index(2, title), QStringLiteral("Fine")));
        QVERIFY(grid.setData(grid.index(3, title), QStringLiteral("Kept")));
        // ID3v1 has a single byte for the track, so 300 cannot be stored. The row's new title is
        // valid on its own and shows later that the entire row was held back.
        QVERIFY(grid.setData(grid.index(3, track), QStringLiteral("300")));

        QCOMPARE(grid.Look(0, title), TLook::Warned);
        QCOMPARE(grid.index(0, title).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("keeps 30 of 40 characters"));
        QCOMPARE(grid.Look(1, title), TLook::Faulty);
        QVERIFY2(grid.index(1, title).data(Qt::ToolTipRole).toString().contains("cannot hold"),
                 qPrintable(grid.index(1, title).data(Qt::ToolTipRole).toString()));
        QCOMPARE(grid.Look(1, album), TLook::Changed);
        // Warned and not faulty, because the row is still written for its album. Row three, which
        // is not written at all, has a faulty name cell below.
        QCOMPARE(grid.Look(1, TBatchGridModel::NameColumn), TLook::Warned);
        QCOMPARE(grid.Look(2, title), TLook::Changed);
        QCOMPARE(grid.Look(3, track), TLook::Faulty);
        QCOMPARE(grid.Look(3, TBatchGridModel::NameColumn), TLook::Faulty);
        auto* write = dialog->findChild<QPushButton*>(QStringLiteral("WriteTags"));
        // Rows zero to two count, row two included although its file has no tag yet. The row with
        // track 300 is left out.
        QCOMPARE(write->text(), QStringLiteral("Write 3 tags"));

        write->click();
        QCOMPARE(LastBlock(Home("long.mp3")).mid(3, 30), QByteArray(30, 'L'));
        // The title the code page cannot hold stays; the album is written.
        QCOMPARE(LastBlock(Home("cyrillic.mp3")).mid(3, 6), QByteArray("title\0", 6));
        // É is the single byte C9 in ISO-8859-1. The literal is split after it because the
        // compiler would otherwise read the "c" that follows as another digit of the hex escape.
        // The closing zero shows that nothing of the old album remains behind the new one.
        QCOMPARE(LastBlock(Home("cyrillic.mp3")).mid(63, 7), QByteArray("\xC9"
                                                                        "coute\0",
                                                                        7));
        QCOMPARE(LastBlock(Home("plain.mp3")).mid(3, 5), QByteArray("Fine\0", 5));
        QCOMPARE(ReadFileBytes(Home("track.mp3")), trackBefore);
        // The report names the row not written and the field kept; the
        // grid shows the files as written, the cells not written kept for
        // mending.
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        // One message holds the whole report, rather than one for each file.
        QCOMPARE(warnings.size(), std::size_t(1));
        QVERIFY2(warnings[0].Text.contains(Home("track.mp3") + QStringLiteral(": Track: ")),
                 qPrintable(warnings[0].Text));
        QVERIFY2(warnings[0].Text.contains(Home("cyrillic.mp3") +
                                           QStringLiteral(": Title kept as it was: ")),
                 qPrintable(warnings[0].Text));
        // The cell is plain because it now shows what the file holds, the 30 characters that
        // fitted. Had the grid kept the 40 typed, it would still differ from the file.
        QCOMPARE(grid.Look(0, title), TLook::Plain);
        QCOMPARE(grid.Look(1, album), TLook::Plain);
        QCOMPARE(grid.Look(1, title), TLook::Faulty);
        QCOMPARE(grid.Look(3, track), TLook::Faulty);
        // Two faulty cells are still pending, but neither can be written, so the count falls to
        // zero and the button goes dead.
        QCOMPARE(write->text(), QStringLiteral("Write 0 tags"));
        QVERIFY(!write->isEnabled());
    }

    // Only the characters the code page cannot hold are written in Latin,
    // in the cells selected (or every cell), as a preview until written.
    void transliteratingChangesOnlyWhatDoesNotFit() {
        const fixtures::TagSpec tag = fixtures::TrackTag("t", "a", "", "", "", 1, 17);
        Mp3("one.mp3", tag);
        Mp3("two.mp3", tag);
        const auto dialog = Dialog({"one.mp3", "two.mp3"});
        TBatchGridModel& grid = *dialog->Grid();
        const int title = TBatchGridModel::ColumnOfField(TTagField::Title);
        const int artist = TBatchGridModel::ColumnOfField(TTagField::Artist);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(grid.setData(grid.index(row, title), QStringLiteral("Жанна Motörhead")));
            QVERIFY(grid.setData(grid.index(row, artist), QStringLiteral("Фриске")));
        }
        auto* view = dialog->findChild<QTableView*>(QStringLiteral("BatchGrid"));
        // One cell out of the four changed ones is selected, so the three others serve as the
        // control: they must stay faulty after the button is pressed.
        view->selectionModel()->select(grid.index(0, title), QItemSelectionModel::ClearAndSelect);
        dialog->findChild<QPushButton*>(QStringLiteral("FitToCodePage"))->click();
        // The ö stays because ISO-8859-1 has it. The ASCII fill is stricter and also turned "Café"
        // into "Cafe" in the fills test.
        QCOMPARE(grid.index(0, title).data().toString(), QStringLiteral("Zhanna Motörhead"));
        QCOMPARE(grid.Look(0, title), TLook::Changed);
        QCOMPARE(grid.Look(0, artist), TLook::Faulty);
        QCOMPARE(grid.Look(1, title), TLook::Faulty);
        // The file still holds the old title "t", so the button has altered the grid only.
        QCOMPARE(LastBlock(Home("one.mp3")).mid(3, 2), QByteArray("t\0", 2));

        // With no selection the button works on every cell, which brings in row one and the artist
        // of row zero.
        view->clearSelection();
        dialog->findChild<QPushButton*>(QStringLiteral("FitToCodePage"))->click();
        QCOMPARE(Cells(grid, 1).section(QLatin1Char('|'), 0, 1),
                 QStringLiteral("Zhanna Motörhead|Friske"));
        dialog->findChild<QPushButton*>(QStringLiteral("WriteTags"))->click();
        // Seven bytes for "Zhanna " and nine for "Motörhead", its ö being the single byte F6, make
        // 16, and the closing zero makes 17.
        QCOMPARE(LastBlock(Home("two.mp3")).mid(3, 17), QByteArray("Zhanna Mot\xF6rhead\0", 17));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
    }

    void writeFromTheWindowThenUndoInANewWindow() {
        Mp3("one.mp3", fixtures::TrackTag("One", "Old", "Album", "1999", "", 1, 17));
        Mp3("two.mp3", std::nullopt);
        const QByteArray one = ReadFileBytes(Home("one.mp3"));
        const QByteArray two = ReadFileBytes(Home("two.mp3"));
        {
            // The block ends the life of the first window before the second one opens, so the undo
            // further down can only draw on the journal on disk.
            auto window = Fixture->Open();
            QVERIFY(window);
            // Shows one.mp3 in the inspector before the batch, so that the later check on the
            // artist row proves a refresh and not a first load.
            QVERIFY(ClickListItem(*window, QStringLiteral("one.mp3")));
            QCOMPARE(RowText(*window, TInfoRowId::irArtist), QStringLiteral("Old"));
            window->ShellList->SelectAll();
            bool ran = false;
            // Set up before the command is clicked, as the click does not return while the dialog
            // is open. A failed check inside the lambda leaves only the lambda, so ran stays false
            // and the check after the click fails as well.
            WhenModal<TBatchDialog>([&](TBatchDialog& dialog) {
                QCOMPARE(dialog.Grid()->rowCount(), 2);
                auto* field = dialog.findChild<QComboBox*>(QStringLiteral("SetField"));
                // The field is found by the value stored with the entry, not by its position in
                // the box.
                field->setCurrentIndex(field->findData(static_cast<int>(TTagField::Artist)));
                dialog.findChild<QLineEdit*>(QStringLiteral("SetText"))->setText("Batch");
                dialog.findChild<QPushButton*>(QStringLiteral("SetButton"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("WriteTags"))->click();
                ran = true;
            });
            QVERIFY(ClickCommand(*window, "bbTagFiles"));
            QVERIFY(ran);
            QCOMPARE(LastBlock(Home("one.mp3")).mid(33, 6), QByteArray("Batch\0", 6));
            // This file had no tag, so the block read here was appended by the batch.
            QCOMPARE(LastBlock(Home("two.mp3")).mid(33, 6), QByteArray("Batch\0", 6));
            // The file shown was in the batch: the inspector shows its new tag.
            QCOMPARE(RowText(*window, TInfoRowId::irArtist), QStringLiteral("Batch"));
            QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
            QCOMPARE(window->StatusBar->currentMessage(), QStringLiteral("2 tags written."));
        }
        // After a restart the journal still undoes the batch, byte for byte,
        // and the command says which.
        auto window = Fixture->Open();
        QVERIFY(window);
        // A batch that ran to its end must not bring up the question about an interrupted one.
        QVERIFY(Fixture->Dialogs.Of(TKind::InterruptedBatch).empty());
        QAction* undo = window->BarManager->Item(QStringLiteral("bbUndoBatch"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo the tags of 2 files in …/home"));
        // Queued before the trigger, because the confirmation is asked and answered while
        // trigger() runs.
        Fixture->Dialogs.Answers = {true};
        undo->trigger();
        const auto questions = Fixture->Dialogs.Of(TKind::Confirm);
        QCOMPARE(questions.size(), std::size_t(1));
        // The question gives the folder's full path, where the menu entry shortens it to "…/home".
        QVERIFY2(questions[0].Text.startsWith(QStringLiteral("Undo the tags of 2 files in ") +
                                              Fixture->Home() + QStringLiteral(" (")),
                 qPrintable(questions[0].Text));
        // The files must match to the last byte. For two.mp3 that means the appended block is
        // gone, not merely emptied.
        QCOMPARE(ReadFileBytes(Home("one.mp3")), one);
        QCOMPARE(ReadFileBytes(Home("two.mp3")), two);
        QCOMPARE(window->StatusBar->currentMessage(), QStringLiteral("2 files put back."));
        // Once undone there is nothing left to undo.
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        // With nothing left to undo, the command answers with a warning. No further answer is
        // queued for it.
        undo->trigger();
        QCOMPARE(Fixture->Dialogs.Of(TKind::Warning).back().Text,
                 QStringLiteral("Everything the undo history holds is undone already."));
    }

    // A file the undo could not put back (its drive away, say) is named, and
    // waits in the journal: the next Undo asks about the rest
    // and puts it back.
    void anUndoLeavesWhatItCouldNotPutBackForTheNext() {
        // The batch is run directly through the editor code here, without the dialog, since only
        // the undo is under test. Each row is read from its file first and then given a new
        // artist, so the row carries both the old state and the change.
        std::vector<TBatchRow> rows;
        QList<QByteArray> before;
        for (const QString& name : {QStringLiteral("1.mp3"), QStringLiteral("2.mp3")}) {
            Mp3(name, fixtures::TrackTag("t", "Old", "", "", "", 1, 17));
            before << ReadFileBytes(Home(name));
            rows.push_back(ReadBatchRow(Bytes(Home(name)), 2048));
            At(rows.back().Cells, TTagField::Artist) = "New";
        }
        {
            // The store and the writer end with this block, before the window opens the same
            // journal folder.
            TJournalStore store(Bytes(Fixture->JournalFolder()));
            TLockedBlockWriter writer;
            QCOMPARE(WriteTagBatch(rows, TTagEncoding(), store, writer, {}).Done, std::size_t(2));
        }
        // With the file under another name, the undo finds nothing at the path it recorded.
        // Renaming it back later keeps its contents, so the second undo meets the file just as the
        // batch left it.
        QVERIFY(QFile::rename(Home("2.mp3"), Home("2.away")));
        auto window = Fixture->Open();
        QVERIFY(window);

        Fixture->Dialogs.Answers = {true};
        window->BarManager->Item(QStringLiteral("bbUndoBatch"))->trigger();
        // The missing file does not hold up the other one: 1.mp3 is back after the first attempt.
        QCOMPARE(ReadFileBytes(Home("1.mp3")), before[0]);
        const QString report = Fixture->Dialogs.Of(TKind::Warning).back().Text;
        QVERIFY2(report.startsWith(QStringLiteral(
                     "1 file put back. 1 file still to be put back: Undo tries again.")),
                 qPrintable(report));
        QVERIFY2(report.contains(Home("2.mp3") + QStringLiteral(": not found under its name")),
                 qPrintable(report));

        QVERIFY(QFile::rename(Home("2.away"), Home("2.mp3")));
        Fixture->Dialogs.Answers = {true};
        window->BarManager->Item(QStringLiteral("bbUndoBatch"))->trigger();
        // The question still names the batch by its 2 files but offers to put back only 1, which
        // shows that the journal remembers what the first undo achieved.
        const QString question = Fixture->Dialogs.Of(TKind::Confirm).back().Text;
        QVERIFY2(question.startsWith(QStringLiteral("Undo the rest of the tags of 2 files")) &&
                     question.endsWith(QStringLiteral("putting back the 1 file not put back yet?")),
                 qPrintable(question));
        QCOMPARE(ReadFileBytes(Home("2.mp3")), before[1]);
        // A store opened anew reads the state from disk. It is Undone only now that the second
        // file is back as well.
        QCOMPARE(TJournalStore(Bytes(Fixture->JournalFolder())).Status().State,
                 TJournalState::Undone);
    }

    void renamePreviewShowsClashesAndNeverOverwrites() {
        auto tagged = [](const char* artist) {
            return fixtures::TrackTag("t", artist, "", "", "", 1, 17);
        };
        // The artists are chosen so that the new names collide in two ways: a and b both want
        // Same.mp3, and c wants Taken.mp3, which exists outside the batch. Only d gets a free
        // name.
        Mp3("a.mp3", tagged("Same"));
        Mp3("b.mp3", tagged("Same"));
        Mp3("c.mp3", tagged("Taken"));
        Mp3("d.mp3", tagged("Free"));
        QVERIFY(WriteTestFile(Home("Taken.mp3"), "not in the batch"));
        const auto dialog = Dialog({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
        dialog->findChild<QLineEdit*>(QStringLiteral("RenameTemplate"))->setText("%A,T%");
        dialog->PreviewRenames();
        const TRenamePreviewModel& preview = *dialog->RenamePreview();
        QStringList shown;
        for (int row = 0; row < preview.rowCount(); ++row)
            shown << preview.index(row, TRenamePreviewModel::OldColumn).data().toString() + " -> " +
                         preview.index(row, TRenamePreviewModel::NewColumn).data().toString() +
                         (preview.StatusText(row).startsWith("clash") ? " (clash)" : "");
        QCOMPARE(shown, (QStringList{"a.mp3 -> Same.mp3 (clash)", "b.mp3 -> Same.mp3 (clash)",
                                     "c.mp3 -> Taken.mp3 (clash)", "d.mp3 -> Free.mp3"}));
        auto* rename = dialog->findChild<QPushButton*>(QStringLiteral("RenameFiles"));
        // Neither a nor b wins the shared name, so of the four files just d counts.
        QCOMPARE(rename->text(), QStringLiteral("Rename 1 file"));

        rename->click();
        // The listing shows the old names of the three clashing files, so none of them was renamed
        // part of the way or given a substitute name. Capitals sort before small letters here.
        QCOMPARE(FolderNames(Fixture->Home()),
                 (QStringList{"Free.mp3", "Taken.mp3", "a.mp3", "b.mp3", "c.mp3"}));
        QCOMPARE(ReadTestFile(Home("Taken.mp3")), QByteArray("not in the batch"));
        // The grid follows the renamed file; the clashes are reported.
        QCOMPARE(dialog->Grid()->index(3, 0).data().toString(), QStringLiteral("Free.mp3"));
        QCOMPARE(Fixture->Dialogs.Of(TKind::Warning).size(), std::size_t(1));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning)[0].Text.contains(Home("c.mp3")));
    }

    // A name made from an ID3v1 title cut to 30 bytes, where the ID3v2 tag
    // holds it whole, says so; the ID3v2 macros name the file whole.
    void renamePreviewMarksNamesMadeFromCutTitles() {
        // The title is 32 characters long, and its first 30 end in "the C". The ID3v1 tag
        // therefore holds a cut title, while the ID3v2 tag written next holds all of it.
        const std::string chase = "The Chase Is Better Than the Cat";
        Mp3("a.mp3", fixtures::TrackTag(chase.substr(0, 30), "Band", "", "", "", 11, 17));
        GiveId3v2(Home("a.mp3"), TagLib::ID3v2::v4, {{"TIT2", chase.c_str()}, {"TRCK", "11/13"}});
        // The control case: this title is the same in both tags, so its row must carry no note.
        Mp3("b.mp3", fixtures::TrackTag("Short", "Band", "", "", "", 2, 17));
        GiveId3v2(Home("b.mp3"), TagLib::ID3v2::v4, {{"TIT2", "Short"}});
        const auto dialog = Dialog({"a.mp3", "b.mp3"});
        auto* templ = dialog->findChild<QLineEdit*>(QStringLiteral("RenameTemplate"));
        templ->setText("%TR,R,2,0% - %T,T%");
        dialog->PreviewRenames();
        const TRenamePreviewModel& preview = *dialog->RenamePreview();
        QCOMPARE(preview.index(0, TRenamePreviewModel::NewColumn).data().toString(),
                 QString::fromStdString("11 - " + chase.substr(0, 30) + ".mp3"));
        QCOMPARE(preview.StatusText(0),
                 QStringLiteral("made from the ID3v1 title, cut to its bytes; the ID3v2 tag "
                                "holds it whole (%T2%)"));
        // A valid foreground colour means that the row is also set apart by its colour, not by the
        // status text alone.
        QVERIFY(
            preview.index(0, TRenamePreviewModel::NewColumn).data(Qt::ForegroundRole).isValid());
        QCOMPARE(preview.StatusText(1), QString());

        // The same layout of name, but taken from the ID3v2 tag: the title is whole, the track is
        // 11 out of "11/13", and the note disappears.
        templ->setText("%TR2,R,2,0% - %T2,T%");
        dialog->PreviewRenames();
        QCOMPARE(preview.index(0, TRenamePreviewModel::NewColumn).data().toString(),
                 QString::fromStdString("11 - " + chase + ".mp3"));
        QCOMPARE(preview.StatusText(0), QString());
    }

    void aBatchCutShortIsOfferedAtStart_data() {
        // The batch is killed after one file of three, so the files stand at New, Old, Old when
        // the window opens. Undo takes the first one back, Complete writes the other two, and
        // Later leaves both the files and the journal as they are.
        QTest::addColumn<TInterruptedBatchChoice>("answer");
        QTest::addColumn<QString>("after"); // the files' artists afterwards
        QTest::addColumn<TJournalState>("journal");
        QTest::newRow("undo") << TInterruptedBatchChoice::Undo << "Old|Old|Old"
                              << TJournalState::Undone;
        QTest::newRow("complete") << TInterruptedBatchChoice::Complete << "New|New|New"
                                  << TJournalState::Complete;
        QTest::newRow("later") << TInterruptedBatchChoice::Later << "New|Old|Old"
                               << TJournalState::Interrupted;
    }

    void aBatchCutShortIsOfferedAtStart() {
        QFETCH(TInterruptedBatchChoice, answer);
        QFETCH(QString, after);
        QFETCH(TJournalState, journal);
        const QStringList names{"1.mp3", "2.mp3", "3.mp3"};
        std::vector<TBatchRow> rows;
        QList<QByteArray> before;
        for (const QString& name : names) {
            Mp3(name, fixtures::TrackTag("t", "Old", "", "", "", 1, 17));
            before << ReadFileBytes(Home(name));
            rows.push_back(ReadBatchRow(Bytes(Home(name)), 2048));
            At(rows.back().Cells, TTagField::Artist) = "New";
        }
        // A batch killed after its first file, as a crash leaves it.
        TJournalStore store(Bytes(Fixture->JournalFolder()));
        // SIGKILL cannot be caught, so no destructor or cleanup runs, just as in a real crash. It
        // takes a child process to do this without ending the test itself.
        const fixtures::ChildOutcome child = fixtures::RunInChild([&] {
            TLockedBlockWriter writer;
            TBatchProgress progress;
            // Called with the number of files done so far, so the kill comes after the first file
            // and before the batch can be closed in the journal.
            progress.Step = [](std::size_t done, std::size_t) {
                if (done == 1) kill(getpid(), SIGKILL);
            };
            WriteTagBatch(rows, TTagEncoding(), store, writer, progress);
            return std::string("the batch ran to its end");
        });
        QVERIFY2(child.Ran, child.Message.c_str());
        // The child had its own copy of the store in memory, so this state can only have come from
        // the journal on disk.
        QCOMPARE(store.Status().State, TJournalState::Interrupted);

        // Must be queued before Open, since the window asks the question at its start and not on a
        // command.
        Fixture->Dialogs.BatchAnswers = {answer};
        auto window = Fixture->Open();
        QVERIFY(window);
        // Waits with the event loop running, because the question may come up only after Open has
        // returned.
        QTRY_COMPARE(Fixture->Dialogs.Of(TKind::InterruptedBatch).size(), std::size_t(1));
        QStringList artists;
        // Each artist field is 30 bytes padded with zeros. Going through constData() makes the
        // conversion stop at the first zero, so the text is "Old" and not "Old" with its padding.
        for (const QString& name : names)
            artists << QString::fromLatin1(LastBlock(Home(name)).mid(33, 30).constData());
        QCOMPARE(artists.join('|'), after);
        // Only an undo promises the original bytes. After the other answers at least the first
        // file differs from what was saved in before.
        if (answer == TInterruptedBatchChoice::Undo)
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(ReadFileBytes(Home(names[i])), before[i]);
        QCOMPARE(store.Status().State, journal);
    }
};

QTEST_MAIN(TBatchTaggingTest)
#include "BatchTaggingTest.moc"
