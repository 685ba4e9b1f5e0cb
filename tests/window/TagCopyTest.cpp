// Copy ID3v1 → ID3v2 in the window, on real files with ID3v2 tags written
// by TagLib: for the file shown (Edit menu) the question shows every frame
// that changes, the copy is written and Undo Last Batch gives the file back
// byte for byte; edits not saved are never left behind; in the batch grid
// the selected rows are copied, rows with cells not written are refused,
// and a later write of the grid finds the copied files.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "editor/id3v2/Id3v2Read.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchGridModel.h"
#include "window/main/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

using TKind = TRecordingDialogs::TKind;

namespace {

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

const char* const LongTitle = "A Title That Runs On Well Past Thirty Bytes";

// An ID3v1 tag with the ID3v2 title cut to 30 bytes and another artist,
// and an ID3v2.4 tag written by TagLib.
void Mp3WithBothTags(const QString& path) {
    QVERIFY(WriteFileBytes(path, Mp3WithTag(fixtures::TrackTag(std::string(LongTitle).substr(0, 30),
                                                               "New Artist", "", "", "", 0, 255))));
    TagLib::MPEG::File file(Bytes(path).c_str(), false);
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    tag.setTitle(LongTitle);
    tag.setArtist("Old Artist");
    QVERIFY(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4));
}

TId3v2Tag Id3v2Of(const QString& path) {
    return ReadId3v2Tag(Bytes(path));
}

} // namespace

class TTagCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;

    QString Home(const QString& name) const { return Fixture->Home(name); }
    void Trigger(TfmMain& window, const char* command) {
        window.BarManager->Item(QString::fromLatin1(command))->trigger();
    }

private slots:
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    void cleanup() { Fixture.reset(); }

    void theCommandStandsInTheEditMenuWithItsKey() {
        auto window = Fixture->Open();
        QVERIFY(window);
        QAction* item = window->BarManager->Item(QStringLiteral("bbCopyToId3v2"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Copy ID3v1 → ID3v&2..."));
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+2")));
        QVERIFY(window->BarManager->Menu(QStringLiteral("bbEdit"))->actions().contains(item));
        // Without a file shown it does nothing and asks nothing.
        item->trigger();
        QVERIFY(Fixture->Dialogs.Calls.empty());
    }

    void theShownFileIsCopiedAfterItsPreviewAndUndone() {
        Mp3WithBothTags(Home("song.mp3"));
        const QByteArray before = ReadFileBytes(Home("song.mp3"));
        auto window = Fixture->Open();
        QVERIFY(window);
        QVERIFY(ClickListItem(*window, QStringLiteral("song.mp3")));

        // No: nothing is written, nor a journal begun.
        Fixture->Dialogs.Answers = {false};
        Trigger(*window, "bbCopyToId3v2");
        QCOMPARE(Fixture->Dialogs.Of(TKind::TagCopy).size(), std::size_t(1));
        QCOMPARE(ReadFileBytes(Home("song.mp3")), before);
        QVERIFY(!QFile::exists(Fixture->JournalFolder() + QStringLiteral("/batch.journal")));

        Fixture->Dialogs.Answers = {true};
        Trigger(*window, "bbCopyToId3v2");
        // The preview names the one frame that changes, old and new; the
        // title the ID3v1 tag holds cut is not among them.
        const TTagCopyPreview& preview = Fixture->Dialogs.CopyPreviews.back();
        QCOMPARE(preview.Files, 1);
        QCOMPARE(preview.Frames.size(), std::size_t(1));
        QCOMPARE(preview.Frames[0].Frame, QStringLiteral("TPE1"));
        QCOMPARE(preview.Frames[0].Old, QStringLiteral("Old Artist"));
        QCOMPARE(preview.Frames[0].New, QStringLiteral("New Artist"));
        QVERIFY2(preview.Summary.contains(QStringLiteral("in place")), qPrintable(preview.Summary));
        const TId3v2Tag written = Id3v2Of(Home("song.mp3"));
        QCOMPARE(written.Version, 4);
        QCOMPARE(written.Artist, std::string("New Artist"));
        QCOMPARE(written.Title, std::string(LongTitle));
        QVERIFY(Fixture->Dialogs.Of(TKind::Warning).empty());
        // The file is still shown, as it was read again.
        QCOMPARE(RowText(*window, TInfoRowId::irArtist), QStringLiteral("New Artist"));

        Fixture->Dialogs.Answers = {true};
        Trigger(*window, "bbUndoBatch");
        QVERIFY2(Fixture->Dialogs.Of(TKind::Confirm)
                     .back()
                     .Text.contains(QStringLiteral("ID3v1 tags of 1 file into ID3v2")),
                 qPrintable(Fixture->Dialogs.Of(TKind::Confirm).back().Text));
        QCOMPARE(ReadFileBytes(Home("song.mp3")), before);
    }

    void editsNotSavedAreNeverLeftBehind() {
        Mp3WithBothTags(Home("song.mp3"));
        const QByteArray before = ReadFileBytes(Home("song.mp3"));
        auto window = Fixture->Open();
        QVERIFY(window);
        QVERIFY(ClickListItem(*window, QStringLiteral("song.mp3")));
        QVERIFY(TypeIntoRow(*window, TInfoRowId::irArtist, QStringLiteral("Typed")));
        Trigger(*window, "bbCopyToId3v2");
        QVERIFY(Fixture->Dialogs.Of(TKind::TagCopy).empty());
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        QVERIFY2(warnings[0].Text.contains(QStringLiteral("Save or undo")),
                 qPrintable(warnings[0].Text));
        QCOMPARE(ReadFileBytes(Home("song.mp3")), before);
        QCOMPARE(RowText(*window, TInfoRowId::irArtist), QStringLiteral("Typed"));
    }

    void theGridCopiesItsSelectedRows() {
        Mp3WithBothTags(Home("a.mp3"));
        QVERIFY(WriteFileBytes(Home("b.mp3"),
                               Mp3WithTag(fixtures::TrackTag("B", "Band", "", "1999", "", 2, 17))));
        QVERIFY(WriteFileBytes(Home("c.mp3"),
                               Mp3WithTag(fixtures::TrackTag("C", "", "", "", "", 0, 255))));
        const QByteArray c = ReadFileBytes(Home("c.mp3"));
        TBatchContext context;
        context.JournalFolder = Bytes(Fixture->JournalFolder());
        context.Dialogs = &Fixture->Dialogs;
        TBatchDialog dialog({Bytes(Home("a.mp3")), Bytes(Home("b.mp3")), Bytes(Home("c.mp3"))},
                            std::move(context));
        dialog.Load();
        TBatchGridModel& grid = *dialog.Grid();
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("BatchGrid"));
        auto select = [&](std::initializer_list<int> rows) {
            view->selectionModel()->clearSelection();
            for (int row : rows)
                view->selectionModel()->select(grid.index(row, 1), QItemSelectionModel::Select);
        };

        // A row with a cell not written yet is refused: its copy would
        // leave the cell behind.
        const int title = TBatchGridModel::ColumnOfField(TTagField::Title);
        QVERIFY(grid.setData(grid.index(2, title), QStringLiteral("Pending")));
        select({0, 1, 2});
        dialog.CopyToId3v2();
        QVERIFY(Fixture->Dialogs.CopyPreviews.empty());
        QVERIFY2(Fixture->Dialogs.Of(TKind::Warning)
                     .back()
                     .Text.contains(QStringLiteral("Write the ID3v1 tags first")),
                 qPrintable(Fixture->Dialogs.Of(TKind::Warning).back().Text));

        select({0, 1});
        Fixture->Dialogs.Answers = {true};
        dialog.CopyToId3v2();
        QCOMPARE(Fixture->Dialogs.CopyPreviews.size(), std::size_t(1));
        const TTagCopyPreview& preview = Fixture->Dialogs.CopyPreviews[0];
        QCOMPARE(preview.Files, 2);
        // One frame of a.mp3, and b.mp3's whole new tag.
        QCOMPARE(preview.Frames.size(), std::size_t(6));
        QVERIFY2(preview.Summary.contains(QStringLiteral("new ID3v2.3 tag")),
                 qPrintable(preview.Summary));
        QCOMPARE(Id3v2Of(Home("a.mp3")).Artist, std::string("New Artist"));
        const TId3v2Tag b = Id3v2Of(Home("b.mp3"));
        QCOMPARE(b.Version, 3);
        QCOMPARE(b.Artist, std::string("Band"));
        QCOMPARE(b.Year, 1999u);
        QCOMPARE(ReadFileBytes(Home("c.mp3")), c);

        // The copied rows were read again: writing the grid now finds the
        // files as they are, new copies and all.
        const int artist = TBatchGridModel::ColumnOfField(TTagField::Artist);
        QVERIFY(grid.setData(grid.index(0, artist), QStringLiteral("Later")));
        QVERIFY(grid.setData(grid.index(1, artist), QStringLiteral("Later")));
        const std::size_t warnings = Fixture->Dialogs.Of(TKind::Warning).size();
        dialog.WriteTags();
        QCOMPARE(Fixture->Dialogs.Of(TKind::Warning).size(), warnings);
        QCOMPARE(LastBlock(Home("b.mp3")).mid(33, 6), QByteArray("Later\0", 6));
    }
};

QTEST_MAIN(TTagCopyTest)
#include "TagCopyTest.moc"
