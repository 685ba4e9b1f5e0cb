// The filter over the file list: the rule for one entry (names, the tag
// columns' texts, the quick filters), the model that hides rows without
// forgetting them (order, selection, entries that come, go or are renamed
// while it filters, tags that arrive), and the window's filter box and its
// count in the status bar, with the file just saved kept in view.

#include "window/shell/ListFilter.h"
#include "TagWindowDriver.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/main/MainWindow.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderEntry.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ListFilterBar.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using R = TInfoRowId;

namespace {

TFolderEntry Entry(const char* name, bool folder = false) {
    TFolderEntry entry;
    entry.Name = name;
    entry.Shown = QString::fromUtf8(name);
    entry.Folder = folder;
    entry.RegularFile = !folder;
    return entry;
}

TFileTags Tags(bool audio, bool tagged, const char* artist = "") {
    TFileTags tags;
    tags.Audio = audio;
    tags.HasTag = tagged;
    tags.Artist = QString::fromUtf8(artist);
    tags.Title = tagged ? QStringLiteral("Title") : QString();
    return tags;
}

QStringList Shown(const TFolderModel& model) {
    QStringList names;
    for (int row = 0; row < model.Count(); ++row)
        names << model.EntryAt(row).Shown;
    return names;
}

fixtures::TagSpec ByArtist(const char* artist) {
    fixtures::TagSpec tag;
    tag.Title = "Song";
    tag.Artist = artist;
    return tag;
}

} // namespace

class TListFilterTest : public QObject {
    Q_OBJECT

    TListFilter Filter(const char* text, const char* quick = "all", bool tagTexts = false) {
        TListFilter filter;
        filter.Text = QString::fromUtf8(text);
        filter.Quick = QuickFilterIndex(QString::fromLatin1(quick));
        filter.TagTexts = tagTexts;
        return filter;
    }

private slots:
    void TheRuleForOneEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quick");
        QTest::addColumn<bool>("tagTexts");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("tags"); // 0 none read, 1 tagged, 2 untagged audio, 3 not audio
        QTest::addColumn<int>("verdict");
        const int shown = int(TFilterVerdict::Shown), hidden = int(TFilterVerdict::Hidden),
                  waiting = int(TFilterVerdict::Waiting);
        // The entry is "Some Track.mp3", its artist "Beatles".
        QTest::newRow("no filter") << ""
                                   << "all" << false << false << 0 << shown;
        QTest::newRow("name, any case") << "some TR"
                                        << "all" << false << false << 0 << shown;
        QTest::newRow("name misses") << "zzz"
                                     << "all" << false << false << 0 << hidden;
        QTest::newRow("artist, tag columns off") << "beat"
                                                 << "all" << false << false << 1 << hidden;
        QTest::newRow("artist, tag columns on") << "beat"
                                                << "all" << true << false << 1 << shown;
        QTest::newRow("artist, tags not read yet") << "beat"
                                                   << "all" << true << false << 0 << waiting;
        QTest::newRow("a name needs no tags") << "track"
                                              << "all" << true << false << 0 << shown;
        QTest::newRow("folder by name") << "track"
                                        << "all" << true << true << 0 << shown;
        QTest::newRow("without ID3v1: untagged") << ""
                                                 << "noid3v1" << false << false << 2 << shown;
        QTest::newRow("without ID3v1: tagged") << ""
                                               << "noid3v1" << false << false << 1 << hidden;
        QTest::newRow("without ID3v1: not audio") << ""
                                                  << "noid3v1" << false << false << 3 << hidden;
        QTest::newRow("without ID3v1: not read") << ""
                                                 << "noid3v1" << false << false << 0 << waiting;
        QTest::newRow("without ID3v1: folder") << ""
                                               << "noid3v1" << false << true << 0 << hidden;
        QTest::newRow("not audio") << ""
                                   << "notaudio" << false << false << 3 << shown;
        QTest::newRow("not audio: audio") << ""
                                          << "notaudio" << false << false << 2 << hidden;
        QTest::newRow("quick and text both") << "zzz"
                                             << "noid3v1" << false << false << 2 << hidden;
    }
    void TheRuleForOneEntry() {
        QFETCH(QString, text);
        QFETCH(QString, quick);
        QFETCH(bool, tagTexts);
        QFETCH(bool, folder);
        QFETCH(int, tags);
        QFETCH(int, verdict);
        TListFilter filter;
        filter.Text = text;
        filter.Quick = QuickFilterIndex(quick);
        filter.TagTexts = tagTexts;
        QCOMPARE(QLatin1String(QuickFilters[filter.Quick].Name), quick);
        const TFolderEntry entry = Entry("Some Track.mp3", folder);
        std::optional<TFileTags> read;
        if (tags == 1) read = Tags(true, true, "Beatles");
        if (tags == 2) read = Tags(true, false);
        if (tags == 3) read = Tags(false, false);
        QCOMPARE(int(FilterVerdict(filter, entry, read ? &*read : nullptr)), verdict);
    }

    // Hidden rows keep their place for when the filter goes; the selection
    // of the rows that stay stays; what comes, goes or is renamed meanwhile
    // is judged as it happens.
    void TheModelHidesWithoutForgetting() {
        QTemporaryDir dir;
        for (const char* name : {"b 2.mp3", "a 12.mp3", "x 3.mp3", "d.mp3"})
            QVERIFY(WriteTestFile(dir.filePath(QString::fromLatin1(name))));
        TFolderModel model;
        QItemSelectionModel selection(&model);
        model.SetFolder(QFile::encodeName(dir.path()));
        QVERIFY(QTest::qWaitFor([&] { return model.HasListing(); }));
        QCOMPARE(Shown(model), QStringList({"a 12.mp3", "b 2.mp3", "d.mp3", "x 3.mp3"}));
        selection.select(model.index(model.RowOfName("x 3.mp3"), 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);

        model.SetRowFilter(Filter("X"));
        QVERIFY(QTest::qWaitFor([&] { return model.FilterSettled(); }));
        QCOMPARE(Shown(model), QStringList({"x 3.mp3"}));
        QCOMPARE(model.Total(), 4);
        QVERIFY(selection.isRowSelected(model.RowOfName("x 3.mp3")));
        QCOMPARE(model.RowOfName("a 12.mp3"), -1);

        // Sorted while filtered, then shown whole: every row in the new order.
        model.sort(0, Qt::DescendingOrder);
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("ex.mp3"))));
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("f.mp3"))));
        QVERIFY(QTest::qWaitFor([&] { return model.Total() == 6; }));
        QCOMPARE(Shown(model), QStringList({"x 3.mp3", "ex.mp3"}));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("a 12.mp3"))));
        QVERIFY(QTest::qWaitFor([&] { return model.Total() == 5; }));

        // A row renamed past the filter stays where the user left it.
        QCOMPARE(model.Rename(model.RowOfName("x 3.mp3"), "c.mp3"), 0);
        QCOMPARE(Shown(model), QStringList({"ex.mp3", "c.mp3"}));

        model.SetRowFilter(Filter(""));
        QCOMPARE(Shown(model), QStringList({"f.mp3", "ex.mp3", "d.mp3", "c.mp3", "b 2.mp3"}));
        QVERIFY(selection.isRowSelected(model.RowOfName("c.mp3")));
    }

    // The quick filters judge files by their tags, read for them whether
    // or not the columns show them; the file kept in view stays whatever
    // its tags say after.
    void QuickFiltersWaitForTheTags() {
        QTemporaryDir dir;
        QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("tagged.mp3")),
                               Mp3WithTag(ByArtist("Someone"))));
        QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("plain.mp3")), Mp3WithoutTag()));
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("picture.mp3")), QByteArray(3000, 'p')));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        TFolderModel model;
        model.SetRowFilter(Filter("", "noid3v1"));
        model.SetReadTags(true);
        model.SetFolder(QFile::encodeName(dir.path()));
        QVERIFY(QTest::qWaitFor([&] { return model.HasListing() && model.TagsComplete(); }));
        QCOMPARE(Shown(model), QStringList{"plain.mp3"});
        QCOMPARE(model.Total(), 4);

        model.SetRowFilter(Filter("", "notaudio"));
        QVERIFY(QTest::qWaitFor([&] { return model.FilterSettled(); }));
        QCOMPARE(Shown(model), QStringList{"picture.mp3"});

        model.SetRowFilter(Filter("", "noid3v1"));
        QVERIFY(QTest::qWaitFor([&] { return model.FilterSettled(); }));
        model.KeepInView("plain.mp3");
        QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("plain.mp3")),
                               Mp3WithTag(ByArtist("Now tagged"))));
        model.RereadEntries({"plain.mp3"}, true);
        QVERIFY(QTest::qWaitFor([&] {
            const int row = model.RowOfName("plain.mp3");
            return row >= 0 && model.TagsAt(row) && model.TagsAt(row)->HasTag;
        }));
        QCOMPARE(Shown(model), QStringList{"plain.mp3"});
    }

    // The window: Ctrl+F takes the keyboard to the filter, the status bar
    // counts what is shown of what there is, Escape gives the keyboard back,
    // and a file saved under a quick filter it no longer passes stays.
    void TheWindowsFilterBoxAndItsCount() {
        TWindowFixture fixture;
        QVERIFY(WriteFileBytes(fixture.Home("tagged.mp3"), Mp3WithTag(ByArtist("Beatles"))));
        QVERIFY(WriteFileBytes(fixture.Home("plain.mp3"), Mp3WithoutTag()));
        QVERIFY(WriteFileBytes(fixture.Home("other.mp3"), Mp3WithoutTag()));
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        TShellList& list = *window->ShellList;
        QLineEdit* field = window->ListFilterBar->TextField();
        const auto panel = [&] { return window->StatusPanels[0]->text(); };

        window->BarManager->Item(QStringLiteral("bbFilter"))->trigger();
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("PLAIN"));
        QTRY_COMPARE(ShownNames(list), QStringList{"plain.mp3"});
        QTRY_COMPARE(panel(), QStringLiteral(" Shown 1 of 3"));
        // The artist is found only while the tag columns show it.
        field->setText(QStringLiteral("beat"));
        QTRY_COMPARE(ShownNames(list), QStringList());
        window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        QTRY_COMPARE(ShownNames(list), QStringList{"tagged.mp3"});
        window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        QTest::keyClick(field, Qt::Key_Escape); // empties the text
        QTRY_COMPARE(panel(), QStringLiteral(" Objects: 3"));
        QTest::keyClick(field, Qt::Key_Escape); // gives the keyboard back
        QVERIFY(list.CurrentView()->hasFocus());

        window->ListFilterBar->SetQuick(QuickFilterIndex(QStringLiteral("noid3v1")));
        QTRY_COMPARE(ShownNames(list), QStringList({"other.mp3", "plain.mp3"}));
        QTRY_COMPARE(panel(), QStringLiteral(" Shown 2 of 3"));
        QVERIFY(ClickListItem(*window, QStringLiteral("plain.mp3")));
        QVERIFY(TypeIntoRow(*window, R::irTitle, QStringLiteral("Tagged now")));
        fixture.Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*window, "bbSaveTag"));
        QCOMPARE(LastBlock(fixture.Home("plain.mp3")).left(3), QByteArray("TAG"));
        // Its tags read again, it passes no more, and stays.
        const TFolderModel& model = *list.Model();
        QTRY_VERIFY(model.RowOfName("plain.mp3") >= 0 &&
                    model.TagsAt(model.RowOfName("plain.mp3")) &&
                    model.TagsAt(model.RowOfName("plain.mp3"))->HasTag);
        QCOMPARE(ShownNames(list), QStringList({"other.mp3", "plain.mp3"}));
        window->ListFilterBar->SetQuick(0);
        window->ListFilterBar->SetQuick(QuickFilterIndex(QStringLiteral("noid3v1")));
        QTRY_COMPARE(ShownNames(list), QStringList{"other.mp3"});
    }
};

QTEST_MAIN(TListFilterTest)

#include "ListFilterTest.moc"
