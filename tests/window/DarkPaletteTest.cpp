// The window under a dark colour scheme (the Fusion style with a dark
// palette, as a desktop sets it): the contrast rule itself, then what is
// drawn, measured from the pixels. Every colour the program chooses (the
// inspector's headings and warnings, the marks of the batch grid, the rename
// preview and the file list) must read at 4.5:1 against the background it is
// drawn on, and the toolbar glyphs must stand out from the bar. Text is
// drawn without smoothing here, so a letter's pixels are its colour. A
// picture goes to build/screenshots/main-window-dark.png.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/bars/Glyphs.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchGridModel.h"
#include "window/batch/RenamePreviewModel.h"
#include "window/common/Contrast.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <vector>

namespace {

// The dark scheme that KDE's Breeze Dark and GNOME's dark style give Qt
// programs, near enough.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    // Active and Inactive get the same colours, so what is measured later does not hang on whether
    // the test window holds the keyboard focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, QColor(45, 45, 45));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Light, QColor(80, 80, 80));
        p.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
        p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        p.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(140, 140, 140));
    }
    // Disabled keeps the faces of the other groups and dims the three text roles, so a disabled
    // caption stays apart from an enabled one.
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    return p;
}

// The background of a cell (its most frequent colour) and the colour of
// what is drawn on it that stands out the most.
struct TDrawn {
    // Stays an invalid colour when the measured rectangle is empty. TextPixels is then 0, and
    // TextProblem reports that before it asks for a ratio.
    QColor Background;
    QColor Text;
    int TextPixels = 0; // pixels that differ from the background
    // Is 1 while Text equals Background, which is where the search in Measure starts.
    double Contrast() const { return ContrastRatio(Text, Background); }
};

// Works in two passes over a count of the colours: the background has to be known before the
// others can be compared with it. It relies on the background covering more pixels than any other
// single colour, and on unsmoothed text, as a smoothed letter would add many blended colours.
TDrawn Measure(const QImage& image, QRect rect) {
    // The cell's own pixels, not its grid lines or frame.
    rect = rect.adjusted(2, 2, -2, -2) & image.rect();
    // The keys are made opaque, so pixels that differ in their alpha alone count as one colour.
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    TDrawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.Background = QColor(it.key());
        }
    // Must be set before the loop, since Contrast() reads both colours. Starting from the
    // background gives a ratio of 1, which any colour that stands out at all will beat. A cell of
    // one flat colour ends with Text equal to Background and no text pixels.
    drawn.Text = drawn.Background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor colour(it.key());
        if (colour == drawn.Background) continue;
        drawn.TextPixels += it.value();
        // Contrast() is worked out from the Text found so far, so it serves as the running
        // maximum.
        if (ContrastRatio(colour, drawn.Background) > drawn.Contrast()) drawn.Text = colour;
    }
    return drawn;
}

// Checks one cell: text was drawn, and it reads at 4.5:1.
QString TextProblem(const QString& what, const TDrawn& drawn) {
    // Fewer than 6 differing pixels is too little for a letter. The check comes first so that an
    // empty cell is reported as such and not as a poor ratio.
    if (drawn.TextPixels < 6) return QStringLiteral("%1: no text was drawn").arg(what);
    // The small allowance keeps a ratio that lies exactly on the limit from failing through
    // rounding. An empty string means no problem; the callers strip these from their lists.
    if (drawn.Contrast() + 1e-9 >= TextContrast) return QString();
    // The three strings are filled in together, which leaves %4 as the one marker for the ratio,
    // written with two decimals.
    return QStringLiteral("%1: %2 on %3 is %4:1")
        .arg(what, drawn.Text.name(), drawn.Background.name())
        .arg(drawn.Contrast(), 0, 'f', 2);
}

// Qt gives the hue as a fraction of the circle. In degrees red is 0 and the purple (128, 0, 128)
// is 300.
double HueDegrees(const QColor& colour) {
    return colour.toHsl().hslHueF() * 360.0;
}

// The sum of the three channel differences, from 0 for equal colours to 765 between black and
// white. It is a plain measure of "not the same pixel", used to find the glyph; readability is
// judged by ContrastRatio.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// How much of a glyph drawn on a toolbar button is lost in the bar: its
// pixels (those the glyph itself covers at least half) that can be reached
// from the button's border without ever crossing a pixel that stands out
// from the bar at 3:1. A dark letter drawn straight on a dark bar is lost
// whole; one with a light edge is not.
double LostShare(const QImage& button, const QImage& glyph) {
    // Measure trims two pixels from each side, so the rectangle is grown by two first and the
    // whole button is counted. The bar's colour is then the button's most frequent one.
    const TDrawn bar = Measure(button, button.rect().adjusted(-2, -2, 2, 2));
    const QColor face = bar.Background;
    // Where the glyph lies in the button: the place where most of its
    // pixels differ from the bar.
    QPoint at;
    // Starts below zero so that the first place tried is taken even when nothing there differs
    // from the bar. The glyph must be no larger than the button, or no place is tried at all and
    // the lookups at the end have no valid position.
    int best = -1;
    for (int oy = 0; oy + glyph.height() <= button.height(); ++oy)
        for (int ox = 0; ox + glyph.width() <= button.width(); ++ox) {
            // Counts the solid glyph pixels that land on something other than the bar. The limit
            // of 40 passes over slight shading: on a face of (53, 53, 53) a pixel of (66, 66, 66)
            // is 39 away and does not count, while (67, 67, 67) is 42 away and does.
            int hits = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (qAlpha(glyph.pixel(x, y)) >= 128 &&
                        Distance(QColor(button.pixel(ox + x, oy + y)), face) > 40)
                        ++hits;
            // Being strict, this keeps the topmost, then leftmost, of equally good places.
            if (hits > best) {
                best = hits;
                at = QPoint(ox, oy);
            }
        }
    const int w = button.width(), h = button.height();
    // One entry for each pixel, row by row. It holds char and not bool because the loop below
    // takes a plain reference to an entry, which std::vector<bool> cannot give.
    std::vector<char> reached(std::size_t(w * h), 0);
    std::vector<QPoint> todo;
    // True for pixels too close to the bar's colour to form an edge. The flood runs through these
    // and stops at the others.
    const auto passable = [&](int x, int y) {
        return ContrastRatio(QColor(button.pixel(x, y)), face) < GraphicContrast;
    };
    // The flood starts from the whole border. The corners are put in twice, which does no harm
    // since a pixel already seen is skipped.
    for (int x = 0; x < w; ++x)
        for (const int y : {0, h - 1})
            todo.emplace_back(x, y);
    for (int y = 0; y < h; ++y)
        for (const int x : {0, w - 1})
            todo.emplace_back(x, y);
    while (!todo.empty()) {
        // A copy, not a reference: the entry is popped at once, and the insert below may move the
        // vector's storage.
        const QPoint p = todo.back();
        todo.pop_back();
        // Neighbours are pushed without a check, so the bounds are tested here, before the
        // position is used as an index.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
        char& seen = reached[std::size_t(p.y() * w + p.x())];
        // A pixel is marked once, and its neighbours are pushed only at that moment, so the loop
        // ends. Pixels that stand out are never marked, which is why they cannot count as lost
        // later.
        if (seen || !passable(p.x(), p.y())) continue;
        seen = 1;
        // Four neighbours, without the diagonals, so the flood does not slip through an outline
        // whose pixels touch only at their corners.
        todo.insert(todo.end(),
                    {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    int covered = 0, lost = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            // The same half coverage as in the search for the place, so both loops speak of the
            // same glyph pixels.
            if (qAlpha(glyph.pixel(x, y)) < 128) continue;
            ++covered;
            // A dark pixel enclosed by a light edge was not reached and so is not lost, though it
            // has little contrast of its own.
            if (reached[std::size_t((at.y() + y) * w + at.x() + x)]) ++lost;
        }
    // A glyph without a solid pixel counts as lost whole, so a picture that came out empty fails
    // the test instead of passing it. Otherwise 4 lost of 100 covered gives 0.04.
    return covered == 0 ? 1.0 : double(lost) / covered;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the one named before the suffix. The order matters here: Screenshot
// changes the application's font and has to stay last.
class TDarkPaletteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;

private slots:
    // Runs before each test, and before each row of a test with data, so no files or settings of
    // the fixture carry over.
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    // Also runs after a failed check, which merely returns from the test. The window or dialog is
    // a local of the test and is gone by then, so it does not outlive the fixture.
    void cleanup() { Fixture.reset(); }

    void ContrastRatios_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The figures of the WCAG 2 definition.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The lowest ratio there is; black on white above is the highest, (1 + 0.05) / (0 + 0.05)
        // = 21.
        QTest::newRow("equal colours") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("#767676 on white, the lightest grey for text")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("the order does not matter")
            << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        // Shows why the program's purple cannot be used as it is on a dark face: 1.3 is far below
        // 4.5.
        QTest::newRow("purple on a dark grey") << QColor(128, 0, 128) << QColor(53, 53, 53) << 1.3;
    }

    void ContrastRatios() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected figures are rounded to two decimals, hence the tolerance.
        QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(a, b))));
    }

    void ReadableColours_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        // Whether the colour already meets the ratio and must come back unchanged.
        QTest::addColumn<bool>("kept");
        QTest::newRow("purple on a light face stays")
            << QColor(128, 0, 128) << QColor(239, 239, 239) << TextContrast << true;
        QTest::newRow("purple on a dark face turns light")
            << QColor(128, 0, 128) << QColor(53, 53, 53) << TextContrast << false;
        QTest::newRow("a pale yellow on white turns dark")
            << QColor(255, 240, 120) << QColor(Qt::white) << TextContrast << false;
        // The lower limit for graphics is used here. The red starts at about 1.3 against this
        // grey, and the test accepts a change in either direction.
        QTest::newRow("red on mid grey, for a glyph")
            << QColor(211, 32, 42) << QColor(128, 128, 128) << GraphicContrast << false;
    }

    void ReadableColours() {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        QFETCH(bool, kept);
        const QColor readable = ReadableOn(colour, background, ratio);
        QVERIFY(ContrastRatio(readable, background) >= ratio);
        // Checks both ways: a colour that was good enough must not be touched, and one that was
        // not must differ.
        QCOMPARE(readable == colour, kept);
        if (kept) return;
        // The same colour, only lighter or darker: its hue stays.
        QVERIFY2(std::abs(HueDegrees(readable) - HueDegrees(colour)) < 4,
                 qPrintable(readable.name()));
        // The least change: a step back towards the colour falls short.
        const double lightness = readable.lightnessF();
        // Steps 0.02 back in lightness, towards where the colour came from. Were a purple of
        // lightness 0.25 raised to 0.60, then 0.58 would have to miss the ratio; if it met it, the
        // colour was moved further than needed.
        const double back = lightness + (colour.lightnessF() > lightness ? 0.02 : -0.02);
        QColor nearer;
        nearer.setHslF(readable.toHsl().hslHueF(), readable.toHsl().hslSaturationF(), float(back));
        QVERIFY(ContrastRatio(nearer, background) < ratio);
    }

    void TheInspectorReadsOnADarkPalette() {
        WriteMp3File(Fixture->Home(QStringLiteral("a.mp3")), QStringLiteral("Title"));
        std::unique_ptr<TfmMain> window = Fixture->Open();
        QVERIFY(window);
        QVERIFY(ClickListItem(*window, QStringLiteral("a.mp3")));
        // A title the tag cannot hold whole is shown in the warning colour.
        QVERIFY(TypeIntoRow(*window, TInfoRowId::irTitle, QString(34, QLatin1Char('W'))));
        TInspector* inspector = window->MpegInspector;
        // The selection, the current row and the focus are all taken away, since a highlighted or
        // framed cell would be measured in the highlight's colours and not on the plain
        // background.
        inspector->clearSelection();
        inspector->setCurrentIndex(QModelIndex());
        window->ShellList->setFocus();
        // visualRect gives positions within the viewport, so the viewport is grabbed and not the
        // whole view.
        const QImage image = inspector->viewport()->grab().toImage();
        const auto cell = [&](TInfoRowId row, int column) {
            return inspector->visualRect(inspector->model()->index(InspectorIndex(row), column));
        };
        const int caption = TInspectorModel::CaptionColumn, value = TInspectorModel::ValueColumn;
        // The problems are gathered and shown together, so one run names every cell that cannot be
        // read.
        QStringList problems = {
            TextProblem("the heading ID3 Tag Info",
                        Measure(image, cell(TInfoRowId::irIDTagInfo, caption))),
            TextProblem("the heading MPEG Info",
                        Measure(image, cell(TInfoRowId::irMPEGInfo, caption))),
            TextProblem("the warned title", Measure(image, cell(TInfoRowId::irTitle, value))),
            TextProblem("the caption Size", Measure(image, cell(TInfoRowId::irSize, caption))),
            TextProblem("the value of Size", Measure(image, cell(TInfoRowId::irSize, value))),
        };
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // The headings are still purple, only lighter; the warning still red.
        const QColor heading = Measure(image, cell(TInfoRowId::irIDTagInfo, caption)).Text;
        // The purple has hue 300. Making it lighter should leave that nearly unchanged, while a
        // heading turned white or grey to gain contrast would miss it.
        QVERIFY2(std::abs(HueDegrees(heading) - 300) < 10, qPrintable(heading.name()));
        const QColor warning = Measure(image, cell(TInfoRowId::irTitle, value)).Text;
        // Red lies where the hue circle closes, so a shade of it may come out as 5 or as 355; both
        // ends are accepted.
        QVERIFY2(HueDegrees(warning) < 10 || HueDegrees(warning) > 350, qPrintable(warning.name()));
    }

    void TheBatchGridAndRenamePreviewReadOnADarkPalette() {
        const fixtures::TagSpec tag =
            fixtures::TrackTag("title", "artist", "album", "2000", "comment", 1, 17);
        for (const char* name : {"long.mp3", "cyrillic.mp3", "plain.mp3"})
            QVERIFY(WriteFileBytes(Fixture->Home(QString::fromLatin1(name)), Mp3WithTag(tag)));
        TBatchContext context;
        context.JournalFolder = QFile::encodeName(Fixture->JournalFolder()).toStdString();
        context.Dialogs = &Fixture->Dialogs;
        std::vector<std::string> paths;
        for (const char* name : {"long.mp3", "cyrillic.mp3", "plain.mp3"})
            paths.push_back(
                QFile::encodeName(Fixture->Home(QString::fromLatin1(name))).toStdString());
        // The rows follow the order of the paths, which the edits and the marks below rely on: 0
        // is long.mp3, 1 is cyrillic.mp3, 2 is plain.mp3.
        TBatchDialog dialog(std::move(paths), std::move(context));
        dialog.Load();
        TBatchGridModel& grid = *dialog.Grid();
        const int title = TBatchGridModel::ColumnOfField(TTagField::Title);
        // Three edits to the same column, each meant to bring out a different look: a title of 40
        // letters, one in Cyrillic, and one that is simply new.
        QVERIFY(grid.setData(grid.index(0, title), QString(40, QLatin1Char('L'))));
        QVERIFY(grid.setData(grid.index(1, title), QStringLiteral("Жанна")));
        QVERIFY(grid.setData(grid.index(2, title), QStringLiteral("Fine")));
        const struct {
            int Row;
            TBatchGridModel::TLook Look;
        } marks[] = {{0, TBatchGridModel::Warned},
                     {1, TBatchGridModel::Faulty},
                     {2, TBatchGridModel::Changed}};
        // The model's answer is checked before any pixel, so a wrong look is told apart from a
        // look that is badly drawn.
        for (const auto& mark : marks)
            QCOMPARE(grid.Look(mark.Row, title), mark.Look);
        dialog.show();
        // The cells are measured from a window that is really shown and laid out; before that
        // their rectangles cannot be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("BatchGrid"));
        QVERIFY(view);
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
        QImage image = view->viewport()->grab().toImage();
        const QColor base = view->palette().color(QPalette::Base);
        QStringList problems;
        QList<QColor> backgrounds;
        for (const auto& mark : marks) {
            const TDrawn drawn = Measure(image, view->visualRect(grid.index(mark.Row, title)));
            problems << TextProblem(QStringLiteral("grid row %1").arg(mark.Row), drawn);
            // The mark still shows, and each kind has its own.
            if (ContrastRatio(drawn.Background, base) < 1.1)
                problems << QStringLiteral("grid row %1: the mark %2 hardly differs from %3")
                                .arg(mark.Row)
                                .arg(drawn.Background.name(), base.name());
            // Each background is compared with those of the rows before it and added afterwards;
            // added first, it would be found as its own double.
            if (backgrounds.contains(drawn.Background))
                problems << QStringLiteral("grid row %1: the mark is another kind's").arg(mark.Row);
            backgrounds << drawn.Background;
        }
        // The first column of the same grid, which was not edited, stands for ordinary text.
        const TDrawn plain = Measure(image, view->visualRect(grid.index(2, 0)));
        problems << TextProblem(QStringLiteral("a plain name"), plain);

        // The rename preview: two files whose names clash, one that is free.
        dialog.findChild<QLineEdit*>(QStringLiteral("RenameTemplate"))->setText("%T%");
        dialog.PreviewRenames();
        auto* preview = dialog.findChild<QTableView*>(QStringLiteral("RenamePreview"));
        QVERIFY(preview);
        const TRenamePreviewModel& renames = *dialog.RenamePreview();
        QCOMPARE(renames.rowCount(), 3);
        // The preview lies on the second tab. It has to be brought to the front, and the events
        // given a moment to run, before its cells have their places and can be grabbed.
        dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
        QTest::qWait(10);
        image = preview->viewport()->grab().toImage();
        // The status text goes into the message, so a failure tells which kind of row could not be
        // read.
        for (int row = 0; row < renames.rowCount(); ++row)
            problems << TextProblem(
                QStringLiteral("rename row %1 (%2)").arg(row).arg(renames.StatusText(row)),
                Measure(image,
                        preview->visualRect(renames.index(row, TRenamePreviewModel::NewColumn))));
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void TheListsMarksReadOnADarkPalette() {
        WriteMp3File(Fixture->Home(QStringLiteral("untagged.mp3")));
        // 3000 times the letter n holds neither an MPEG frame header, which begins with a byte of
        // 0xFF, nor a tag, so the name says mp3 but the content does not.
        QVERIFY(WriteTestFile(Fixture->Home(QStringLiteral("notes.mp3")), QByteArray(3000, 'n')));
        std::unique_ptr<TfmMain> window = Fixture->Open();
        QVERIFY(window);
        window->BarManager->Item(QStringLiteral("bbTagColumns"))->trigger();
        TShellList* list = window->ShellList;
        const int title = int(TListColumn::Title);
        // Looks the file up afresh on each call, so no index is kept while the list is still
        // changing.
        const auto titleOf = [&](const char* name) {
            return list->ItemIndex(QString::fromLatin1(name)).siblingAtColumn(title);
        };
        // The title cells are filled some time after the window opens, so the test polls until
        // both hold text.
        QTRY_VERIFY(!titleOf("notes.mp3").data().toString().isEmpty());
        QTRY_VERIFY(!titleOf("untagged.mp3").data().toString().isEmpty());
        QTreeView* report = list->ReportView();
        report->clearSelection();
        // The tag columns start right of the window's width.
        report->scrollTo(titleOf("notes.mp3"));
        // Comes after the scrolling, so that no cell is current when the picture is taken.
        report->setCurrentIndex(QModelIndex());
        QTest::qWait(10);
        const QImage image = report->viewport()->grab().toImage();
        QStringList problems = {
            TextProblem(QStringLiteral("not MPEG audio"),
                        Measure(image, report->visualRect(titleOf("notes.mp3")))),
            TextProblem(QStringLiteral("no ID3v1 tag"),
                        Measure(image, report->visualRect(titleOf("untagged.mp3")))),
        };
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void ToolbarGlyphsStandOutFromADarkBar() {
        std::unique_ptr<TfmMain> window = Fixture->Open();
        QVERIFY(window);
        QStringList problems;
        int measured = 0;
        for (const char* bar : {"tbFile", "tbEdit", "tbView"}) {
            QToolBar* toolbar = window->BarManager->Bar(QString::fromLatin1(bar));
            const QImage image = toolbar->grab().toImage();
            for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
                QAction* action = button->defaultAction();
                // A button without a default action has no glyph of its own, such as one the
                // toolbar adds for itself, and is passed over like a hidden one.
                const int glyph = action ? TBarManager::ItemGlyph(action) : -1;
                if (glyph < 0 || !button->isVisible()) continue;
                // The shape serves as a mask: LostShare reads its alpha and not its colours.
                const QImage shape = DrawGlyph(
                    QString::fromLatin1(Glyphs[std::size_t(glyph)].Resource), GlyphSize, Qt::white);
                // The button is cut out of the picture of the whole bar, so it is measured on the
                // background it really has there. mapTo turns its corner into the bar's
                // coordinates.
                const double lost = LostShare(
                    image.copy(QRect(button->mapTo(toolbar, QPoint()), button->size())), shape);
                ++measured;
                // Up to 3% may be lost, which allows for a few edge pixels: of 200 covered pixels,
                // 6 may be lost but not 7.
                if (lost > 0.03)
                    problems << QStringLiteral("%1: %2% lost in the bar")
                                    .arg(action->objectName())
                                    .arg(int(lost * 100));
            }
        }
        // Guards against an empty success: if the bars or their buttons were not found, the loop
        // would report no problems.
        QVERIFY(measured >= 17);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void APaletteThatChangesRedrawsTheGlyphs() {
        // The window was made under the dark palette; a light one brings the
        // glyphs as drawn back.
        std::unique_ptr<TfmMain> window = Fixture->Open();
        QVERIFY(window);
        // The test relies on the fourth entry of Glyphs, used below, being the picture of this
        // action.
        QAction* save = window->BarManager->Item(QStringLiteral("bbSaveTag"));
        const QImage dark = save->icon().pixmap(GlyphSize).toImage();
        // Brought to the format of the icon's image, because QImage counts images of different
        // formats as unequal.
        const QImage asDrawn =
            DrawGlyph(QString::fromLatin1(Glyphs[3].Resource), GlyphSize, Qt::white)
                .convertToFormat(dark.format());
        // Without a difference under the dark palette, the comparison at the end would pass even
        // if nothing were redrawn.
        QVERIFY(dark != asDrawn);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(QApplication::style()->standardPalette());
        QTest::qWait(10);
        // The icon is asked for again after the events have run, since the change of palette
        // reaches the window as an event.
        const QImage light = save->icon().pixmap(GlyphSize).toImage();
        // Restored before the comparison, not after it: a failing QCOMPARE returns at once, and
        // the light palette would stay on for the tests that follow.
        QApplication::setPalette(before);
        QCOMPARE(light, asDrawn);
    }

    void Screenshot() {
        // The picture is for people: letters smoothed as on a desktop.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::PreferDefault);
        // The smoothed font is not put back, so a test that measures text must not be placed after
        // this one; its letters would have blended edges.
        QApplication::setFont(font);
        const QString music = Fixture->Home(QStringLiteral("Music"));
        QVERIFY(QDir().mkpath(music));
        // Gives "01 Track 01.mp3" to "04 Track 04.mp3", as both markers take the same padded
        // number. The fourth file gets an empty title.
        for (int i = 1; i <= 4; ++i)
            WriteMp3File(music + QStringLiteral("/%1 Track %1.mp3").arg(i, 2, 10, QLatin1Char('0')),
                         i == 4 ? QString() : QStringLiteral("Song %1").arg(i));
        std::unique_ptr<TfmMain> window = Fixture->Open(false);
        // The folder is chosen before the window is shown, and the list is then waited for, so the
        // picture holds the finished list.
        window->ShellLink->SetPath(music);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WaitForList(*window));
        QTRY_VERIFY(window->ShellList->ItemIndex(QStringLiteral("01 Track 01.mp3")).isValid());
        QVERIFY(ClickListItem(*window, QStringLiteral("01 Track 01.mp3")));
        const QImage image = window->grab().toImage();
        QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
        const QString file = QStringLiteral(KORVID_SCREENSHOT_DIR "/main-window-dark.png");
        QVERIFY(image.save(file));
        qInfo("screenshot: %s", qPrintable(file));
    }
};

// Written out instead of using Qt's ready-made main, because style, palette and font must be in
// place before the first test makes a widget.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion paints from the palette on each platform, whereas a native style may follow the
    // desktop's own colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
    // Letters without smoothing: each of their pixels has the text's colour.
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(font);
    TDarkPaletteTest test;
    // Returns the number of failed tests, so 0 means success to whatever started the program.
    return QTest::qExec(&test, argc, argv);
}
#include "DarkPaletteTest.moc"
