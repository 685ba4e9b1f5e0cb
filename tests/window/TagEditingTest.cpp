// Save, Remove and Undo of the tag, driven through the list, the inspector
// and the toolbar buttons, checked on the rows, the state, the dialogs asked
// and the bytes on disk: the wiring of the window to the editor core, whose
// own tests hold the cases of the rules.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "WriteFaults.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"
#include "analysis/TagEncoding.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

// The starting tag of the tests that use tagged.mp3. Its text fields, track 5 and genre 17 are all
// filled, so a test that edits some rows can check that the others kept their old values.
fixtures::TagSpec FullTag() {
    return fixtures::TrackTag("Old title", "Old artist", "Old album", "1987", "Old comment", 5,
                              17 /* Rock */);
}

// The fields of an ID3v1 block on disk.
struct TDiskTag {
    // Holds whatever bytes were read from the end of the file, tag or not. A file without a tag
    // still gives a block, so Present has to be asked before the fields mean anything.
    QByteArray Block;
    bool Present() const { return Block.size() == 128 && Block.startsWith("TAG"); }
    // Cuts the field at its first zero byte. A field filled to its full width has no such byte and
    // comes back whole, as a 30 character title does.
    QByteArray Text(int offset, int size) const {
        const QByteArray field = Block.mid(offset, size);
        const int end = field.indexOf('\0');
        return end < 0 ? field : field.left(end);
    }
    QByteArray Title() const { return Text(3, 30); }
    QByteArray Artist() const { return Text(33, 30); }
    QByteArray Album() const { return Text(63, 30); }
    QByteArray Year() const { return Text(93, 4); }
    // Reads 28 bytes, not 30, because in an ID3v1.1 tag the last two bytes of the comment field
    // hold a zero and the track number.
    QByteArray Comment() const { return Text(97, 28); }
    // A zero at byte 125 marks byte 126 as the track. With any other value there the comment runs
    // on through both bytes, and the track counts as 0, meaning none. Both bytes are indexed
    // directly, so the block must be complete.
    int Track() const { return Block[125] == 0 ? static_cast<unsigned char>(Block[126]) : 0; }
    // The cast keeps genres above 127 positive where char is signed: 140 would otherwise come out
    // as -116.
    int Genre() const { return static_cast<unsigned char>(Block[127]); }
};

} // namespace

// Each test gets a fresh folder and a fresh window. It clicks a file in the list, types into
// inspector rows, sets the answers the dialogs will give and clicks a command. It then compares
// four things that must agree: the rows, the edit state, the recorded dialogs and the bytes on
// disk.
class TTagEditingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    // Declared after Fixture so that it is also destroyed first, since the window works on the
    // fixture's folder and dialogs.
    std::unique_ptr<TfmMain> Window;

    // Reads the file again at each call, so a check made through it sees what is on disk at that
    // moment, not what the window believes.
    TDiskTag OnDisk(const QString& name) const { return {LastBlock(Fixture->Home(name))}; }
    TRecordingDialogs& Dialogs() { return Fixture->Dialogs; }

    // Opens the way to the home folder's files for "nobody", whom a test
    // becomes to meet a refused write (root ignores file modes).
    void ReachableByNobody() {
        // Another user needs search permission on each folder along the path to open a file in it,
        // whatever the mode of the file itself.
        QVERIFY(chmod(QFile::encodeName(Fixture->Root.path()).constData(), 0755) == 0);
        QVERIFY(chmod(QFile::encodeName(Fixture->Home()).constData(), 0755) == 0);
        // A write journals itself first, and a journal is used only in a
        // folder of its writer's own: the write root makes as "nobody"
        // (fixtures::Unwritable) finds one of nobody's.
        if (geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return;
        for (const QString& folder :
             {Fixture->Root.filePath(QStringLiteral("state")), Fixture->JournalFolder()}) {
            const QByteArray path = QFile::encodeName(folder);
            // The folders are made in the order listed, because mkdir creates no missing parents.
            // It also fails on a folder that already exists, so this helper has to run before the
            // window is opened.
            QVERIFY(mkdir(path.constData(), 0700) == 0);
            // Made by root, the folder would belong to root. With mode 0700 it is of use to
            // "nobody" only once ownership has been handed over.
            QVERIFY(chown(path.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
    }

    // A window over a folder with a tagged and an untagged file; settings
    // lines go into the settings file first.
    void OpenWith(const QByteArray& settings = QByteArray()) {
        if (!settings.isEmpty()) {
            // The file object lives only in this block, so its destructor has flushed and closed
            // the settings before the window opens and reads them.
            QFile ini(Fixture->SettingsFile());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(settings);
        }
        Window = Fixture->Open();
        QVERIFY(Window);
    }

private slots:
    // Qt Test runs this before each test and each data row, so no test sees files that another one
    // changed.
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(WriteFileBytes(Fixture->Home("tagged.mp3"), Mp3WithTag(FullTag())));
        QVERIFY(WriteFileBytes(Fixture->Home("plain.mp3"), Mp3WithoutTag()));
        // A third file that differs from tagged.mp3 in its genre alone. It serves as the other
        // file whose bytes must stay untouched when the shown file is swapped for a link.
        fixtures::TagSpec odd = FullTag();
        odd.Genre = 140;
        QVERIFY(WriteFileBytes(Fixture->Home("odd.mp3"), Mp3WithTag(odd)));
    }
    void cleanup() {
        // The window goes first, while the folder and dialogs it uses still exist.
        Window.reset();
        Fixture.reset();
    }

    void SaveWritesEveryRowAfterYes() {
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "New title"));
        // One digit more than the field holds: the four bytes of the year take "2024" and the 5 is
        // dropped.
        QVERIFY(TypeIntoRow(*Window, R::irYear, "20245"));
        QVERIFY(PickGenre(*Window, "Dance Hall"));
        // The leading zero shows that the track is stored as a number: "07" becomes the byte 7,
        // and the row reads "7" after the save.
        QVERIFY(TypeIntoRow(*Window, R::irTrack, "07"));
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        // The answer has to be in place before the click, because the question is asked and
        // answered while ClickCommand runs.
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Dialogs().Calls[0].Kind, TKind::Confirm);
        QCOMPARE(Dialogs().Calls[0].Text, QStringLiteral("Do you want to write ID3 tag to \"%1\"?")
                                              .arg(Fixture->Home("tagged.mp3")));
        const TDiskTag tag = OnDisk("tagged.mp3");
        QVERIFY(tag.Present());
        QCOMPARE(tag.Title(), QByteArray("New title"));
        QCOMPARE(tag.Artist(), QByteArray("Old artist"));
        QCOMPARE(tag.Year(), QByteArray("2024"));
        QCOMPARE(tag.Genre(), 125);
        QCOMPARE(tag.Track(), 7);
        QCOMPARE(tag.Comment(), QByteArray("Old comment"));
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
        // After a save the rows show what was stored, not what was typed: "20245" now reads "2024"
        // and "07" reads "7".
        QCOMPARE(RowText(*Window, R::irYear), QStringLiteral("2024"));
        QCOMPARE(RowText(*Window, R::irTrack), QStringLiteral("7"));
        QCOMPARE(RowText(*Window, R::irGenre), QStringLiteral("Dance Hall"));
    }

    // Both commands meet a value still being typed. Save must take it along, giving "Old
    // artistXYZ", while Undo must discard it and leave "Old artist".
    void ValueStillInTheEditorIsSavedOrDropped_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("save") << "bbSaveTag" << QByteArray("Old artistXYZ");
        QTest::newRow("undo") << "bbUndoTagEdit" << QByteArray("Old artist");
    }
    void ValueStillInTheEditorIsSavedOrDropped() {
        QFETCH(QString, command);
        QFETCH(QByteArray, onDisk);
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(OpenRowEditor(*Window, R::irArtist));
        // The keys go straight to the widget that has the focus, the row's open editor, so the
        // text is typed but not committed when the command is clicked.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        // End drops any selection and puts the cursor behind the text. Without it the typed
        // letters could replace "Old artist" instead of extending it.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral("XYZ"));
        // The state changes with the typing itself. It is already modified while the editor is
        // open and nothing has been committed.
        QCOMPARE(Window->GetEditState(), esModified);
        QVERIFY(Window->MpegInspector->IsEditing());
        // Needed by the save row alone, as Undo asks no question.
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, command.toLatin1().constData()));
        QVERIFY(!Window->MpegInspector->IsEditing());
        QCOMPARE(OnDisk("tagged.mp3").Artist(), onDisk);
        QCOMPARE(RowText(*Window, R::irArtist), QString::fromLatin1(onDisk));
        QCOMPARE(Window->GetEditState(), esTagged);
    }

    // A tag command from the toolbar leaves the keyboard in the list, so
    // the next key moves on (Backspace goes up) instead of marking the tag
    // modified again; a Save refused leaves it in the row to mend.
    void TheToolbarsTagCommandsGiveTheKeyboardBackToTheList_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("track");
        QTest::addColumn<bool>("inList");
        QTest::newRow("save") << "bbSaveTag"
                              << "7" << true;
        // 300 does not fit the track's range of 0 to 255, so this Save ends in a warning and the
        // focus must stay where the value can be corrected.
        QTest::newRow("save refused") << "bbSaveTag"
                                      << "300" << false;
        QTest::newRow("remove") << "bbRemoveTag"
                                << "7" << true;
        QTest::newRow("undo") << "bbUndoTagEdit"
                              << "7" << true;
    }
    void TheToolbarsTagCommandsGiveTheKeyboardBackToTheList() {
        QFETCH(QString, command);
        QFETCH(QString, track);
        QFETCH(bool, inList);
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTrack, track));
        // Makes sure the focus starts outside the list. Otherwise finding it there after the
        // command would prove nothing.
        QVERIFY(Window->MpegInspector->hasFocus());
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, command.toLatin1().constData()));
        QWidget* list = Window->ShellList->CurrentView();
        QCOMPARE(list->hasFocus(), inList);
        if (!inList) {
            // Focus in the inspector is not enough: the current row must still be the track, the
            // one that was refused.
            QCOMPARE(Window->MpegInspector->currentIndex().row(), InspectorIndex(R::irTrack));
            return;
        }
        QVERIFY(Window->GetEditState() != esModified);
        // Shows where the keyboard really goes. In the list Backspace leaves the home folder for
        // the fixture's root, while in a text row it would have edited the tag.
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(Window->ShellList->Path(), Fixture->Root.path() + QLatin1Char('/'));
    }

    void SaveAnsweredNoKeepsTheEdits() {
        OpenWith();
        const QByteArray before = ReadFileBytes(Fixture->Home("tagged.mp3"));
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Not saved"));
        Dialogs().Answers = {false};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        // Compares the whole file, not just its tag, so a change to the audio bytes would show as
        // well.
        QCOMPARE(ReadFileBytes(Fixture->Home("tagged.mp3")), before);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Not saved"));
        QCOMPARE(Window->GetEditState(), esModified);
    }

    void LongTitleIsStoredCut() {
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        // 35 characters for a field of 30. The stored title ends with "J", and the last five
        // letters, "xyzuv", are lost.
        const QString title = QStringLiteral("0123456789abcdefghijABCDEFGHIJxyzuv");
        QVERIFY(TypeIntoRow(*Window, R::irTitle, title));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(OnDisk("tagged.mp3").Title(), title.left(30).toLatin1());
        QCOMPARE(RowText(*Window, R::irTitle), title.left(30));
        const QModelIndex index = Window->MpegInspector->model()->index(
            InspectorIndex(R::irTitle), TInspectorModel::ValueColumn);
        // An invalid value means the model asks for no special text colour. The row now holds the
        // cut title, which fits the tag.
        QVERIFY(!index.data(Qt::ForegroundRole).isValid());
    }

    void RemoveThatFailsWarnsAndKeepsTheState() {
        // Has to come before OpenWith, so that the folders are made here with the right owner and
        // not by anything the window does.
        ReachableByNobody();
        OpenWith();
        const QString path = Fixture->Home("tagged.mp3");
        const QByteArray before = ReadFileBytes(path);
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        Dialogs().Answers = {true};
        {
            // The file is made unwritable after the window has read it, and only for this block.
            // The checks below run with the normal rights restored.
            fixtures::Unwritable readOnly(QFile::encodeName(path).toStdString());
            if (!readOnly.Active()) QSKIP(readOnly.Reason().c_str());
            QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        }
        // Two dialogs in this order: the question, answered yes, then the report of the failure.
        // The tests of other failed writes count the same pair.
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Warning);
        QCOMPARE(Dialogs().Calls[1].Text,
                 QStringLiteral("Error removing ID3 tag from \"%1\"\n\n%2.")
                     .arg(path, QString::fromLocal8Bit(strerror(EACCES))));
        QCOMPARE(ReadFileBytes(path), before);
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Old title"));
    }

    void WriteErrorWhileOpenIsReportedWithItsReason() {
        // A file size limit at the untagged file's size makes appending the
        // tag fail once the file is open (EFBIG), which SaveTag throws.
        OpenWith();
        QVERIFY(ClickListItem(*Window, "plain.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Too big"));
        const QByteArray before = ReadFileBytes(Fixture->Home("plain.mp3"));
        // The limit applies to the whole process, not just to the window, so the old values are
        // kept to be put back straight after the click.
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with EFBIG instead, which is the error under test.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = saved;
        // Only the soft limit is lowered, to exactly the present size, so the first byte past the
        // end is refused. The hard limit stays, which lets the soft one be raised again without
        // special rights.
        limit.rlim_cur = static_cast<rlim_t>(before.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        Dialogs().Answers = {true};
        // The result is kept and checked later. A failing QVERIFY returns at once and would leave
        // the lowered limit and the ignored signal in force for the tests that follow.
        const bool clicked = ClickCommand(*Window, "bbSaveTag");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(clicked);
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Error);
        const QString text = Dialogs().Calls[1].Text;
        QVERIFY2(text.startsWith(QStringLiteral("Error writing ID3 tag to \"%1\"\n\n")
                                     .arg(Fixture->Home("plain.mp3"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(text));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Too big"));
        // The failed append must leave no part of a tag behind: the file is byte for byte what it
        // was.
        QCOMPARE(ReadFileBytes(Fixture->Home("plain.mp3")), before);
        // The window goes on: the next click shows another file.
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Old title"));
    }

    // The shown file gives way to a link to another file after every check
    // of the window and the core, as the write begins: neither Save nor
    // Remove writes through it, and the edits stay.
    void WritesRefuseAFileThatTookTheShownOnesPlace_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("failure");
        QTest::newRow("save") << "bbSaveTag"
                              << "Error writing ID3 tag to \"%1\"";
        QTest::newRow("remove") << "bbRemoveTag"
                                << "Error removing ID3 tag from \"%1\"";
    }
    void WritesRefuseAFileThatTookTheShownOnesPlace() {
        QFETCH(QString, command);
        QFETCH(QString, failure);
        const QString shown = Fixture->Home("tagged.mp3");
        const QString odd = Fixture->Home("odd.mp3");
        bool swapped = false;
        // Set before the window opens, but it runs during the click on the command, when the write
        // is about to open the file.
        Fixture->TagWrites.BeforeOpen = [&] {
            // Does the swap once. exchange returns the old value, so the first call sees false and
            // goes on, and a later call sees true and returns.
            if (std::exchange(swapped, true)) return;
            QVERIFY(QFile::rename(shown, shown + ".moved"));
            // On Unix QFile::link makes a symbolic link. The shown path now leads to odd.mp3, and
            // a write that followed it would change that file.
            QVERIFY(QFile::link(odd, shown));
        };
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Edited"));
        // Typing into a row writes nothing, and the swap comes later, so this still reads the
        // original tagged file.
        const QByteArray before = ReadFileBytes(shown);
        const QByteArray other = ReadFileBytes(odd);
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, command.toLatin1().constData()));
        QVERIFY(swapped);
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Warning);
        QCOMPARE(Dialogs().Calls[1].Text,
                 failure.arg(shown) +
                     QStringLiteral("\n\nAnother file has taken its place since it was read, so "
                                    "nothing was changed."));
        // Neither file may change: not the link's target, and not the original, which now lies
        // under the name ending in ".moved".
        QCOMPARE(ReadFileBytes(odd), other);
        QCOMPARE(ReadFileBytes(shown + ".moved"), before);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Edited"));
        QCOMPARE(Window->GetEditState(), esModified);
    }

    void SaveWaitsOnlyBrieflyForAnotherWriter() {
        // Keeps the wait for the lock at 200 ms, so the test soon reaches the refusal it is about.
        Fixture->TagWrites.LockWait = std::chrono::milliseconds(200);
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Edited"));
        const QString file = Fixture->Home("tagged.mp3");
        const QByteArray before = ReadFileBytes(file);
        TPosixFile other;
        QCOMPARE(other.Open(QFile::encodeName(file).toStdString(), O_RDWR), 0);
        // The lock is taken in the same process that runs the window, so the test depends on a
        // lock that conflicts between two openings of a file. Locks owned by the process, as with
        // plain fcntl, would let the window's write through.
        QCOMPARE(other.TryLock(), 0);
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Warning);
        QCOMPARE(Dialogs().Calls[1].Text,
                 QStringLiteral("Error writing ID3 tag to \"%1\"\n\nIn use by another program.")
                     .arg(file));
        QCOMPARE(ReadFileBytes(file), before);
        QCOMPARE(Window->GetEditState(), esModified);
        // Once the other writer is done, the same edits go in.
        other.Close();
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(OnDisk("tagged.mp3").Title(), QByteArray("Edited"));
        QCOMPARE(Window->GetEditState(), esTagged);
    }

    // The disk does not confirm a save already in the file: the dialog says
    // so, and the rows show what the file now holds.
    void AnUnconfirmedSaveIsSaidAndTheFileShown() {
        // The returned number is the errno with which the step fails, and 0 lets it go on. Only
        // the flush fails, when the tag has already been written to the file.
        Fixture->TagWrites.Fault = [](TWriteStep step) {
            return step == TWriteStep::Flush ? EIO : 0;
        };
        OpenWith();
        QVERIFY(ClickListItem(*Window, "plain.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Maybe"));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Error);
        QCOMPARE(Dialogs().Calls[1].Text,
                 QStringLiteral("Error writing ID3 tag to \"%1\"\n\nWritten but not confirmed "
                                "on disk: %2.")
                     .arg(Fixture->Home("plain.mp3"), QString::fromLocal8Bit(std::strerror(EIO))));
        QCOMPARE(OnDisk("plain.mp3").Title(), QByteArray("Maybe"));
        // The state follows the file, not the outcome of the flush. The file now holds a tag, so
        // plain.mp3 counts as tagged and its edits as no longer pending.
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Maybe"));
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
    }

    void RemoveTwice() {
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Dialogs().Calls[0].Text,
                 QStringLiteral("Do you want to remove ID3 tag from \"%1\"?")
                     .arg(Fixture->Home("tagged.mp3")));
        // 3336 bytes are left once the 128 bytes of the tag have been cut off the end.
        QCOMPARE(ReadFileBytes(Fixture->Home("tagged.mp3")).size(), 8 * 417);
        QCOMPARE(Window->GetEditState(), esUntagged);
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        // The file has no tag any more, so the second Remove must end before its question: the
        // count of dialogs stays at one.
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Window->GetEditState(), esUntagged);
    }

    void RemoveAnsweredNoChangesNothing() {
        OpenWith();
        const QByteArray before = ReadFileBytes(Fixture->Home("tagged.mp3"));
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        // No answer is set here. The question is still recorded, and without an answer it counts
        // as no.
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(ReadFileBytes(Fixture->Home("tagged.mp3")), before);
        QCOMPARE(Window->GetEditState(), esTagged);
    }

    void UndoRestoresTheRowsRead() {
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irArtist, "Someone else"));
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        QVERIFY(ClickCommand(*Window, "bbUndoTagEdit"));
        QCOMPARE(RowText(*Window, R::irArtist), QStringLiteral("Old artist"));
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
        // Undo throws the edits away without asking.
        QVERIFY(Dialogs().Calls.empty());
    }

    void CommandsWithoutAFileDoNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("save") << "bbSaveTag";
        QTest::newRow("remove") << "bbRemoveTag";
        QTest::newRow("undo") << "bbUndoTagEdit";
    }
    void CommandsWithoutAFileDoNothing() {
        QFETCH(QString, command);
        OpenWith();
        QCOMPARE(Window->GetEditState(), esNone);
        // A yes lies ready on purpose. If a command did ask with no file chosen, it would go
        // ahead, and the checks below would show it.
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, command.toLatin1().constData()));
        QVERIFY(Dialogs().Calls.empty());
        QCOMPARE(Window->GetEditState(), esNone);
        QCOMPARE(RowText(*Window, R::irTitle), QString());
    }

    void CyrillicTitleRoundTripsInWindows1251() {
        OpenWith("[MP3]\nTagEncoding=windows-1251\n");
        // Confirms first that the setting took effect, so that a wrong byte below points to the
        // encoding step and not to the settings.
        QCOMPARE(QString::fromStdString(Window->GetTagEncoding().Name()),
                 QStringLiteral("windows-1251"));
        QVERIFY(ClickListItem(*Window, "plain.mp3"));
        const QString title = QStringLiteral("Привет, мир");
        QVERIFY(TypeIntoRow(*Window, R::irTitle, title));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        // Windows-1251 gives each Cyrillic letter one byte, so the 11 characters take 11 bytes,
        // well within the 30 of the field.
        QCOMPARE(OnDisk("plain.mp3").Title(), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"));
        QCOMPARE(RowText(*Window, R::irTitle), title);
        // Read again from disk by the next click.
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(ClickListItem(*Window, "plain.mp3"));
        QCOMPARE(RowText(*Window, R::irTitle), title);
        QVERIFY(QFile::exists(Fixture->SettingsFile()));
        // Closed before the settings are compared, so the check sees the file as the window leaves
        // it.
        Window->close();
        // The key is read, never written back.
        QVERIFY(ReadFileBytes(Fixture->SettingsFile()).contains("TagEncoding=windows-1251"));
    }

    // A row the tag cannot store: the warning names the row and says why
    // before anything is asked, nothing is written, the edits stay.
    void RefusedRowIsNamedInTheWarning_data() {
        // The row travels as an int, which Qt Test can already store in a data column, and the
        // test casts it back to a row.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("track 300") << int(R::irTrack) << "300"
                                   << "Track:"
                                   << "0 to 255";
        // 32 lies within 0 to 255 and is refused all the same, for a reason that concerns the
        // comment text.
        QTest::newRow("track 32") << int(R::irTrack) << "32"
                                  << "Track:"
                                  << "comment text";
        // With no TagEncoding in the settings the window uses ISO-8859-1, which has no bytes for
        // Cyrillic letters.
        QTest::newRow("cyrillic album") << int(R::irAlbum) << QStringLiteral("Мир") << "Album:"
                                        << "ISO-8859-1";
    }
    void RefusedRowIsNamedInTheWarning() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, starts);
        QFETCH(QString, mentions);
        OpenWith();
        const QByteArray before = ReadFileBytes(Fixture->Home("tagged.mp3"));
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R(row), text));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        // One dialog, and it is the warning. A write that fails later gives two, because the
        // question comes first.
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Dialogs().Calls[0].Kind, TKind::Warning);
        const QString warning = Dialogs().Calls[0].Text;
        QVERIFY2(warning.startsWith(starts) && warning.contains(mentions) &&
                     warning.endsWith(QStringLiteral("The ID3 tag was not written to \"%1\".")
                                          .arg(Fixture->Home("tagged.mp3"))),
                 qPrintable(warning));
        QCOMPARE(ReadFileBytes(Fixture->Home("tagged.mp3")), before);
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(RowText(*Window, R(row)), text);
    }

    // The file shown goes away under the window: the rows clear, and a Save
    // afterwards has nothing to write and asks nothing.
    void ShownFileDeletedClearsTheRows() {
        OpenWith();
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Edited"));
        QVERIFY(QFile::remove(Fixture->Home("tagged.mp3")));
        // The deletion is noticed some time after it happens, so the event loop has to run until
        // the state changes, for at most five seconds.
        QVERIFY(QTest::qWaitFor([&] { return Window->GetEditState() == esNone; }, 5000));
        QCOMPARE(RowText(*Window, R::irTitle), QString());
        // With no file shown the row must not accept typing, or there would be edits that belong
        // to nothing.
        QVERIFY(Window->MpegInspector->ReadOnly(InspectorIndex(R::irTitle)));
        QCOMPARE(Window->StatusPanels[2]->text(), QString());
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QVERIFY(Dialogs().Calls.empty());
        // A Save that still held on to the old path could have created the file anew.
        QVERIFY(!QFile::exists(Fixture->Home("tagged.mp3")));
    }

    // Renamed by another program or in the list (F2): the rows keep the
    // edits and Save asks about and writes the file under its new name.
    void ShownFileRenamedIsFollowed_data() {
        QTest::addColumn<bool>("inTheList");
        QTest::newRow("by another program") << false;
        QTest::newRow("F2 in the list") << true;
    }
    void ShownFileRenamedIsFollowed() {
        QFETCH(bool, inTheList);
        OpenWith();
        const QString renamed = Fixture->Home("renamed.mp3");
        QVERIFY(ClickListItem(*Window, "tagged.mp3"));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, "Edited"));
        if (inTheList) {
            QAbstractItemView* view = Window->ShellList->CurrentView();
            // F2 acts on the view that has the keyboard, and the typing above left the focus in
            // the inspector.
            view->setFocus();
            QTest::keyClick(view, Qt::Key_F2);
            auto* editor = view->findChild<QLineEdit*>();
            QVERIFY(editor);
            // Replaces the whole name, extension included, whatever part of it the editor had
            // selected. Return then commits the rename.
            editor->setText(QStringLiteral("renamed.mp3"));
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QVERIFY(QFile::rename(Fixture->Home("tagged.mp3"), renamed));
        }
        // Both ways of renaming end in this wait, since the window may learn of the new name only
        // once the event loop runs.
        QVERIFY(QTest::qWaitFor([&] { return Window->GetCurrentFileName() == renamed; }, 5000));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Edited"));
        Dialogs().Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Dialogs().Calls[0].Text,
                 QStringLiteral("Do you want to write ID3 tag to \"%1\"?").arg(renamed));
        QCOMPARE(OnDisk("renamed.mp3").Title(), QByteArray("Edited"));
        // The save must not bring the old name back as a second file.
        QVERIFY(!QFile::exists(Fixture->Home("tagged.mp3")));
        QCOMPARE(Window->GetEditState(), esTagged);
    }

    void UnknownCodePageFallsBackWithAWarning() {
        OpenWith("[MP3]\nTagEncoding=no-such-page\n");
        QCOMPARE(QString::fromStdString(Window->GetTagEncoding().Name()),
                 QStringLiteral("ISO-8859-1"));
        // The one warning comes while the window opens: the test clicks nothing before it counts.
        QCOMPARE(Dialogs().Calls.size(), std::size_t(1));
        QCOMPARE(Dialogs().Calls[0].Kind, TKind::Warning);
        QVERIFY(Dialogs().Calls[0].Text.contains(QStringLiteral("no-such-page")));
    }
};

// Supplies a main function that creates the application and runs the private slots as tests. The
// .moc file is included after it because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TTagEditingTest)
#include "TagEditingTest.moc"
