// Undo for every write in the window: a single file's save and removal go
// through the journal, Edit › Undo names what it will undo and puts the
// file back byte for byte, and Undo History lists the operations newest
// first and undoes them down to the one chosen.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "editor/batch/BatchRunner.h"
#include "editor/batch/BatchWriter.h"
#include "editor/journal/JournalStore.h"
#include "window/bars/BarManager.h"
#include "window/main/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A file's bytes and modification time, to the nanosecond.
struct TStamped {
    QByteArray Data;
    timespec Modified{};
    bool operator==(const TStamped& other) const {
        return Data == other.Data && Modified.tv_sec == other.Modified.tv_sec &&
               Modified.tv_nsec == other.Modified.tv_nsec;
    }
};

TStamped Stamp(const QString& path) {
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return {ReadFileBytes(path), st.st_mtim};
}

} // namespace

class TUndoHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QString Home(const QString& name) const { return Fixture->Home(name); }
    QAction* Undo() const { return Window->BarManager->Item(QStringLiteral("bbUndoBatch")); }
    void Mp3(const QString& name, const char* title) {
        QVERIFY(WriteFileBytes(Home(name),
                               Mp3WithTag(fixtures::TrackTag(title, "Artist", "", "", "", 1, 17))));
        // An old time, so that its coming back is seen.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 777}};
        QVERIFY(utimensat(AT_FDCWD, QFile::encodeName(Home(name)).constData(), times, 0) == 0);
    }
    void SaveTitle(const QString& name, const QString& title) {
        QVERIFY(ClickListItem(*Window, name));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, title));
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
    }
    void RemoveTag(const QString& name) {
        QVERIFY(ClickListItem(*Window, name));
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbRemoveTag"));
    }

private slots:
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    // A saved fix and a removal are undone like a batch, after a restart
    // too, and the command says which file it will put back.
    void aSaveAndARemovalAreUndoneByName() {
        Mp3("song.mp3", "Old title");
        const TStamped before = Stamp(Home("song.mp3"));
        Window = Fixture->Open();
        QVERIFY(Window);
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo"));
        SaveTitle(QStringLiteral("song.mp3"), QStringLiteral("Fixed"));
        QCOMPARE(LastBlock(Home("song.mp3")).mid(3, 6), QByteArray("Fixed\0", 6));
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the new tag of 'song.mp3'"));
        const TStamped fixed = Stamp(Home("song.mp3"));
        RemoveTag(QStringLiteral("song.mp3"));
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the removal of the tag of 'song.mp3'"));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());

        Window.reset();
        Window = Fixture->Open();
        QVERIFY(Window);
        QVERIFY(ClickListItem(*Window, QStringLiteral("song.mp3")));
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the removal of the tag of 'song.mp3'"));
        Fixture->Dialogs.Answers = {true};
        Undo()->trigger();
        QVERIFY2(
            Fixture->Dialogs.Of(TKind::Confirm)
                .back()
                .Text.startsWith(QStringLiteral("Undo the removal of the tag of 'song.mp3' in %1 (")
                                     .arg(Fixture->Home())),
            qPrintable(Fixture->Dialogs.Of(TKind::Confirm).back().Text));
        QVERIFY(Stamp(Home("song.mp3")) == fixed);
        // The inspector shows the file as it is again.
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Fixed"));
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the new tag of 'song.mp3'"));

        Fixture->Dialogs.Answers = {true};
        Undo()->trigger();
        QVERIFY(Stamp(Home("song.mp3")) == before);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Old title"));
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo"));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
    }

    // Asked No, the undo changes nothing.
    void anUndoAnsweredNoChangesNothing() {
        Mp3("song.mp3", "Old title");
        Window = Fixture->Open();
        QVERIFY(Window);
        SaveTitle(QStringLiteral("song.mp3"), QStringLiteral("Fixed"));
        const TStamped fixed = Stamp(Home("song.mp3"));
        Fixture->Dialogs.Answers = {false};
        Undo()->trigger();
        QVERIFY(Stamp(Home("song.mp3")) == fixed);
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the new tag of 'song.mp3'"));
    }

    // A save that reached the file without ending cleanly waits as a batch
    // cut short does: the next start asks, and Undo puts the file back.
    void aSaveCutShortIsOfferedAtTheNextStart() {
        Mp3("song.mp3", "Old title");
        const TStamped before = Stamp(Home("song.mp3"));
        Fixture->TagWrites.Fault = [](TWriteStep step) {
            return step == TWriteStep::Flush ? EIO : 0;
        };
        Window = Fixture->Open();
        QVERIFY(Window);
        SaveTitle(QStringLiteral("song.mp3"), QStringLiteral("Fixed"));
        QCOMPARE(Fixture->Dialogs.Of(TKind::Error).size(), std::size_t(1));
        Window.reset();

        Fixture->TagWrites.Fault = nullptr;
        Fixture->Dialogs.BatchAnswers = {TInterruptedBatchChoice::Undo};
        Window = Fixture->Open();
        QVERIFY(Window);
        QTRY_COMPARE(Fixture->Dialogs.Of(TKind::InterruptedBatch).size(), std::size_t(1));
        const QString question = Fixture->Dialogs.Of(TKind::InterruptedBatch)[0].Text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("A write was cut short: the new tag of 'song.mp3' in %1 (")
                         .arg(Fixture->Home())),
                 qPrintable(question));
        QVERIFY(Stamp(Home("song.mp3")) == before);
    }

    // The history names each operation, newest first, with its files,
    // folder, time and state, and undoes the newest down to the one chosen.
    void theHistoryUndoesDownToTheOneChosen() {
        Mp3("a.mp3", "A");
        Mp3("b.mp3", "B");
        Mp3("c.mp3", "C");
        const TStamped a = Stamp(Home("a.mp3"));
        const TStamped b = Stamp(Home("b.mp3"));
        const TStamped c = Stamp(Home("c.mp3"));
        Window = Fixture->Open();
        QVERIFY(Window);
        SaveTitle(QStringLiteral("a.mp3"), QStringLiteral("A2"));
        const TStamped aSaved = Stamp(Home("a.mp3"));
        RemoveTag(QStringLiteral("b.mp3"));
        {
            // A batch of mirolta's, say, meanwhile.
            std::vector<TBatchRow> rows;
            for (const QString& name : {QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}) {
                rows.push_back(ReadBatchRow(Bytes(Home(name)), 2048));
                At(rows.back().Cells, TTagField::Artist) = "Batch";
            }
            TJournalStore store(Bytes(Fixture->JournalFolder()));
            TLockedBlockWriter writer;
            QCOMPARE(WriteTagBatch(rows, TTagEncoding(), store, writer, {}).Done, std::size_t(2));
        }

        Fixture->Dialogs.UndoDepthAnswers = {2};
        Window->BarManager->Item(QStringLiteral("bbUndoHistory"))->trigger();
        QCOMPARE(Fixture->Dialogs.Histories.size(), std::size_t(1));
        const std::vector<TUndoHistoryRow>& rows = Fixture->Dialogs.Histories[0];
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].What, QStringLiteral("the tags of 2 files in …/home"));
        QCOMPARE(rows[0].Files, QStringLiteral("2 files"));
        QCOMPARE(rows[1].What, QStringLiteral("the removal of the tag of 'b.mp3'"));
        QCOMPARE(rows[2].What, QStringLiteral("the new tag of 'a.mp3'"));
        for (const TUndoHistoryRow& row : rows) {
            QCOMPARE(row.Folder, Fixture->Home());
            QVERIFY(!row.When.isEmpty());
            QCOMPARE(row.State, QString());
        }
        // The batch and the removal are undone; the save stays.
        QVERIFY(Stamp(Home("b.mp3")) == b);
        QVERIFY(Stamp(Home("c.mp3")) == c);
        QVERIFY(Stamp(Home("a.mp3")) == aSaved);
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
        QCOMPARE(Undo()->text(), QStringLiteral("&Undo the new tag of 'a.mp3'"));

        // Chosen again, the list shows what is undone; nothing chosen,
        // nothing changes.
        Window->BarManager->Item(QStringLiteral("bbUndoHistory"))->trigger();
        QCOMPARE(Fixture->Dialogs.Histories.size(), std::size_t(2));
        QCOMPARE(Fixture->Dialogs.Histories[1][0].State, QStringLiteral("undone"));
        QCOMPARE(Fixture->Dialogs.Histories[1][1].State, QStringLiteral("undone"));
        QCOMPARE(Fixture->Dialogs.Histories[1][2].State, QString());
        QVERIFY(Stamp(Home("a.mp3")) == aSaved);

        Fixture->Dialogs.UndoDepthAnswers = {3};
        Window->BarManager->Item(QStringLiteral("bbUndoHistory"))->trigger();
        QVERIFY(Stamp(Home("a.mp3")) == a);
    }
};

QTEST_MAIN(TUndoHistoryTest)
#include "UndoHistoryTest.moc"
