// The window on the screens it opens on: the rule that brings a frame whole
// onto a screen, then the window itself on two small screens side by side
// (1024 by 600 with a 1280 by 1024 one to its right): its first size in a
// large font, and placements stored on another setup (larger than the
// screen, half off it, on a screen unplugged since).

#include "window/common/ScreenFit.h"
#include "WindowFixture.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

const QRect Primary(0, 0, 1024, 600);
const QRect Second(1024, 0, 1280, 1024);

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The screens this program asked the platform for.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(ScreenAreas(), (QList<QRect>{Primary, Second}));
    }

    void FitOnAreas_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("whole on the first stays")
            << QRect(10, 20, 600, 400) << QRect(10, 20, 600, 400);
        QTest::newRow("whole on the second stays")
            << QRect(1100, 100, 800, 600) << QRect(1100, 100, 800, 600);
        QTest::newRow("past the right edge moves back")
            << QRect(2000, 100, 800, 600) << QRect(1504, 100, 800, 600);
        QTest::newRow("above the top moves down")
            << QRect(100, -50, 600, 400) << QRect(100, 0, 600, 400);
        QTest::newRow("larger than the screen shrinks onto it")
            << QRect(0, 0, 800, 2000) << QRect(0, 0, 800, 600);
        // It overlaps the second screen most (as its middle lies there).
        QTest::newRow("larger than both: onto the one it covers most")
            << QRect(0, 0, 3000, 2000) << QRect(1024, 0, 1280, 1024);
        // It overlaps the second screen most, so it goes there.
        QTest::newRow("across both, mostly on the second")
            << QRect(900, 50, 1000, 700) << QRect(1024, 50, 1000, 700);
        QTest::newRow("on a screen unplugged since: centred on the first")
            << QRect(5000, 3000, 800, 500) << QRect(112, 50, 800, 500);
        QTest::newRow("unplugged and larger than the first")
            << QRect(-4000, 0, 1600, 1200) << QRect(0, 0, 1024, 600);
    }

    void FitOnAreas() {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(::FitOnAreas(frame, {Primary, Second}), fitted);
    }

    void CentredOn() {
        QCOMPARE(::CentredOn(QSize(800, 400), Primary), QRect(112, 100, 800, 400));
        QCOMPARE(::CentredOn(QSize(2000, 400), Primary), QRect(0, 100, 1024, 400));
    }

    void TheFirstStartFitsASmallScreenInALargeFont() {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(18);
        QApplication::setFont(large);
        TWindowFixture fixture;
        std::unique_ptr<TfmMain> window = fixture.Open();
        QApplication::setFont(before);
        QVERIFY(window);
        const QRect frame = window->frameGeometry();
        QVERIFY2(Primary.contains(frame), qPrintable(Describe(frame)));
        // Centred, as a first start is (give or take the allowance made
        // for a frame before it existed).
        QVERIFY2((frame.center() - Primary.center()).manhattanLength() <= 16,
                 qPrintable(Describe(frame)));
        QVERIFY(window->width() < 1024);
        // The list keeps room beside the tree and the inspector.
        const QList<int> panes = window->ClientSplitter->sizes();
        QVERIFY2(panes[1] >= window->ClientSplitter->width() / 4,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(panes[0]).arg(panes[1]).arg(panes[2])));
    }

    void AStoredPlacementComesBackWhole_data() {
        QTest::addColumn<QRect>("stored"); // Left, Top of the frame; the inside's size
        QTest::addColumn<QRect>("screen"); // where the frame must lie whole
        QTest::addColumn<bool>("kept");    // whether position and size stay as stored
        QTest::newRow("as it was, on the first") << QRect(20, 30, 700, 400) << Primary << true;
        QTest::newRow("as it was, on the second") << QRect(1200, 100, 900, 700) << Second << true;
        QTest::newRow("taller than the first") << QRect(0, 0, 700, 1600) << Primary << false;
        QTest::newRow("larger than either") << QRect(0, 0, 2500, 1600) << Second << false;
        QTest::newRow("half off the second") << QRect(2000, 500, 900, 700) << Second << false;
        QTest::newRow("on a screen unplugged since")
            << QRect(4000, 2000, 700, 400) << Primary << false;
        QTest::newRow("far off, by hand")
            << QRect(-2000000000, 2000000000, 2000000000, 700) << Primary << false;
    }

    void AStoredPlacementComesBackWhole() {
        QFETCH(QRect, stored);
        QFETCH(QRect, screen);
        QFETCH(bool, kept);
        TWindowFixture fixture;
        TIniFile ini;
        const QString section = QStringLiteral("main form");
        ini.WriteString(section, QStringLiteral("Left"), QString::number(stored.x()));
        ini.WriteString(section, QStringLiteral("Top"), QString::number(stored.y()));
        ini.WriteString(section, QStringLiteral("Width"), QString::number(stored.width()));
        ini.WriteString(section, QStringLiteral("Height"), QString::number(stored.height()));
        QVERIFY(ini.Save(fixture.SettingsFile()));
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        const QRect frame = window->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(Describe(frame)));
        if (kept) {
            QCOMPARE(window->pos(), stored.topLeft());
            QCOMPARE(window->size(), stored.size());
        }
    }
};

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    std::ofstream(config.toStdString())
        << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1024, "height": 600},)"
        << R"( {"name": "monitor", "x": 1024, "y": 0, "width": 1280, "height": 1024}]})";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ScreenFitTest.moc"
