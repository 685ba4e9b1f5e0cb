// Showing the focused file of the list in the inspector, the edit state and
// the status bar, driven through the list and the inspector as a user
// drives them, on files made in a temporary folder.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "analysis/InfoRows.h"
#include "analysis/MPEGAudio.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using R = TInfoRowId;

namespace {

// The defaults are values the rows can show: genre 12 is expected as "Other" and track 3 as "3" in
// TaggedFileFillsEveryRow. The artist is built from the title, so "Alpha" gives "Artist Alpha".
fixtures::TagSpec Tag(const std::string& title, unsigned char genre = 12, int track = 3) {
    return fixtures::TrackTag(title, "Artist " + title, "Album", "1999", "Note", track, genre);
}

// Takes the status bar texts in panel order, so one comparison covers the whole bar. The tests
// read index 1 as the selection count, 2 as the edit state and 3 as the reason a file is not
// shown.
QStringList Panels(const TfmMain& window) {
    QStringList texts;
    for (QLabel* panel : window.StatusPanels)
        texts << panel->text();
    return texts;
}

// The rows a user can type a tag into. The lock and the clearing of the tag are checked over this
// list, so a new editable tag row has to be added here to be covered.
const R TagRows[] = {R::irTitle, R::irArtist, R::irAlbum,  R::irYear,
                     R::irGenre, R::irTrack,  R::irComment};

// True only when the seven rows agree with the argument. A mix of locked and open rows gives false
// for both values, so !TagRowsLocked(w, true) does not mean that the rows are editable.
bool TagRowsLocked(const TfmMain& window, bool locked) {
    for (R row : TagRows)
        if (window.MpegInspector->ReadOnly(InspectorIndex(row)) != locked) return false;
    return true;
}

} // namespace

// Qt Test runs the private slots as test cases, with init and cleanup around each case and each
// data row. A slot ending in _data fills the rows for the slot of the same name.
class TFileInfoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    // Declared after Fixture, so it is destroyed first and the window does not outlive the folder
    // and dialogs it was opened with.
    std::unique_ptr<TfmMain> Window;

private slots:
    // Makes eight items before the window opens: seven files and one folder. The " Objects: 8"
    // expected by the tests counts them, so adding one here changes those tests too.
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(WriteFileBytes(Fixture->Home("a.mp3"), Mp3WithTag(Tag("Alpha"))));
        // Genre 255 and track 0 stand for a tag with neither set; c.mp3 has genre 200, another
        // number without a name.
        QVERIFY(WriteFileBytes(Fixture->Home("b.mp3"), Mp3WithTag(Tag("Bravo", 255, 0))));
        QVERIFY(WriteFileBytes(Fixture->Home("c.mp3"), Mp3WithTag(Tag("Charlie", 200, 0))));
        QVERIFY(WriteFileBytes(Fixture->Home("d.mp3"), Mp3WithoutTag()));
        QVERIFY(WriteFileBytes(Fixture->Home("e.mp3"), Mp3WithTag(Tag("Echo"))));
        QVERIFY(WriteFileBytes(
            Fixture->Home("vbr.mp3"),
            fixtures::XingAudio(fixtures::FrameSpec{}, 20, fixtures::XingFrames, 400)));
        QVERIFY(WriteFileBytes(Fixture->Home("text.mp3"), fixtures::Filler(4000)));
        // A folder whose name ends like an audio file, so it cannot be told from one by its name.
        QVERIFY(QDir(Fixture->Home()).mkdir(QStringLiteral("folder.mp3")));
        Window = Fixture->Open();
        QVERIFY(Window);
    }
    // The window goes before the fixture it was opened from.
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    void TaggedFileFillsEveryRow() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QCOMPARE(Window->GetCurrentFileName(), Fixture->Home("a.mp3"));
        QCOMPARE(Window->GetEditState(), esTagged);
        QVERIFY(TagRowsLocked(*Window, false));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Alpha"));
        QCOMPARE(RowText(*Window, R::irArtist), QStringLiteral("Artist Alpha"));
        QCOMPARE(RowText(*Window, R::irAlbum), QStringLiteral("Album"));
        QCOMPARE(RowText(*Window, R::irYear), QStringLiteral("1999"));
        QCOMPARE(RowText(*Window, R::irGenre), QStringLiteral("Other"));
        QCOMPARE(RowText(*Window, R::irTrack), QStringLiteral("3"));
        QCOMPARE(RowText(*Window, R::irComment), QStringLiteral("Note"));
        const TFormatSettings& format = Window->GetMpegAudio()->FormatSettings;
        // Eight frames of 417 bytes and a 128-byte tag: 8 * 417 + 128 = 3464, shown as "3,464 (
        // M)" where the thousands separator is a comma.
        QCOMPARE(RowText(*Window, R::irSize),
                 QString::fromStdString(FormatThousands(8 * 417 + 128, format.ThousandSeparator)) +
                     QStringLiteral(" ( M)"));
        QCOMPARE(RowText(*Window, R::irSampleRate), QStringLiteral("44100 Hz"));
        QCOMPARE(RowText(*Window, R::irBitRate), QStringLiteral("128 kbps"));
        QCOMPARE(RowText(*Window, R::irHeaderAt), QStringLiteral("0"));
        // A frame at 128 kbps and 44100 Hz takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417.
        QCOMPARE(RowText(*Window, R::irFrameSize), QStringLiteral("417"));
        QCOMPARE(RowText(*Window, R::irCopyrighted), QStringLiteral("False"));
        QCOMPARE(RowText(*Window, R::irOriginal), QStringLiteral("True"));
        QCOMPARE(RowText(*Window, R::irErrorProtection), QStringLiteral("False"));
        QVERIFY(RowText(*Window, R::irVersion).startsWith(QStringLiteral("MPEG 1")));
        // A zero separator in the settings falls back to a colon. It is escaped below because a
        // locale may use a character such as a dot, which a pattern would match against anything.
        const QString sep = QString(QLatin1Char(format.TimeSeparator ? format.TimeSeparator : ':'));
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d%1\\d\\d%1\\d\\d$")
                                   .arg(QRegularExpression::escape(sep)))
                .match(RowText(*Window, R::irModified))
                .hasMatch());
        QCOMPARE(Panels(*Window),
                 (QStringList{" Objects: 8", " Selected: 1", QString(), QString()}));
    }

    void OneClickRepaintsTheInspectorOnce() {
        // The ID3v2 rows are redrawn on their own when their tag comes in;
        // held here, the click alone is counted.
        std::vector<std::function<void()>> held;
        // The window is closed and opened again so that it runs with the holding Background set
        // below. The held jobs are not run in this test.
        Window.reset();
        Fixture->Background = [&held](std::function<void()> job) { held.push_back(job); };
        Window = Fixture->Open();
        // One signal per click means the rows are filled as a batch, not announced one at a time.
        // The count adds up, so the folder click, which clears the rows, brings it from 1 to 2.
        QSignalSpy repaints(Window->MpegInspector->Rows(), &QAbstractItemModel::dataChanged);
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QCOMPARE(repaints.count(), 1);
        QVERIFY(ClickListItem(*Window, "folder.mp3"));
        QCOMPARE(repaints.count(), 2);
    }

    void TrackZeroAndGenreWithoutNameShowEmpty_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("genre 255, track 0") << "b.mp3";
        QTest::newRow("genre 200, track 0") << "c.mp3";
    }
    void TrackZeroAndGenreWithoutNameShowEmpty() {
        QFETCH(QString, file);
        QVERIFY(ClickListItem(*Window, file));
        QCOMPARE(Window->GetEditState(), esTagged);
        // The number itself must not leak into the row: an unnamed genre shows as nothing, not as
        // "255" or "200", and a zero track as nothing, not as "0".
        QCOMPARE(RowText(*Window, R::irGenre), QString());
        QCOMPARE(RowText(*Window, R::irTrack), QString());
    }

    void UntaggedFileLeavesEmptyEditableRows() {
        QVERIFY(ClickListItem(*Window, "d.mp3"));
        QCOMPARE(Window->GetEditState(), esUntagged);
        // No tag still means open rows, since the user may type a new one. That is what sets
        // esUntagged apart from esNone, where the rows are locked.
        QVERIFY(TagRowsLocked(*Window, false));
        for (R row : TagRows)
            QCOMPARE(RowText(*Window, row), QString());
        QCOMPARE(RowText(*Window, R::irSampleRate), QStringLiteral("44100 Hz"));
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
    }

    void VariableRateFileShowsVbr() {
        QVERIFY(ClickListItem(*Window, "vbr.mp3"));
        QCOMPARE(RowText(*Window, R::irBitRate), QStringLiteral("VBR"));
    }

    // A folder or a file that is not audio clears the rows and asks
    // nothing; a file also says why in the status bar, as the library
    // words it.
    void FolderAndNonAudioFileClearWithoutAQuestion_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("bytes"); // made by the test; empty: made by init
        QTest::addColumn<QString>("why");
        // Data functions run before init, so there is no window yet to ask for its settings; the
        // separator comes from the process locale instead.
        const char separator = TFormatSettings::FromProcessLocale().ThousandSeparator;
        QTest::newRow("folder") << "folder.mp3" << QByteArray() << QString();
        // The 4000 bytes of text.mp3 reach past the search limit, so the message names the limit,
        // 2048, and not the file size.
        QTest::newRow("no frames")
            << "text.mp3" << QByteArray()
            << QStringLiteral("text.mp3: not MPEG audio: no frames in the first %1 bytes")
                   .arg(QString::fromStdString(FormatThousands(2048, separator)));
        // QByteArray("") is empty but not null, so the test does write this file, with no bytes in
        // it. The null QByteArray() above leaves the item to init.
        QTest::newRow("empty") << "empty.mp3" << QByteArray("") << "empty.mp3: empty file";
        const fixtures::Bytes frame = fixtures::Frame(fixtures::FrameSpec{});
        // A single whole frame and nothing after it, which is too little to confirm that the file
        // is audio.
        QTest::newRow("cut short")
            << "cut.mp3"
            << QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size()))
            << "cut.mp3: the file ends inside its first frames";
    }
    void FolderAndNonAudioFileClearWithoutAQuestion() {
        QFETCH(QString, item);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        if (!bytes.isNull()) {
            QVERIFY(WriteTestFile(Fixture->Home(item), bytes));
            // The window is already open, so the list has to notice the new file before it can be
            // clicked.
            QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->ItemIndex(item).isValid(); }));
        }
        // Shows a good file first, so that there are filled rows to clear and an empty panel 3 to
        // compare with.
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QCOMPARE(Window->StatusPanels[3]->text(), QString());
        QVERIFY(ClickListItem(*Window, item));
        QCOMPARE(Window->GetEditState(), esNone);
        QVERIFY(TagRowsLocked(*Window, true));
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QCOMPARE(RowText(*Window, R::irSize), QString());
        QCOMPARE(RowText(*Window, R::irCopyrighted), QStringLiteral("False"));
        // Check rows clear to "False", not to an empty text. This one was "True" for a.mp3, so it
        // proves that the row was reset.
        QCOMPARE(RowText(*Window, R::irOriginal), QStringLiteral("False"));
        // The clicked item stays the current one even though nothing of it is shown.
        QCOMPARE(Window->GetCurrentFileName(), Fixture->Home(item));
        QVERIFY(Fixture->Dialogs.Calls.empty());
        QCOMPARE(Window->StatusPanels[1]->text(), QStringLiteral(" Selected: 1"));
        QCOMPARE(Window->StatusPanels[3]->text(), why);
        // The next file shown is said nothing of.
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        // The reason belongs to the item it was given for and must go when the next file is shown.
        QCOMPARE(Window->StatusPanels[3]->text(), QString());
    }

    void FileGoneSinceListedClearsSilently() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        // Removed behind the window's back, so the click may land on an item with no file behind
        // it.
        QVERIFY(QFile::remove(Fixture->Home("e.mp3")));
        // The list may still show the item until it notices.
        if (!ClickListItem(*Window, "e.mp3")) QSKIP("the list dropped the item at once");
        QCOMPARE(Window->GetEditState(), esNone);
        QVERIFY(Fixture->Dialogs.Calls.empty());
    }

    void ClickOnEmptySpaceClears() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        ClickListSpace(*Window);
        // Clicking beside the items drops the selection, and the inspector follows it: the rows
        // clear and lock as they do for a folder.
        QCOMPARE(Window->ShellList->SelectedCount(), 0);
        QCOMPARE(Window->GetEditState(), esNone);
        QVERIFY(TagRowsLocked(*Window, true));
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QCOMPARE(Panels(*Window),
                 (QStringList{" Objects: 8", " Selected: 0", QString(), QString()}));
    }

    void FiveSelectedShowTheFocusedOne() {
        // Ctrl adds to the selection without dropping the earlier items. The last one clicked has
        // the focus, so e.mp3 is the one shown.
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"})
            QVERIFY(ClickListItem(*Window, name, Qt::ControlModifier));
        QCOMPARE(Window->StatusPanels[1]->text(), QStringLiteral(" Selected: 5"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Echo"));
        QCOMPARE(Window->GetCurrentFileName(), Fixture->Home("e.mp3"));
        // Ctrl+click on another of them shows that one, still among five.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The wait above outlasts the double-click interval, so this click cannot be taken as the
        // second half of a double click.
        QVERIFY(ClickListItem(*Window, "b.mp3", Qt::ControlModifier));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Bravo"));
        QCOMPARE(Window->GetCurrentFileName(), Fixture->Home("b.mp3"));
    }

    void TypingOneLetterMarksModified() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(OpenRowEditor(*Window, R::irTitle));
        // The key goes to the open editor, which has the focus. The state must change with the
        // first letter, before the editor is closed or the text confirmed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
    }

    void LeavingAnEditedFileAsksToSaveIt_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void LeavingAnEditedFileAsksToSaveIt() {
        QFETCH(bool, answer);
        // Kept from before the edit, so the "no" case can show that the file is unchanged byte for
        // byte.
        const QByteArray before = ReadFileBytes(Fixture->Home("a.mp3"));
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Changed"));
        // Queued before the click, because the question comes up while that click is handled.
        Fixture->Dialogs.Answers = {answer};
        QVERIFY(ClickListItem(*Window, "b.mp3"));
        // One question for one leave; a second would mean that the change of file was handled
        // twice.
        QCOMPARE(Fixture->Dialogs.Calls.size(), std::size_t(1));
        QCOMPARE(
            Fixture->Dialogs.Calls[0].Text,
            QStringLiteral("Do you want to write ID3 tag to \"%1\"?").arg(Fixture->Home("a.mp3")));
        // Whatever the answer, the click goes on to the next file.
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Bravo"));
        QCOMPARE(Window->GetEditState(), esTagged);
        // An ID3v1 tag is the last 128 bytes and starts with "TAG", so the title begins at byte 3;
        // "Changed" fills bytes 3 to 9.
        if (answer)
            QCOMPARE(LastBlock(Fixture->Home("a.mp3")).mid(3, 7), QByteArray("Changed"));
        else
            QCOMPARE(ReadFileBytes(Fixture->Home("a.mp3")), before);
    }

    void TypingIntoReadOnlyOrCategoryRowsChangesNothing_data() {
        // Rows are passed as plain indexes because they come from two id types, each with its own
        // function to turn an id into an inspector row.
        QTest::addColumn<int>("row");
        QTest::newRow("info row") << InspectorIndex(R::irSize);
        QTest::newRow("category") << InspectorIndex(R::irMPEGInfo);
        QTest::newRow("check row") << InspectorIndex(R::irOriginal);
        QTest::newRow("ID3v2 row") << Id3v2InspectorIndex(TId3v2RowId::irV2Title);
    }
    void TypingIntoReadOnlyOrCategoryRowsChangesNothing() {
        QFETCH(int, row);
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        TInspector* inspector = Window->MpegInspector;
        const QModelIndex index = inspector->model()->index(row, 0);
        // The row must be in view, or the centre of its rectangle would lie outside the viewport
        // and the click would miss it.
        inspector->scrollTo(index);
        QTest::mouseClick(inspector->viewport(), Qt::LeftButton, {},
                          inspector->visualRect(index).center());
        // Shows that the click reached the row and the keys will go to the inspector; without this
        // the test could pass by typing somewhere else.
        QCOMPARE(inspector->FocusedRow(), row);
        QVERIFY(inspector->hasFocus());
        QTest::keyClicks(inspector, QStringLiteral("xy"));
        QTest::keyClick(inspector, Qt::Key_Return);
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
    }

    void TagRowsAreLockedBeforeTheFirstFile() {
        // Nothing has been clicked yet, so this is the state the window opens in: locked rows, no
        // editor to open and typing without effect.
        QVERIFY(TagRowsLocked(*Window, true));
        QVERIFY(!OpenRowEditor(*Window, R::irTitle));
        QTest::keyClicks(Window->MpegInspector, QStringLiteral("x"));
        QCOMPARE(Window->GetEditState(), esNone);
    }

    void OverlongRowIsMarkedWithWhatTheTagKeeps() {
        QVERIFY(ClickListItem(*Window, "a.mp3"));
        const QString title = QStringLiteral("A title of thirty-five characters.");
        // Guards the sample text: 34 characters here and the "!" added below make the 35 that the
        // hint is checked for.
        QCOMPARE(title.size() + 1, 35);
        QVERIFY(TypeIntoRow(*Window, R::irTitle, title + QLatin1Char('!')));
        const QModelIndex index = Window->MpegInspector->model()->index(
            InspectorIndex(R::irTitle), TInspectorModel::ValueColumn);
        // The row keeps the full text and marks it; it is not cut to the 30 characters that fit in
        // the tag.
        QCOMPARE(RowText(*Window, R::irTitle).size(), 35);
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), InspectorWarningColor());
        const QString hint = index.data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(hint.contains(QStringLiteral("30 of these 35")), qPrintable(hint));
        // A track set takes two bytes of the comment: 29 characters fit
        // without one, not with one.
        QVERIFY(TypeIntoRow(*Window, R::irComment, QString(29, QLatin1Char('c'))));
        const QModelIndex comment = Window->MpegInspector->model()->index(
            InspectorIndex(R::irComment), TInspectorModel::ValueColumn);
        // a.mp3 has track 3, so the comment has 30 - 2 = 28 characters left and one of the 29 is
        // lost.
        QVERIFY(comment.data(Qt::AccessibleDescriptionRole).toString().contains("28 of these 29"));
        QVERIFY(TypeIntoRow(*Window, R::irTrack, QString()));
        // Emptying the track gives the two bytes back, so the mark goes from the comment row
        // although that row was not touched.
        QVERIFY(!comment.data(Qt::ForegroundRole).isValid());
        // Exactly 30 characters fit, so the mark must go at the limit and not one below it.
        QVERIFY(TypeIntoRow(*Window, R::irTitle, title.left(30)));
        QVERIFY(!index.data(Qt::ForegroundRole).isValid());
    }

    void NothingStartsOnTheAnalysisWhileItReads() {
        // A long search: a megabyte without a frame header, searched whole.
        Window.reset();
        QFile ini(Fixture->SettingsFile());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Written while no window is open, so the next one starts with it. The limit of 2000000 is
        // above the 1048576 bytes of long.mp3, so the search runs to the end of the file.
        ini.write("[MP3]\nFileDetectionPrecision=2000000\n");
        ini.close();
        QVERIFY(WriteFileBytes(Fixture->Home("long.mp3"), fixtures::Filler(1 << 20)));
        Window = Fixture->Open();
        QVERIFY(Window);
        QVERIFY(ClickListItem(*Window, "a.mp3"));

        // Handled while long.mp3 is read: a second click, the tag commands
        // and a close of the window.
        bool ranWhileBusy = false, closed = true;
        // The flags start at the values that fail the checks below, so the test cannot pass if the
        // timer's function does not run during the reading.
        QString current;
        // Queued before the click, so it runs when events are first handled; ranWhileBusy proves
        // that this was in the middle of the reading.
        QTimer::singleShot(0, Window.get(), [&] {
            ranWhileBusy = Window->AudioBusy();
            Window->ShellListClick(Window->ShellList);
            Window->bbRemoveTagClick(nullptr);
            Window->bbUndoTagEditClick(nullptr);
            // Closing is refused for now: close() returns false, and the request is kept until the
            // reading ends.
            closed = Window->close();
            current = Window->GetCurrentFileName();
        });
        QVERIFY(ClickListItem(*Window, "long.mp3"));
        QVERIFY(ranWhileBusy);
        QVERIFY(!closed);
        // Neither the tag commands nor the close may bring up a question during the reading.
        QVERIFY(Fixture->Dialogs.Calls.empty());
        // The name changes at the start of the reading, so it is already that of the new file
        // while its contents are still unknown.
        QCOMPARE(current, Fixture->Home("long.mp3"));
        // The rows were not filled from the half-read record: long.mp3 holds
        // no audio, so they end up cleared.
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        QVERIFY(TagRowsLocked(*Window, true));
        // The close asked for meanwhile comes once the reading is done.
        QVERIFY(QTest::qWaitFor([&] { return !Window->isVisible(); }, 5000));
        // The analysis is let go with the close, which must therefore not happen while it is still
        // reading.
        QVERIFY(!Window->GetMpegAudio());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below belongs to it,
// since the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TFileInfoTest)
#include "FileInfoTest.moc"
