// The ID3v2 tag in the inspector beside the ID3v1 rows, read off the
// window's thread, and Copy ID3v2 → ID3v1, driven through the list, the
// inspector and the Edit menu as a user drives them, on files tagged by
// TagLib in a temporary folder. The rules of the comparison and the copy are
// the core's and tested there; here their wiring.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/bars/BarManager.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ListFilter.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <vector>

using R = TInfoRowId;
using V = TId3v2RowId;

namespace {

const QString Chase = QStringLiteral("The Chase Is Better Than the Cat");

// Gives the file an ID3v2.4 tag through TagLib: the whole title, an artist
// the ID3v1 tag agrees with, another genre, a picture and lyrics.
bool AddId3v2(const QString& path, const QString& genre = QStringLiteral("Rock")) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    tag->setTitle(TagLib::String(Chase.toStdString(), TagLib::String::UTF8));
    tag->setArtist(TagLib::String("Motörhead", TagLib::String::UTF8));
    tag->setAlbum("Another Perfect Day");
    tag->setYear(1983);
    tag->setTrack(11);
    tag->setGenre(TagLib::String(genre.toStdString(), TagLib::String::UTF8));
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setPicture(TagLib::ByteVector(5000, 'P'));
    tag->addFrame(picture);
    auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame;
    lyrics->setText("la la");
    tag->addFrame(lyrics);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4);
}

fixtures::TagSpec CutTag() {
    return fixtures::TrackTag(Chase.left(30).toStdString(), "Mot\xF6rhead", "Another Perfect Day",
                              "1983", "", 11, 9 /* Metal */);
}

QString V2Text(const TfmMain& window, V row) {
    return window.MpegInspector->Text(Id3v2InspectorIndex(row));
}
bool V2Marked(const TfmMain& window, V row) {
    return window.MpegInspector->Rows()->Warning(Id3v2InspectorIndex(row));
}
QString V2Hint(const TfmMain& window, V row) {
    return window.MpegInspector->Rows()->Hint(Id3v2InspectorIndex(row));
}

} // namespace

class TId3v2ViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;
    // The reads of ID3v2 tags the window started, when the test holds them.
    std::vector<std::function<void()>> Held;

    void Open(bool hold = false) {
        if (hold) Fixture->Background = [this](std::function<void()> job) { Held.push_back(job); };
        Window = Fixture->Open();
        QVERIFY(Window);
    }
    // Runs a held read; its result arrives through the event loop.
    void Release(std::size_t index) {
        QVERIFY(index < Held.size());
        std::function<void()> job = std::move(Held[index]);
        job();
    }
    bool Read() {
        return QTest::qWaitFor(
            [this] { return Window->GetShownId3v2()->State() == TShownId3v2::TState::Read; });
    }

private slots:
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(WriteFileBytes(Fixture->Home("both.mp3"), Mp3WithTag(CutTag())));
        QVERIFY(AddId3v2(Fixture->Home("both.mp3")));
        QVERIFY(WriteFileBytes(Fixture->Home("odd.mp3"), Mp3WithTag(CutTag())));
        QVERIFY(AddId3v2(Fixture->Home("odd.mp3"), QStringLiteral("Synthwave")));
        QVERIFY(WriteFileBytes(Fixture->Home("v1only.mp3"), Mp3WithTag(CutTag())));
        // The ID3v1 tag holds what it can of the ID3v2 tag: its first 30
        // bytes of the title, its ASCII form of the artist.
        fixtures::TagSpec agreeing = CutTag();
        agreeing.Artist = "Motorhead";
        agreeing.Genre = 17; // Rock
        QVERIFY(WriteFileBytes(Fixture->Home("agree.mp3"), Mp3WithTag(agreeing)));
        QVERIFY(AddId3v2(Fixture->Home("agree.mp3")));
    }
    void cleanup() {
        Window.reset();
        // A read still held never runs; what it holds goes with it.
        Held.clear();
        Fixture.reset();
    }

    void ShowsTheTagBelowTheID3v1RowsWithItsDifferences() {
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(Read());
        QCOMPARE(V2Text(*Window, V::irV2Version), QStringLiteral("2.4"));
        QVERIFY(V2Text(*Window, V::irV2Size).endsWith(QStringLiteral(" bytes")));
        QCOMPARE(V2Text(*Window, V::irV2Title), Chase);
        QCOMPARE(V2Text(*Window, V::irV2Artist), QStringLiteral("Motörhead"));
        QCOMPARE(V2Text(*Window, V::irV2Track), QStringLiteral("11"));
        QCOMPARE(V2Text(*Window, V::irV2Genre), QStringLiteral("Rock"));
        QCOMPARE(V2Text(*Window, V::irV2OtherFrames), QStringLiteral("2 (picture, lyrics)"));
        // The ID3v1 title is the first 30 bytes of the whole one: no
        // difference, but the tool tip says so.
        QVERIFY(!V2Marked(*Window, V::irV2Title));
        QCOMPARE(V2Hint(*Window, V::irV2Title),
                 QStringLiteral("The ID3v1 tag holds its first 30 bytes: \u201C%1\u201D.")
                     .arg(Chase.left(30)));
        QVERIFY(!V2Marked(*Window, V::irV2Artist));
        QVERIFY(V2Marked(*Window, V::irV2Genre));
        QCOMPARE(V2Hint(*Window, V::irV2Genre),
                 QStringLiteral("Differs from the ID3v1 tag, which says \u201CMetal\u201D."));
        // The tool tip a user sees holds the value and the reason.
        const QModelIndex genre = Window->MpegInspector->Rows()->index(
            Id3v2InspectorIndex(V::irV2Genre), TInspectorModel::ValueColumn);
        QVERIFY(genre.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Metal")));
        // Nothing in the category can be edited.
        for (const TId3v2RowDef& def : Id3v2Rows)
            QVERIFY(Window->MpegInspector->ReadOnly(Id3v2InspectorIndex(def.Id)));

        // A file without an ID3v2 tag: the category empty, with "none".
        QVERIFY(ClickListItem(*Window, QStringLiteral("v1only.mp3")));
        QVERIFY(Read());
        QCOMPARE(V2Text(*Window, V::irV2Version), QStringLiteral("none"));
        for (V row : {V::irV2Size, V::irV2Title, V::irV2Genre, V::irV2OtherFrames}) {
            QCOMPARE(V2Text(*Window, row), QString());
            QVERIFY(!V2Marked(*Window, row));
        }
        // No file shown: nothing at all.
        ClickListSpace(*Window);
        QCOMPARE(V2Text(*Window, V::irV2Version), QString());
    }

    void TheMarksFollowTheID3v1Rows() {
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(Read());
        // The ASCII form of the ID3v2 artist is no difference; another is.
        QVERIFY(TypeIntoRow(*Window, R::irArtist, QStringLiteral("Motorhead")));
        QVERIFY(!V2Marked(*Window, V::irV2Artist));
        QVERIFY(V2Hint(*Window, V::irV2Artist).contains(QStringLiteral("ASCII")));
        QVERIFY(PickGenre(*Window, QStringLiteral("Rock")));
        QVERIFY(!V2Marked(*Window, V::irV2Genre));
        // (Another row between: a click on the row being current already
        // opens its editor only later.)
        QVERIFY(TypeIntoRow(*Window, R::irArtist, QStringLiteral("Somebody Else")));
        QVERIFY(V2Marked(*Window, V::irV2Artist));
        // Undo shows the file's rows again, and their marks.
        QVERIFY(ClickCommand(*Window, "bbUndoTagEdit"));
        QVERIFY(!V2Marked(*Window, V::irV2Artist));
        QVERIFY(V2Marked(*Window, V::irV2Genre));
    }

    void AReadForAFileLeftIsDropped() {
        Open(true);
        QVERIFY(ClickListItem(*Window, QStringLiteral("odd.mp3")));
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QCOMPARE(Held.size(), std::size_t(2));
        QCOMPARE(V2Text(*Window, V::irV2Version), QStringLiteral("reading\u2026"));
        // The read of the file shown comes back last, the other one first.
        Release(1);
        QVERIFY(Read());
        Release(0);
        QTest::qWait(50);
        QCOMPARE(V2Text(*Window, V::irV2Genre), QStringLiteral("Rock"));
    }

    void AReadThatNeverEndsBlocksNothing() {
        Open(true);
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QCOMPARE(V2Text(*Window, V::irV2Version), QStringLiteral("reading\u2026"));
        // The ID3v1 rows are there and can be edited and saved meanwhile.
        QCOMPARE(RowText(*Window, R::irTitle), Chase.left(30));
        QVERIFY(TypeIntoRow(*Window, R::irAlbum, QStringLiteral("Changed")));
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(LastBlock(Fixture->Home("both.mp3")).mid(63, 7), QByteArray("Changed"));
        QVERIFY(ClickListItem(*Window, QStringLiteral("v1only.mp3")));
        QCOMPARE(Window->GetEditState(), esTagged);
        // Closing does not wait for the reads either.
        QVERIFY(Window->close());
    }

    void WhatIsTypedStaysWhenTheTagArrives() {
        Open(true);
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(OpenRowEditor(*Window, R::irTitle));
        TInspector* inspector = Window->MpegInspector;
        auto* line = qobject_cast<QLineEdit*>(inspector->indexWidget(
            inspector->model()->index(InspectorIndex(R::irTitle), TInspectorModel::ValueColumn)));
        QVERIFY(line);
        line->setText(QStringLiteral("Half typed"));
        Release(0);
        QVERIFY(Read());
        QVERIFY(inspector->IsEditing());
        QCOMPARE(line->text(), QStringLiteral("Half typed"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(RowText(*Window, R::irTitle), QStringLiteral("Half typed"));
    }

    void CopyFillsTheRowsForSave() {
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(Read());
        // The rows differ from the tag in genre and title.
        QVERIFY(TypeIntoRow(*Window, R::irTitle, QStringLiteral("Another")));
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QVERIFY(V2Marked(*Window, V::irV2Title));
        Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))->trigger();
        QCOMPARE(RowText(*Window, R::irTitle), Chase);
        QCOMPARE(RowText(*Window, R::irGenre), QStringLiteral("Rock"));
        QCOMPARE(RowText(*Window, R::irTrack), QStringLiteral("11"));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(Window->StatusPanels[2]->text(), QStringLiteral("Modified"));
        // Nothing differs any more; the title is too long for ID3v1, as
        // the row says.
        QVERIFY(!V2Marked(*Window, V::irV2Genre));
        QVERIFY(!V2Marked(*Window, V::irV2Title));
        QVERIFY(Window->MpegInspector->Rows()->Warning(InspectorIndex(R::irTitle)));
        // Saved as usual: the first 30 bytes and the genre's code.
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        const QByteArray block = LastBlock(Fixture->Home("both.mp3"));
        QCOMPARE(block.mid(3, 30), Chase.left(30).toLatin1());
        QCOMPARE(static_cast<unsigned char>(block[127]), 17);
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), Chase.left(30));
        // Again: nothing to change, and the window says so.
        Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))->trigger();
        QCOMPARE(Window->GetEditState(), esTagged);
        QVERIFY(!Window->StatusBar->currentMessage().isEmpty());
    }

    void CopyLeavesWhatTheID3v1TagCannotTake() {
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("odd.mp3")));
        QVERIFY(Read());
        Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))->trigger();
        QCOMPARE(RowText(*Window, R::irGenre), QStringLiteral("Metal"));
        QCOMPARE(Window->StatusBar->currentMessage(),
                 QStringLiteral("Not copied: Genre \u201CSynthwave\u201D: the ID3v1 genre table "
                                "has no genre of that name."));
        // Without an ID3v2 tag there is nothing to copy, and it says so.
        QVERIFY(ClickListItem(*Window, QStringLiteral("v1only.mp3")));
        QVERIFY(Read());
        Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))->trigger();
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(Window->StatusBar->currentMessage(),
                 QStringLiteral("The file has no ID3v2 tag to copy."));
        // The note goes with the file it is about.
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QCOMPARE(Window->StatusBar->currentMessage(), QString());
    }

    void TheListMarksFilesWhoseTagsDisagree() {
        Open();
        Window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        TFolderModel* model = Window->ShellList->Model();
        QTRY_VERIFY(model->TagsComplete());
        const auto cell = [&](const char* name, TListColumn column, int role = Qt::DisplayRole) {
            return model->index(model->RowOfName(name), int(column)).data(role);
        };
        const auto tags = [&](const char* name) { return model->TagsAt(model->RowOfName(name)); };
        // Genre differs: the version carries the mark, the genre its colour
        // and what the ID3v2 tag says.
        QCOMPARE(cell("both.mp3", TListColumn::ID3v2).toString(), QStringLiteral("2.4 \u2260"));
        QVERIFY(TagsDisagree(tags("both.mp3")));
        QCOMPARE(cell("both.mp3", TListColumn::ID3v2, Qt::ToolTipRole).toString(),
                 QStringLiteral("The ID3v2 tag differs from the ID3v1 tag in: Genre."));
        QCOMPARE(cell("both.mp3", TListColumn::Genre).toString(), QStringLiteral("Metal"));
        QCOMPARE(cell("both.mp3", TListColumn::Genre, Qt::ToolTipRole).toString(),
                 QStringLiteral("The ID3v2 tag says \u201CRock\u201D."));
        QCOMPARE(cell("both.mp3", TListColumn::Genre, Qt::ForegroundRole).value<QBrush>().color(),
                 DisagreementColour());
        QVERIFY(!cell("both.mp3", TListColumn::Title, Qt::ForegroundRole).isValid());
        // Cut and in ASCII is no difference; without an ID3v2 tag there is
        // nothing to disagree with.
        QCOMPARE(cell("agree.mp3", TListColumn::ID3v2).toString(), QStringLiteral("2.4"));
        QVERIFY(!TagsDisagree(tags("agree.mp3")));
        QCOMPARE(cell("v1only.mp3", TListColumn::ID3v2).toString(), QString());
        QVERIFY(!TagsDisagree(tags("v1only.mp3")));
        QVERIFY(!TagsDisagree(nullptr));
        // The list's quick filter of them shows just those.
        TListFilter disagreeing;
        disagreeing.Quick = QuickFilterIndex(QStringLiteral("disagree"));
        QVERIFY(disagreeing.Quick != 0);
        model->SetRowFilter(disagreeing);
        const auto shown = [model] {
            QStringList names;
            for (int row = 0; row < model->Count(); ++row)
                names << model->EntryAt(row).Shown;
            return names;
        };
        QTRY_COMPARE(shown(), (QStringList{QStringLiteral("both.mp3"), QStringLiteral("odd.mp3")}));
        model->SetRowFilter(TListFilter{});
        QTRY_COMPARE(shown().size(), 4);
        // The file saved from its ID3v2 tag agrees once read again.
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(Read());
        Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))->trigger();
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QTRY_COMPARE(cell("both.mp3", TListColumn::ID3v2).toString(), QStringLiteral("2.4"));
    }

    void TheCategoryOffersTheCopyInItsContextMenu() {
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("both.mp3")));
        QVERIFY(Read());
        std::unique_ptr<QMenu> menu(Window->MpegInspectorMenu(Id3v2InspectorIndex(V::irV2Title)));
        QVERIFY(menu);
        QCOMPARE(menu->actions(),
                 QList<QAction*>{Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"))});
        menu->actions().first()->trigger();
        QCOMPARE(RowText(*Window, R::irGenre), QStringLiteral("Rock"));
        // The ID3v1 rows and the MPEG facts have no such menu.
        QVERIFY(!Window->MpegInspectorMenu(InspectorIndex(R::irTitle)));
        QVERIFY(!Window->MpegInspectorMenu(InspectorIndex(R::irSize)));
    }
};

QTEST_MAIN(TId3v2ViewTest)
#include "Id3v2ViewTest.moc"
