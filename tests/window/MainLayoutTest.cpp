// The main window's layout against its design: inspector rows, command
// items, menus, bars, glyphs, status panels, panes and the first start. The
// design's pixel sizes are those of its 8-point font, which these tests
// use; with the desktop's larger fonts the texts must still fit.

#include "WindowFixture.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/bars/Glyphs.h"
#include "window/inspector/Inspector.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The names of what a menu or bar holds, "|" for a separator.
QStringList Contents(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) {
        // An action with neither a separator nor a name is left out, so it cannot be noticed by a
        // comparison. Order counts, and two separators in a row give two bars.
        if (action->isSeparator())
            names << QStringLiteral("|");
        else if (!action->objectName().isEmpty())
            names << action->objectName();
    }
    return names;
}

// Splits at each single blank, so two blanks together would give an empty name. Where a list runs
// over several literals, each piece but the last must end in a blank: without it "bbDelete" and
// "bbRename" would join into one name.
QStringList Split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

} // namespace

// Most checks look at the window init opens in an empty home folder. Tests that need files in
// place before the start, or another font, open a second window from a fixture of their own.
class TMainLayoutTest : public QObject {
    Q_OBJECT

public:
    // The desktop's font has to be handed in, because main has already replaced the application's
    // font when the tests run. The data of TextsFit and CountsShowWhole start from it.
    explicit TMainLayoutTest(const QFont& desktopFont) : DesktopFont(desktopFont) {}

private:
    const QFont DesktopFont;
    // Owned by this class: init makes a new one for each test and data row, and cleanup deletes
    // it.
    TWindowFixture* Fixture = nullptr;
    std::unique_ptr<TfmMain> Window;

private slots:
    void init() {
        Fixture = new TWindowFixture;
        Window = Fixture->Open();
        QVERIFY(Window);
    }

    // The window goes first, while the fixture it was opened from still exists.
    void cleanup() {
        Window.reset();
        delete Fixture;
    }

    void Window_() {
        QCOMPARE(Window->objectName(), QStringLiteral("fmMain"));
        QCOMPARE(Window->windowTitle(), QStringLiteral("Tarvo ID3 Tag Editor"));
        // The design's 804 by 431, but for the list and the inspector: they
        // are as wide as their columns and usual values need in this font
        // (Panes, TextsFit).
        const QList<int> panes = Window->ClientSplitter->sizes();
        // A splitter's sizes leave out its handles, so the two between the three panes are added
        // as 4 pixels. Panes of 180, 415 and 205 make 800, and with the handles the design's 804.
        QCOMPARE(Window->size(), QSize(panes[0] + panes[1] + panes[2] + 4, 431));
        QVERIFY(!Window->windowIcon().isNull());
    }

    // A row's name is its place in the inspector, counted from 1, and the test turns it into an
    // index. A row put in the middle therefore means renumbering those after it and raising the
    // count of 32 in InspectorRows.
    void InspectorRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("readOnly");
        // The kinds are passed as int, which QTest can store, fetch and print without a registered
        // metatype.
        const int category = int(TRowKind::Category), text = int(TRowKind::Text),
                  check = int(TRowKind::Check), pick = int(TRowKind::Pick);
        // The tag rows start locked until a file is shown.
        QTest::newRow("1") << "irIDTagInfo"
                           << "ID3 Tag Info      <Updatable>" << category << true;
        QTest::newRow("2") << "irTitle"
                           << "Title" << text << true;
        QTest::newRow("3") << "irArtist"
                           << "Artist" << text << true;
        QTest::newRow("4") << "irAlbum"
                           << "Album" << text << true;
        QTest::newRow("5") << "irYear"
                           << "Year" << text << true;
        QTest::newRow("6") << "irGenre"
                           << "Genre" << pick << true;
        QTest::newRow("7") << "irTrack"
                           << "Track" << text << true;
        QTest::newRow("8") << "irComment"
                           << "Comment" << text << true;
        // The ID3v2 tag's category, below the ID3v1 rows, read-only.
        QTest::newRow("9") << "irID3v2Info"
                           << "ID3v2 Tag Info    <Read Only>" << category << true;
        QTest::newRow("10") << "irV2Version"
                            << "Version" << text << true;
        QTest::newRow("11") << "irV2Size"
                            << "Size" << text << true;
        // From here captions repeat those of the ID3v1 rows, and "Version" and "Size" come again
        // under MPEG Info. A row can thus be looked up by its name but not by its caption.
        QTest::newRow("12") << "irV2Title"
                            << "Title" << text << true;
        QTest::newRow("13") << "irV2Artist"
                            << "Artist" << text << true;
        QTest::newRow("14") << "irV2Album"
                            << "Album" << text << true;
        QTest::newRow("15") << "irV2Year"
                            << "Year" << text << true;
        QTest::newRow("16") << "irV2Track"
                            << "Track" << text << true;
        QTest::newRow("17") << "irV2Genre"
                            << "Genre" << text << true;
        QTest::newRow("18") << "irV2Comment"
                            << "Comment" << text << true;
        QTest::newRow("19") << "irV2OtherFrames"
                            << "Other Frames" << text << true;
        QTest::newRow("20") << "irMPEGInfo"
                            << "MPEG Info        <Read Only>" << category << true;
        QTest::newRow("21") << "irSize"
                            << "Size" << text << true;
        QTest::newRow("22") << "irModified"
                            << "Modified" << text << true;
        QTest::newRow("23") << "irHeaderAt"
                            << "Header Offset" << text << true;
        QTest::newRow("24") << "irDuration"
                            << "Duration" << text << true;
        QTest::newRow("25") << "irVersion"
                            << "Version" << text << true;
        QTest::newRow("26") << "irSampleRate"
                            << "Sample Rate" << text << true;
        QTest::newRow("27") << "irBitRate"
                            << "Bit Rate" << text << true;
        QTest::newRow("28") << "irMode"
                            << "Mode" << text << true;
        QTest::newRow("29") << "irFrameSize"
                            << "Frame Size" << text << true;
        QTest::newRow("30") << "irCopyrighted"
                            << "Copyrighted" << check << true;
        QTest::newRow("31") << "irOriginal"
                            << "Original" << check << true;
        QTest::newRow("32") << "irErrorProtection"
                            << "Error Protection" << check << true;
    }

    // Checks one row by name, place, caption, kind and lock, in a window that shows no file yet.
    void InspectorRows() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, kind);
        QFETCH(bool, readOnly);
        TInspector* inspector = Window->MpegInspector;
        QCOMPARE(inspector->RowCount(), 32);
        // The data row "9" stands for index 8, where FindRow must find irID3v2Info.
        const int row = QString::fromLatin1(QTest::currentDataTag()).toInt() - 1;
        QCOMPARE(inspector->FindRow(name), row);
        const TInspectorRow& def = inspector->Rows()->Row(row);
        QCOMPARE(def.Caption, caption);
        QCOMPARE(int(def.Kind), kind);
        QCOMPARE(inspector->ReadOnly(row), readOnly);
        // A category is one heading over both columns; a text, check or pick row must keep its
        // caption and value apart.
        QCOMPARE(inspector->isFirstColumnSpanned(row, QModelIndex()),
                 kind == int(TRowKind::Category));
        // With no file shown, check and pick rows too must have an empty text.
        QVERIFY(inspector->Text(row).isEmpty());
    }

    void InspectorGrid() {
        TInspector* inspector = Window->MpegInspector;
        // Holds at the 8-point font main sets; TextsFit asks for the divider's actual place
        // instead, since larger fonts move it.
        QCOMPARE(inspector->Divider(), 94);
        QCOMPARE(inspector->textElideMode(), Qt::ElideRight);
        // The inspector must also be found by its object name below its pane.
        QCOMPARE(Window->pnInspector->findChild<TInspector*>(QStringLiteral("MpegInspector")),
                 inspector);
    }

    // Looks at the pixels drawn, as a colour held in the model would not prove that the heading is
    // painted with it.
    void CategoryCaptionsArePurple() {
        TInspector* inspector = Window->MpegInspector;
        // The viewport is grabbed, not the whole widget, because visualRect gives places within
        // the viewport.
        const QImage image = inspector->viewport()->grab().toImage();
        // One purple pixel in the row is enough, as the strokes of the letters are thin. Red and
        // blue must be above 90 and green below 60: (128, 0, 128) counts, while black fails for
        // its low red and grey (128, 128, 128) for its high green.
        auto purpleIn = [&](const char* row) {
            const QRect rect = inspector->visualRect(
                inspector->Rows()->index(inspector->FindRow(QString::fromLatin1(row)), 0));
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (const QColor c = image.pixelColor(x, y);
                        c.red() > 90 && c.blue() > 90 && c.green() < 60)
                        return true;
            return false;
        };
        QVERIFY(purpleIn("irIDTagInfo"));
        QVERIFY(purpleIn("irID3v2Info"));
        QVERIFY(purpleIn("irMPEGInfo"));
        // A text row and a check row must have no such pixel; without them the test would also
        // pass if all captions were purple.
        QVERIFY(!purpleIn("irTitle"));
        QVERIFY(!purpleIn("irCopyrighted"));
    }

    // The list starts with an empty entry for no genre, so a genre's code stands one place further
    // on: code 18 is at 19. The codes 0 to 125 and the empty entry make 127.
    void GenreDropDown() {
        TInspector* inspector = Window->MpegInspector;
        const int genre = inspector->FindRow(QStringLiteral("irGenre"));
        const QStringList entries = inspector->Rows()->Row(genre).PickList;
        QCOMPARE(entries.size(), 127);
        QCOMPARE(entries.first(), QString());
        QCOMPARE(entries.at(1), QStringLiteral("Blues"));            // code 0
        QCOMPARE(entries.at(19), QStringLiteral("Techno"));          // code 18
        QCOMPARE(entries.at(127 - 1), QStringLiteral("Dance Hall")); // code 125

        // Unlocked, the row's editor is a list of 10 visible lines that
        // takes no typing.
        inspector->SetReadOnly(genre, false);
        inspector->setFocus();
        // Column 1 holds the values; making it current is what opens the editor.
        inspector->setCurrentIndex(inspector->Rows()->index(genre, 1));
        // The combo box is made on demand, so it is waited for before its properties are read.
        QTRY_VERIFY(inspector->findChild<QComboBox*>());
        auto* combo = inspector->findChild<QComboBox*>();
        QCOMPARE(combo->count(), 127);
        QCOMPARE(combo->maxVisibleItems(), 10);
        QVERIFY(!combo->isEditable());
    }

    void Categories() {
        QCOMPARE(Window->BarManager->Categories(), Split("Default Menus File View Edit Help"));
    }

    // A glyph of -1 means no icon and a tag of -1 no tag. An empty hint leaves the tool tip
    // unchecked, whereas an empty key asks that there be no shortcut.
    void Items_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("key"); // as QKeySequence writes it; empty for none
        // The item's name is also the name of the data row, so a failure tells which item it
        // concerns.
        auto row = [](const char* name, const char* caption, const char* hint, const char* category,
                      int glyph, int tag, const char* key = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << QString::fromLatin1(hint) << QString::fromLatin1(category)
                                << glyph << tag << QString::fromLatin1(key);
        };
        row("bbFile", "&File", "", "Menus", -1, -1);
        row("bbEdit", "&Edit", "", "Menus", -1, -1);
        row("bbView", "&View", "", "Menus", -1, -1);
        row("bbHelp", "&Help", "", "Menus", -1, -1);
        row("bbUpFolder", "&Up Folder", "Up Folder", "File", 0, -1, "Alt+Up");
        row("bbRecentFolders", "Recent &Folders", "Recent Folders", "File", -1, -1);
        row("bbProperties", "Propert&ies", "Properties", "File", 1, -1, "Alt+Return");
        row("bbNewFolder", "&New Folder", "New Folder", "File", 2, -1, "Ctrl+Shift+N");
        row("bbDelete", "&Delete", "Delete", "File", 12, -1, "Del");
        row("bbRename", "&Rename", "Rename", "File", -1, -1, "F2");
        row("bbSaveTag", "&Save Tag", "Save ID3 Tag", "File", 3, -1, "Ctrl+S");
        row("bbRemoveTag", "Re&move Tag", "Remove ID3 Tag", "File", 4, -1);
        // Ctrl+Z while the tag shown has edits not saved; Edit › Undo's until then.
        row("bbUndoTagEdit", "Undo Edit &Tag", "Undo Edit ID3 Tag", "File", 5, -1);
        row("bbExportList", "&Export List...", "Export List", "File", -1, -1, "Ctrl+E");
        row("bbLocation", "Go to &Location...", "Go to Location", "File", -1, -1, "Ctrl+L");
        row("bbClose", "&Close", "Close", "File", -1, -1, "Ctrl+Q");
        // The four views are the rows here with a tag of their own, numbered 0 to 3 in menu order.
        row("bbIcon", "&Icon View", "Icon View", "View", 13, 0);
        row("bbSmallIconView", "S&mall Icon View", "Small Icon View", "View", 14, 1);
        row("bbListView", "&List View", "List View", "View", 15, 2);
        row("bbReportView", "&Report View", "Report View", "View", 16, 3);
        row("bbTagColumns", "&Tag Columns", "Tag Columns", "View", -1, -1);
        // A combo box and not a command, which its "bc" shows; Items asks for no connected handler
        // here.
        row("bcFileMask", "File Mas&k", "File Mask", "View", -1, -1);
        row("bbRefresh", "Re&fresh", "Refresh", "View", 6, -1, "F5");
        row("bbTagCodePage", "Tag Code &Page", "", "Menus", -1, -1);
        row("bbOtherCodePage", "&Other...", "Other Code Page", "View", -1, -1);
        row("bbDetectCodePage", "&Detect...", "Detect Code Page", "View", -1, -1);
        row("bbCut", "Cu&t", "Cut", "Edit", 9, -1, "Ctrl+X");
        row("bbCopy", "&Copy", "Copy", "Edit", 10, -1, "Ctrl+C");
        row("bbPaste", "&Paste", "Paste", "Edit", 11, -1, "Ctrl+V");
        row("bbSelectAll", "Select &All", "Select All", "Edit", 7, -1, "Ctrl+A");
        row("bbInvertSelection", "&Invert Selection", "Invert Selection", "Edit", 8, -1);
        row("bbFilter", "&Filter...", "Filter the List", "Edit", -1, -1, "Ctrl+F");
        row("bbTagFiles", "Ta&g Selected Files...", "Tag Selected Files", "Edit", 18, -1, "Ctrl+T");
        row("bbUndoBatch", "&Undo", "Undo", "Edit", -1, -1, "Ctrl+Z");
        row("bbUndoHistory", "Undo &History...", "Undo History", "Edit", -1, -1, "Ctrl+H");
        row("bbHandbook", "&Handbook", "Handbook", "Help", -1, -1, "F1");
        row("bbAbout", "&About...", "About", "Help", 17, -1);
        row("bbAboutQt", "About &Qt", "About Qt", "Help", -1, -1);
    }

    // Compares one item with its row. The last step cuts the item's connections to learn whether
    // it had any, so nothing may trigger the item afterwards; the next row gets a new window.
    void Items() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, category);
        QFETCH(int, glyph);
        QFETCH(int, tag);
        QFETCH(QString, key);
        QAction* item = Window->BarManager->Item(name);
        QVERIFY(item);
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->text(), caption);
        // An action without a tool tip of its own answers with its text, so comparing with an
        // empty hint would fail.
        if (!hint.isEmpty()) QCOMPARE(item->toolTip(), hint);
        QCOMPARE(TBarManager::ItemCategory(item), category);
        QCOMPARE(TBarManager::ItemGlyph(item), glyph);
        // The icon must be missing exactly where the glyph is negative: glyph 0 of bbUpFolder
        // needs one, -1 of bbRename must have none.
        QCOMPARE(item->icon().isNull(), glyph < 0);
        QCOMPARE(TBarManager::ItemTag(item), tag);
        // toString writes the portable form, so "Del" or "Alt+Return" is the same whatever the
        // desktop's language.
        QCOMPARE(item->shortcut().toString(), key);
        QVERIFY(item->isVisible());
        // Every button reaches a handler of the window (disconnecting
        // succeeds only where a connection was made).
        if (name.startsWith(QLatin1String("bb")) && !item->menu())
            QVERIFY(QObject::disconnect(item, &QAction::triggered, nullptr, nullptr));
    }

    // The copy of the ID3v2 tag into the ID3v1 rows: on the Edit menu with
    // a key of its own and an access letter no other Edit item has.
    void CopyId3v2ToId3v1HasItsKeyAndLetter() {
        QAction* item = Window->BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Copy ID3v2 \u2192 ID3v&1"));
        QCOMPARE(TBarManager::ItemCategory(item), QStringLiteral("Edit"));
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+1")));
        QVERIFY(!item->statusTip().isEmpty());
        // All shortcuts of the other items are searched, not just the first of each, because a
        // second one would make the key ambiguous as well.
        for (const QAction* other : Window->BarManager->Items())
            if (other != item)
                QVERIFY2(!other->shortcuts().contains(item->shortcut()),
                         qPrintable(other->objectName()));
        // Collects the access letters of the other Edit entries in lower case, as Alt and a letter
        // make no difference between "T" and "t".
        QSet<QString> letters;
        for (const QAction* entry : Window->BarManager->Menu(QStringLiteral("bbEdit"))->actions())
            if (!entry->isSeparator() && entry != item) {
                // The letter is the one after the ampersand: "Cu&t" gives "t". An entry without
                // one gives -1 and is passed over; otherwise mid(0, 1) would wrongly count its
                // first letter.
                const int amp = entry->text().indexOf(QLatin1Char('&'));
                if (amp >= 0) letters << entry->text().mid(amp + 1, 1).toLower();
            }
        QVERIFY(!letters.contains(QStringLiteral("1")));
    }

    // A command the user cannot reach is as good as missing: every item
    // stands on the main menu, in a menu or on a bar, each name once.
    void EveryItemCanBeChosen() {
        // Gathers the names found on the menu bar, on the tool bars and in the menus, then asks
        // for each item among them.
        QSet<QString> reachable;
        const auto add = [&](const QList<QAction*>& actions) {
            for (const QAction* action : actions)
                reachable << action->objectName();
        };
        add(Window->menuBar()->actions());
        // BarNames lists the main menu too; its actions were taken from the menu bar above, so it
        // is skipped here.
        for (const QString& bar : Window->BarManager->BarNames())
            if (bar != Window->menuBar()->objectName())
                add(Window->BarManager->Bar(bar)->actions());
        QSet<QString> names;
        // A name seen twice fails at once, since an item looked up by name could then be either of
        // the two. Items that open a menu add its entries, which covers nested menus such as
        // bbTagCodePage below bbView.
        for (const QAction* item : Window->BarManager->Items()) {
            const QString name = item->objectName();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
            if (QMenu* menu = Window->BarManager->Menu(name)) add(menu->actions());
        }
        // A menu's entries were added without asking whether the menu itself can be reached. That
        // is still noticed, because the menu's own item is among the names checked here.
        for (const QString& name : names)
            QVERIFY2(reachable.contains(name), qPrintable(name + " is on no menu or bar"));
    }

    // The entries are compared with their order and separators, so moving a command or its group
    // needs a change here.
    void Menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("main menu") << "tbMainMenu" << Split("bbFile bbEdit bbView bbHelp");
        QTest::newRow("bbFile")
            << "bbFile"
            << Split("bbUpFolder bbLocation bbRecentFolders | bbNewFolder bbDelete "
                     "bbRename bbProperties | bbSaveTag "
                     "bbRemoveTag bbUndoTagEdit | bbExportList | bbClose");
        QTest::newRow("bbEdit") << "bbEdit"
                                << Split("bbCut bbCopy bbPaste | bbSelectAll bbInvertSelection | "
                                         "bbFilter | bbCopyId3v2ToId3v1 bbCopyToId3v2 | bbTagFiles "
                                         "bbUndoBatch bbUndoHistory");
        QTest::newRow("bbView") << "bbView"
                                << Split("bbIcon bbSmallIconView bbListView bbReportView | "
                                         "bbTagColumns bbTagCodePage | bcFileMask | bbRefresh");
        // The entries for single code pages are named "CodePage_" and the charset's name; the two
        // after the separator are ordinary commands.
        QTest::newRow("bbTagCodePage")
            << "bbTagCodePage"
            << Split("CodePage_ISO-8859-1 CodePage_ISO-8859-15 CodePage_WINDOWS-1252 "
                     "CodePage_WINDOWS-1250 CodePage_ISO-8859-2 CodePage_WINDOWS-1257 "
                     "CodePage_WINDOWS-1251 CodePage_KOI8-R CodePage_KOI8-U CodePage_WINDOWS-1253 "
                     "CodePage_WINDOWS-1254 | bbOtherCodePage bbDetectCodePage");
        QTest::newRow("bbHelp") << "bbHelp" << Split("bbHandbook | bbAbout bbAboutQt");
    }

    void Menus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        // The main menu is the window's menu bar and is read from there; the others are looked up
        // by the item that opens them.
        if (menu == QLatin1String("tbMainMenu")) {
            QCOMPARE(Window->menuBar()->objectName(), menu);
            QCOMPARE(Contents(Window->menuBar()->actions()), entries);
            return;
        }
        QCOMPARE(Contents(Window->BarManager->Menu(menu)->actions()), entries);
    }

    // The items stand in the order shown on the bar, "|" being a separator as in the menus.
    void Bars_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("tbFile") << "tbFile"
                                << "File"
                                << Split("bbUpFolder bbProperties | bbNewFolder | bbSaveTag "
                                         "bbRemoveTag bbUndoTagEdit | bcFileMask | bbRefresh");
        QTest::newRow("tbEdit") << "tbEdit"
                                << "Edit"
                                << Split("bbSelectAll bbInvertSelection | bbCut bbCopy bbPaste "
                                         "bbDelete | bbTagFiles");
        QTest::newRow("tbView") << "tbView"
                                << "View"
                                << Split("bbIcon bbSmallIconView bbListView bbReportView");
    }

    void Bars() {
        QFETCH(QString, bar);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        QToolBar* toolbar = Window->BarManager->Bar(bar);
        QVERIFY(toolbar);
        QCOMPARE(toolbar->windowTitle(), caption);
        QVERIFY(toolbar->isMovable());
        QVERIFY(toolbar->isFloatable());
        QVERIFY(toolbar->isVisible());
        QCOMPARE(Window->toolBarArea(toolbar), Qt::TopToolBarArea);
        QStringList shown = Contents(toolbar->actions());
        // The quick customize button is no command and is left out of the comparison; where a bar
        // has none, nothing is removed. OnlyTheEditBarHasQuickCustomize checks which bar has it.
        shown.removeAll(bar + QStringLiteral("QuickCustomize"));
        QCOMPARE(shown, items);
    }

    void BarOrder() {
        // The manager's own order has View before Edit, unlike the order on the screen, so both
        // are checked.
        QCOMPARE(Window->BarManager->BarNames(), Split("tbMainMenu tbFile tbView tbEdit"));
        // On the screen one row reads File, Edit, View.
        QToolBar* file = Window->BarManager->Bar(QStringLiteral("tbFile"));
        QToolBar* edit = Window->BarManager->Bar(QStringLiteral("tbEdit"));
        QToolBar* view = Window->BarManager->Bar(QStringLiteral("tbView"));
        // Equal tops mean one shared row; the left edges then give the order within it.
        QCOMPARE(file->y(), edit->y());
        QCOMPARE(edit->y(), view->y());
        QVERIFY(file->x() < edit->x());
        QVERIFY(edit->x() < view->x());
        QVERIFY(Window->menuBar()->y() < file->y());
    }

    void AccessLettersOpenTheMenus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "bbFile";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "bbEdit";
        QTest::newRow("Alt+V") << int(Qt::Key_V) << "bbView";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << "bbHelp";
    }

    // Opens a menu as the keyboard does, with Alt and the letter underlined in the menu bar.
    void AccessLettersOpenTheMenus() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        Window->activateWindow();
        QTest::keyClick(Window.get(), Qt::Key(key), Qt::AltModifier);
        // The popup may open a moment after the key, hence the wait. It must be the very menu the
        // manager holds under that name.
        QTRY_COMPARE(QApplication::activePopupWidget(), Window->BarManager->Menu(menu));
        // The active popup belongs to the whole application, so it is closed before the next row
        // looks for its own.
        QApplication::activePopupWidget()->close();
    }

    // Searches all tool buttons of the window by the end of their names, so a second button on
    // another bar would show up as a further owner.
    void OnlyTheEditBarHasQuickCustomize() {
        QStringList owners;
        for (const QToolButton* button : Window->findChildren<QToolButton*>())
            if (button->objectName().endsWith(QLatin1String("QuickCustomize")))
                owners << button->parentWidget()->objectName();
        QCOMPARE(owners, QStringList{QStringLiteral("tbEdit")});
        QVERIFY(Window->BarManager->QuickCustomizeButton(QStringLiteral("tbEdit"))->isVisible());
    }

    void FileMaskCombo() {
        // The mask exists twice: as the manager's combo item and as the box on the file bar, both
        // under the same name. The two must show the same text.
        TBarCombo* mask = Window->BarManager->Combo(QStringLiteral("bcFileMask"));
        QCOMPARE(mask->Text(), QStringLiteral("*.mp?"));
        auto* combo = Window->BarManager->Bar(QStringLiteral("tbFile"))
                          ->findChild<QComboBox*>(QStringLiteral("bcFileMask"));
        QVERIFY(combo);
        QCOMPARE(combo->width(), 80);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QStringLiteral("*.mp?"));
        // The mask stands as text and not as a choice from the list, although the first entry
        // reads the same.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("*.mp?"));
        QCOMPARE(combo->itemText(1), QStringLiteral("*.*"));
    }

    // Nineteen glyphs, numbered 0 to 18, must load, be drawn in 16 by 16 pixels and differ from
    // one another.
    void Glyphs_() {
        const TImageList& images = *Window->ImageList;
        QCOMPARE(images.Count(), 19);
        QList<QImage> drawn;
        for (int i = 0; i < images.Count(); ++i) {
            QVERIFY2(!images.Icon(i).isNull(), Glyphs[std::size_t(i)].Resource);
            const QImage image = images.Icon(i).pixmap(16, 16).toImage();
            QCOMPARE(image.size(), QSize(16, 16));
            // Compared with all glyphs drawn before it, so a picture loaded under two numbers is
            // caught by the second; the message gives its resource.
            QVERIFY2(!drawn.contains(image), Glyphs[std::size_t(i)].Resource);
            drawn << image;
        }
        // Every glyph is used by an item.
        QSet<int> used;
        // Items without a glyph add -1 to the set, which does not matter, as the loop below asks
        // for 0 and up.
        for (const QAction* item : Window->BarManager->Items())
            used << TBarManager::ItemGlyph(item);
        for (int i = 0; i < images.Count(); ++i)
            QVERIFY(used.contains(i));
    }

    // Widths hold for the 8-point font and an empty folder; CountsShowWhole covers texts that need
    // more room.
    void StatusPanels_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::newRow("objects") << 0 << 90 << int(Qt::AlignLeft);
        QTest::newRow("selected") << 1 << 90 << int(Qt::AlignLeft);
        QTest::newRow("modified") << 2 << 90 << int(Qt::AlignHCenter);
        QTest::newRow("empty") << 3 << 50 << int(Qt::AlignLeft);
    }

    void StatusPanels() {
        QFETCH(int, panel);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QLabel* label = Window->StatusPanels[panel];
        QCOMPARE(label->parentWidget(), Window->StatusBar);
        QCOMPARE(label->width(), width);
        // The vertical part of the alignment is masked out, as the rows give the horizontal one
        // alone.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    }

    // Needs a window that has not yet been shown, and a folder filled before it is made, so it
    // uses its own fixture and not the window from init.
    void StatusTextsBeforeAndAfterShowing() {
        TWindowFixture fixture;
        WriteMp3File(fixture.Home(QStringLiteral("a.mp3")));
        WriteMp3File(fixture.Home(QStringLiteral("b.MP3")));
        WriteMp3File(fixture.Home(QStringLiteral("c.wav")));
        QDir(fixture.Home()).mkdir(QStringLiteral("folder"));
        // Before the event loop has run, the design texts stand.
        auto window = std::make_unique<TfmMain>(fixture.Environment());
        // These must be read before anything runs the event loop; afterwards the counts may
        // already have replaced them.
        const QStringList design = {QStringLiteral(" Objects:"), QStringLiteral("Selected:"),
                                    QStringLiteral("Modified"), QString()};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window->StatusPanels[i]->text(), design[i]);
        window->show();
        QVERIFY(WaitForList(*window));
        // Three of the four entries count: the folder, a.mp3 and b.MP3, for which the mask *.mp?
        // ignores case. c.wav does not match it. Nothing is edited, so the third panel turns
        // empty.
        const QStringList counted = {QStringLiteral(" Objects: 3"), QStringLiteral(" Selected: 0"),
                                     QString(), QString()};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window->StatusPanels[i]->text(), counted[i]);
    }

    // With no settings from an earlier run, list, tree and link all have to point at the home
    // folder.
    void FirstStart() {
        const QString home = Fixture->Home();
        // The list's path ends in a slash, while the tree and the link give the same folder
        // without one.
        QCOMPARE(Window->ShellList->Path(), home + QLatin1Char('/'));
        QCOMPARE(Window->ShellList->Filter(), QStringLiteral("*.mp?"));
        QCOMPARE(Window->ShellList->ViewStyle(), int(TShellList::vsReport));
        QCOMPARE(Window->ShellTree->SelectedFolder(), home);
        // Climbs from the selected folder to the root: one closed folder on the way would hide the
        // selection.
        for (QModelIndex above = Window->ShellTree->currentIndex().parent(); above.isValid();
             above = above.parent())
            QVERIFY(Window->ShellTree->isExpanded(above));
        QCOMPARE(Window->ShellLink->Path(), home);
        // The keyboard starts in the list's report view, which is the view style asked for above.
        QVERIFY(Window->ShellList->ReportView()->hasFocus());
        QCOMPARE(Window->GetEditState(), esNone);
        QVERIFY(Window->GetCurrentFileName().isEmpty());
    }

    void Panes() {
        // The tree as designed; the list and the inspector at least so,
        // wider where their columns and values need it.
        const QList<int> sizes = Window->ClientSplitter->sizes();
        // The tree has exactly its design width; 415 and 205 are lower bounds, because the font
        // decides how much more the other two need.
        QCOMPARE(sizes[0], 180);
        QVERIFY(sizes[1] >= 415);
        QVERIFY(sizes[2] >= 205);
        QCOMPARE(Window->pnTree->width(), 180);
        QCOMPARE(Window->pnInspector->width(), sizes[2]);
    }

    // dx is positive to the right. Dragging the right handle by -50 therefore takes 50 pixels from
    // the list and gives them to the inspector. The three changes add up to 0, as the window keeps
    // its width.
    void DraggingAHandleMovesOnlyItsPane_data() {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<int>("dx");
        QTest::addColumn<QList<int>>("changes"); // of the three panes' widths
        QTest::newRow("left wider") << "LeftSplitter" << 40 << QList<int>{40, -40, 0};
        QTest::newRow("left narrower") << "LeftSplitter" << -30 << QList<int>{-30, 30, 0};
        QTest::newRow("right wider") << "RightSplitter" << -50 << QList<int>{0, -50, 50};
        QTest::newRow("right narrower") << "RightSplitter" << 25 << QList<int>{0, 25, -25};
    }

    // Works out the expected widths first, then presses, moves and releases the mouse on the
    // handle and compares.
    void DraggingAHandleMovesOnlyItsPane() {
        QFETCH(QString, handle);
        QFETCH(int, dx);
        QFETCH(QList<int>, changes);
        QList<int> sizes = Window->ClientSplitter->sizes();
        const int total = sizes[0] + sizes[1] + sizes[2];
        for (int i = 0; i < 3; ++i)
            sizes[i] += changes[i];
        QWidget* grip = Window->ClientSplitter->findChild<QWidget*>(handle);
        QVERIFY(grip);
        const QPoint start(grip->width() / 2, grip->height() / 2);
        QTest::mousePress(grip, Qt::LeftButton, {}, start);
        // The move says that the left button is held down, since a splitter handle ignores moves
        // without it.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)),
                         grip->mapToGlobal(QPointF(start + QPoint(dx, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(dx, 0));
        // The pane on the far side keeps its width to the pixel; the moved
        // edge lands within a pixel of the pointer.
        const QList<int> actual = Window->ClientSplitter->sizes();
        // Panes 0 and 2 swap roles: the left handle moves pane 0 and must leave 2 alone, the right
        // one moves 2 and leaves 0.
        const int fixed = handle == QLatin1String("LeftSplitter") ? 2 : 0;
        const int moved = 2 - fixed;
        QCOMPARE(actual[fixed], sizes[fixed]);
        QVERIFY2(
            std::abs(actual[moved] - sizes[moved]) <= 1,
            qPrintable(QStringLiteral("%1 instead of %2").arg(actual[moved]).arg(sizes[moved])));
        // With one outer pane fixed, the other within a pixel and the sum unchanged, the list's
        // width is settled as well.
        QCOMPARE(actual[0] + actual[1] + actual[2], total);
    }

    // The 100 pixels the window gains must all go to the middle pane. The new sizes come with the
    // layout after the resize, hence the wait.
    void TheListTakesTheExtraWidth() {
        QList<int> sizes = Window->ClientSplitter->sizes();
        sizes[1] += 100;
        Window->resize(Window->width() + 100, Window->height());
        QTRY_COMPARE(Window->ClientSplitter->sizes(), sizes);
    }

    // Four fonts of the same family: the desktop's at its own size, then at 10, 12 and 16 points.
    void TextsFit_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("the desktop's font") << DesktopFont;
        for (const int points : {10, 12, 16}) {
            QFont font = DesktopFont;
            font.setPointSize(points);
            QTest::newRow(qPrintable(QStringLiteral("%1 points").arg(points))) << font;
        }
    }

    void TextsFit() {
        // The design's widths hold "<Updatable>", "<Read Only>" and the
        // longest values whole at 8 points only; larger fonts widen them.
        QFETCH(QFont, font);
        // The window is opened under the larger font. The 8-point font is put back before the
        // check that could end the test, or the tests after it would run with the wrong font.
        const QFont design = QApplication::font();
        QApplication::setFont(font);
        TWindowFixture fixture;
        std::unique_ptr<TfmMain> window = fixture.Open();
        QApplication::setFont(design);
        QVERIFY(window);
        TInspector* inspector = window->MpegInspector;
        // The blank space beside a value, from the style's focus frame and one pixel more; it is
        // taken off twice below, for the left and the right side.
        const int margin =
            inspector->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, inspector) + 1;
        QFont bold = inspector->font();
        bold.setBold(true);
        // Gives an empty string when the text fits and otherwise a message with both widths. A
        // text of 90 pixels fits into a room of 90; one of 91 does not.
        const auto fits = [&](const QFont& face, const QString& text, int room) {
            const int needed = QFontMetrics(face).horizontalAdvance(text);
            return needed <= room ? QString()
                                  : QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                        .arg(text)
                                        .arg(needed)
                                        .arg(room);
        };
        // A category row is one heading across the grid; captions sit 4
        // pixels in and 2 from the divider; values within the view's margins.
        const int grid = inspector->viewport()->width();
        // The 6 pixels taken off below are the 4 before a caption and the 2 after it: a divider at
        // 94 leaves 88 for the text.
        const int captions = inspector->Divider();
        const int values = inspector->header()->sectionSize(1);
        // Headings are measured in bold, as they are drawn; measured in the plain font they could
        // seem to fit and still be cut.
        const QStringList problems = {
            fits(bold, QStringLiteral("ID3 Tag Info      <Updatable>"), grid - 6),
            fits(bold, QStringLiteral("MPEG Info        <Read Only>"), grid - 6),
            fits(inspector->font(), QStringLiteral("Error Protection"), captions - 6),
            fits(inspector->font(), QStringLiteral("MPEG 1.0 Layer 3"), values - 2 * margin),
            fits(inspector->font(), QStringLiteral("Joint-Stereo"), values - 2 * margin),
            fits(window->StatusPanels[0]->font(), QStringLiteral(" Objects: 12345"),
                 window->StatusPanels[0]->contentsRect().width()),
        };
        // The first text that does not fit ends the test and is named in the message.
        for (const QString& problem : problems)
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void CountsShowWhole_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("the desktop's font") << DesktopFont;
        QFont large = DesktopFont;
        // Larger than the sizes in TextsFit, to make the panels grow well past their 90 pixels.
        large.setPointSize(20);
        QTest::newRow("20 points") << large;
    }

    // A folder of 100,000 files: the counts are wider than the design's
    // panels, and in a large font wider still; the panels widen to show
    // them whole and the ones after them move along.
    void CountsShowWhole() {
        QFETCH(QFont, font);
        TWindowFixture fixture;
        // The folder's name is taken as bytes once, for the system calls below.
        const QByteArray home = QFile::encodeName(fixture.Home());
        for (int i = 0; i < 100000; ++i) {
            const QByteArray name = home + "/f" + QByteArray::number(i) + ".mp3";
            // Empty files are enough, as the list counts them by name. O_EXCL makes a name that
            // exists already fail, so the count is exact. Each descriptor is closed at once;
            // 100,000 open ones would exceed the usual limit of a process.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY2(fd >= 0, name.constData());
            ::close(fd);
        }
        // The font is changed around the opening alone and restored before the next check, as in
        // TextsFit.
        const QFont design = QApplication::font();
        QApplication::setFont(font);
        std::unique_ptr<TfmMain> window = fixture.Open();
        QApplication::setFont(design);
        QVERIFY(window);
        // Reading so large a folder can take longer than the usual 5 seconds of a QTRY check, so
        // up to 30 are allowed. Selecting waits for the full count, or it would miss files not yet
        // listed.
        QTRY_COMPARE_WITH_TIMEOUT(window->StatusPanels[0]->text(),
                                  QStringLiteral(" Objects: 100000"), 30000);
        window->BarManager->Item(QStringLiteral("bbSelectAll"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(window->StatusPanels[1]->text(),
                                  QStringLiteral(" Selected: 100000"), 30000);
        // Laid out as the status bar shows it.
        window->StatusBar->layout()->activate();
        // The first two panels hold the counts. Each must show its text whole and end where the
        // next begins, which for the second is the "Modified" panel.
        for (int i = 0; i < 2; ++i) {
            const QLabel* panel = window->StatusPanels[i];
            const QFontMetrics metrics(panel->font());
            // A framed label sets its text in by half an "x".
            const int needed = metrics.horizontalAdvance(panel->text()) +
                               metrics.horizontalAdvance(QLatin1Char('x')) / 2;
            QVERIFY2(needed <= panel->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                    .arg(panel->text())
                                    .arg(needed)
                                    .arg(panel->contentsRect().width())));
            const QLabel* next = window->StatusPanels[i + 1];
            // right() is the last pixel column inside the panel, so a panel that grew without
            // moving the next one fails here.
            QVERIFY(next->geometry().left() >= panel->geometry().right());
        }
    }

    void TheTreeShowsTheFolderItStartsIn() {
        // Many folders beside the home folder fill in after start and push
        // its node down; it must still be in view.
        TWindowFixture fixture;
        // Padded to three digits, from a000 to a149, so that the names sort in the order of their
        // numbers.
        for (int i = 0; i < 150; ++i)
            QVERIFY(QDir(fixture.Root.path())
                        .mkdir(QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0'))));
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        TShellTree* tree = window->ShellTree;
        QCOMPARE(tree->SelectedFolder(), fixture.Home());
        // The 150 folders made here and at least two more, the home folder among them. Before
        // these are in the tree, its node has not been pushed down and the check below would prove
        // nothing.
        QTRY_VERIFY(tree->Model()->rowCount(tree->currentIndex().parent()) >= 152);
        // Leaves time for scrolling that follows the last rows, since the place is then looked at
        // just once.
        QTest::qWait(200);
        // The middle of the node must lie in the visible part; a row cut a little at the edge
        // still passes.
        QVERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()).center()));
    }

    void AboutGoesThroughItsService() {
        // trigger runs the handler before it returns, so the fixture's count can be read straight
        // away.
        Window->BarManager->Item(QStringLiteral("bbAbout"))->trigger();
        QCOMPARE(Fixture->AboutShown, 1);
    }
};

// Stands in place of QTEST_MAIN because the desktop's font must be read after the application
// exists but before it is replaced. The tests then run at 8 points in the same family, and the
// desktop's own font goes to the test object for the cases that need it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QFont desktop = QApplication::font();
    QFont design = desktop;
    design.setPointSize(8);
    QApplication::setFont(design);
    TMainLayoutTest test(desktop);
    // The result becomes the exit code, and is not 0 when a test failed.
    return QTest::qExec(&test, argc, argv);
}
#include "MainLayoutTest.moc"
