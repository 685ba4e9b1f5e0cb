// The window in the desktop's font and in an 18-point one (and, run again
// with QT_SCALE_FACTOR=2, on a screen of twice the pixel density): the
// window fits the screen, and every text that the window sizes itself for
// shows whole (at twice the density in the desktop's font; an 18-point
// window is larger than that screen and must only fit it). The widths of the texts are measured
// against the cells and columns they stand in: the inspector's captions, headings and values (the
// date of Modified among them), the file list's captions and cells (the Date Modified column among
// them, which must lie whole in the list), and the file mask. A picture of the 18-point window goes
// to build/screenshots/main-window-18pt.png.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "analysis/FormatSettings.h"
#include "window/bars/BarManager.h"
#include "window/common/DesignScale.h"
#include "window/common/ScreenFit.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <fstream>

namespace {

// What does not fit: "what: needs N pixels, has M". Texts are laid out in
// fractions of a pixel; one a fraction wider than its room ends in "…".
QString Cut(const QString& what, double needed, int room) {
    return needed <= room ? QString()
                          : QStringLiteral("%1: needs %2 pixels, has %3")
                                .arg(what)
                                .arg(needed, 0, 'f', 2)
                                .arg(room);
}

} // namespace

class TFontSizeTest : public QObject {
    Q_OBJECT

    QFont DesktopFont;
    bool Scaled = false;

private slots:
    void initTestCase() {
        DesktopFont = QApplication::font();
        Scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1;
        qInfo("screen %dx%d at %.1f device pixels a pixel; the desktop's font %s, %g points",
              QGuiApplication::primaryScreen()->geometry().width(),
              QGuiApplication::primaryScreen()->geometry().height(),
              QGuiApplication::primaryScreen()->devicePixelRatio(),
              qPrintable(DesktopFont.family()), DesktopFont.pointSizeF());
    }

    void NothingIsCut_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("whole"); // whether every text must show whole
        QTest::newRow("the desktop's font") << DesktopFont << true;
        QFont large = DesktopFont;
        large.setPointSize(18);
        // At twice the density the screen holds 1920 by 1080 of the
        // window's pixels: less than an 18-point window needs (about 2000
        // wide). It must still fit the screen, giving way in its panes.
        QTest::newRow("18 points") << large << !Scaled;
    }

    void NothingIsCut() {
        QFETCH(QFont, font);
        QFETCH(bool, whole);
        QApplication::setFont(font);
        TWindowFixture fixture;
        const QString music = fixture.Home(QStringLiteral("Music"));
        QVERIFY(QDir().mkpath(music + QStringLiteral("/Live")));
        for (int i = 1; i <= 3; ++i)
            WriteMp3File(music + QStringLiteral("/%1 Track %1.mp3").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Song %1").arg(i));
        std::unique_ptr<TfmMain> window = fixture.Open(false);
        window->ShellLink->SetPath(music);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WaitForList(*window));
        QTRY_VERIFY(window->ShellList->ItemIndex(QStringLiteral("01 Track 01.mp3")).isValid());
        QVERIFY(ClickListItem(*window, QStringLiteral("01 Track 01.mp3")));
        QCOMPARE(RowText(*window, TInfoRowId::irTitle), QStringLiteral("Song 1"));
        QStringList problems;

        // The window lies whole on the screen's free area.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (!area.contains(window->frameGeometry()))
            problems << QStringLiteral("the window %1,%2 %3x%4 is not whole on the screen %5x%6")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height());

        // The inspector: captions beside the divider (4 pixels in, 2 from
        // the divider), bold headings across the grid, values within the
        // value column's margins; the file's own and the longest usual ones.
        TInspector* inspector = window->MpegInspector;
        const QFontMetricsF plain(inspector->font());
        QFont boldFont = inspector->font();
        boldFont.setBold(true);
        const QFontMetricsF bold(boldFont);
        const int margin =
            inspector->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, inspector) + 1;
        const int grid = inspector->viewport()->width();
        const int captions = inspector->Divider();
        const int values = inspector->header()->sectionSize(TInspectorModel::ValueColumn);
        QStringList shownValues;
        for (int row = 0; row < inspector->RowCount(); ++row) {
            const QString caption = inspector->Rows()->Row(row).Caption;
            if (inspector->IsCategory(row)) {
                problems << Cut(caption, bold.horizontalAdvance(caption) + 6, grid);
                continue;
            }
            problems << Cut(caption, plain.horizontalAdvance(caption) + 6, captions);
            if (inspector->Rows()->Row(row).Kind != TRowKind::Check)
                shownValues << inspector->Text(row);
        }
        QVERIFY(shownValues.contains(RowText(*window, TInfoRowId::irModified)));
        for (const QString& value : shownValues)
            problems << Cut(QStringLiteral("the value \"%1\"").arg(value),
                            plain.horizontalAdvance(value) + 2 * margin, values);
        // Any date, any duration under an hour, any file under 100 MB.
        for (const QString& value : UsualInfoValues(TFormatSettings::FromProcessLocale()))
            problems << Cut(
                QStringLiteral("a value like \"%1\"").arg(value),
                plain.horizontalAdvance(WithWidestDigits(value, QFontMetrics(inspector->font()))) +
                    2 * margin,
                values);

        // The list: every column of the report whole in the view, its caption
        // and its cells whole in the column.
        QTreeView* report = window->ShellList->ReportView();
        QHeaderView* header = report->header();
        const QFontMetricsF cells(report->font());
        const int cellMargin =
            2 * (report->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, report) + 1);
        const int headerMargin =
            report->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QAbstractItemModel* model = report->model();
        for (int column = 0; column < header->count(); ++column) {
            if (report->isColumnHidden(column)) continue;
            const QString caption = model->headerData(column, Qt::Horizontal).toString();
            const int left = header->sectionViewportPosition(column);
            const int width = header->sectionSize(column);
            if (left < 0 || left + width > report->viewport()->width())
                problems << QStringLiteral("the column %1 lies at %2 to %3 of a list %4 wide")
                                .arg(caption)
                                .arg(left)
                                .arg(left + width)
                                .arg(report->viewport()->width());
            problems << Cut(
                QStringLiteral("the caption %1").arg(caption),
                QFontMetricsF(header->font()).horizontalAdvance(caption) + 2 * headerMargin, width);
            for (int row = 0; row < model->rowCount(report->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, column, report->rootIndex());
                const QString text = index.data().toString();
                const int icon = column == 0 ? report->iconSize().width() + 4 : 0;
                problems << Cut(QStringLiteral("\"%1\" in %2").arg(text, caption),
                                cells.horizontalAdvance(text) + cellMargin + icon,
                                report->visualRect(index).width());
            }
        }

        // The file mask in its box.
        auto* mask = window->BarManager->Bar(QStringLiteral("tbFile"))
                         ->findChild<QComboBox*>(QStringLiteral("bcFileMask"));
        QVERIFY(mask);
        problems << Cut(
            QStringLiteral("the file mask"),
            QFontMetricsF(mask->lineEdit()->font()).horizontalAdvance(mask->currentText()) + 4,
            mask->lineEdit()->width());

        if (font.pointSize() == 18 && !Scaled) {
            const QString file = QStringLiteral(KORVID_SCREENSHOT_DIR "/main-window-18pt.png");
            QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
            QVERIFY(window->grab().toImage().save(file));
            qInfo("screenshot: %s", qPrintable(file));
        }
        QApplication::setFont(DesktopFont);
        problems.removeAll(QString());
        if (!whole) problems = problems.filter(QStringLiteral("on the screen"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }
};

int main(int argc, char** argv) {
    // A screen large enough for the 18-point window: 3840 by 2160 pixels,
    // 1920 by 1080 at QT_SCALE_FACTOR=2 (a 4K monitor at 200 %).
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    std::ofstream(config.toStdString())
        << R"({"screens": [{"name": "4k", "x": 0, "y": 0, "width": 3840, "height": 2160}]})";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TFontSizeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "FontSizeTest.moc"
