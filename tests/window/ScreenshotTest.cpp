// Renders the main window offscreen to build/screenshots/main-window.png,
// and once more in German to main-window-de.png, so that the layout can be
// looked at without a display.

#include "SourcePlurals.h"
#include "WindowFixture.h"
#include "window/main/MainWindow.h"
#include "window/main/Translations.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTest>
#include <QTreeView>

namespace {

// A folder of four files, one of them shown in the inspector, pictured to
// `name` in the screenshot folder.
void Picture(const QString& name) {
    TWindowFixture fixture;
    const QString music = fixture.Home() + QStringLiteral("/Music");
    QVERIFY(QDir().mkpath(music + QStringLiteral("/Live")));
    const QStringList titles = {QStringLiteral("Morning Tide"), QStringLiteral("Salt Road"),
                                QStringLiteral("Northern Lights"), QString()};
    for (int i = 0; i < titles.size(); ++i)
        WriteMp3File(
            music +
                QStringLiteral("/%1 Track %2.mp3").arg(i + 1, 2, 10, QLatin1Char('0')).arg(i + 1),
            titles[i], 40 + 10 * i);
    WriteMp3File(music + QStringLiteral("/notes.txt"));

    auto window = fixture.Open(false);
    window->ShellLink->SetPath(music);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(WaitForList(*window));
    QCOMPARE(window->ShellList->ItemCount(), 5); // the folder and four files
    // The first file picked, as a click picks it: its facts in the inspector.
    QTreeView* report = window->ShellList->ReportView();
    report->setCurrentIndex(report->model()->index(1, 0, report->rootIndex()));
    window->ShellListClick(window->ShellList);
    window->UpdateStatusBar();

    const QImage image = window->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
    const QString file = QStringLiteral(KORVID_SCREENSHOT_DIR "/") + name;
    QVERIFY(image.save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

} // namespace

class TScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void MainWindow() { Picture(QStringLiteral("main-window.png")); }

    void MainWindowInGerman() {
        // As the program loads them for LANGUAGE=de.
        InstallSourcePlurals();
        TTranslations german;
        QCOMPARE(german.Install({QStringLiteral("de")},
                                QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 QStringLiteral("de"));
        Picture(QStringLiteral("main-window-de.png"));
    }
};

QTEST_MAIN(TScreenshotTest)
#include "ScreenshotTest.moc"
