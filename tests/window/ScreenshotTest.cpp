// Renders the main window offscreen to build/screenshots/main-window.png, so
// that the layout can be looked at without a display.

#include "WindowFixture.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QDir>
#include <QTest>
#include <QTreeView>

class TScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void MainWindow() {
        TWindowFixture fixture;
        const QString music = fixture.Home() + QStringLiteral("/Music");
        QVERIFY(QDir().mkpath(music + QStringLiteral("/Live")));
        const QStringList titles = {QStringLiteral("Morning Tide"), QStringLiteral("Salt Road"),
                                    QStringLiteral("Northern Lights"), QString()};
        for (int i = 0; i < titles.size(); ++i)
            WriteMp3File(music + QStringLiteral("/%1 Track %2.mp3")
                                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                                     .arg(i + 1),
                         titles[i], 40 + 10 * i);
        WriteMp3File(music + QStringLiteral("/notes.txt"));

        auto window = fixture.Open(false);
        window->ShellLink->SetPath(music);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WaitForList(*window));
        QCOMPARE(window->ShellList->ItemCount(), 5); // the folder and four files
        window->ShellList->ReportView()->setCurrentIndex(
            window->ShellList->ReportView()->model()->index(
                1, 0, window->ShellList->ReportView()->rootIndex()));
        window->UpdateStatusBar();

        const QImage image = window->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
        const QString file = QStringLiteral(KORVID_SCREENSHOT_DIR "/main-window.png");
        QVERIFY(image.save(file));
        qInfo("screenshot: %s", qPrintable(file));
    }
};

QTEST_MAIN(TScreenshotTest)
#include "ScreenshotTest.moc"
