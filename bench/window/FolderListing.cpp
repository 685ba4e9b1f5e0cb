// Listing a folder of 10,000 files in a running window: the time from
// opening the folder to its first item in the list, to the status bar's full
// count, and the longest stall of the event loop meanwhile (how long a click
// or a repaint would have waited). Each run opens a new window, so that no
// listing is cached in the file system model; the median and the worst of
// the runs are printed.
//   korvid_listing_bench [files] [runs]   (offscreen unless told otherwise)

#include "FolderModel.h"
#include "MainEnvironment.h"
#include "MainWindow.h"
#include "NoDialogs.h"
#include "ShellList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TRun {
    double FirstItemMs = -1;
    double FullCountMs = -1;
    double LongestStallMs = 0;
};

TRun ListOnce(const QTemporaryDir& dir, const QString& folder, int files) {
    // No settings from the run before: every window starts in the empty
    // folder.
    QFile::remove(dir.filePath(QStringLiteral("bin/korvid.ini")));
    TNoDialogs dialogs;
    TMainEnvironment environment;
    environment.SettingsFileName = dir.filePath(QStringLiteral("bin/korvid.ini"));
    environment.HomeFolder = dir.filePath(QStringLiteral("empty"));
    environment.Dialogs = &dialogs;
    TfmMain window(environment);
    window.show();
    TRun run;
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return window.ShellList->IsLoaded(); }, 10000))
        return run;
    QTest::qWait(50);

    QElapsedTimer clock;
    const QString full = QStringLiteral(" Objects: %1").arg(files);
    QObject::connect(window.ShellList->Model(), &TFolderModel::ListingApplied, [&] {
        if (run.FirstItemMs < 0 && window.ShellList->ItemCount() > 0)
            run.FirstItemMs = clock.nsecsElapsed() / 1e6;
    });
    // A tick every millisecond; the longest gap between ticks is the
    // longest time the event loop was kept from its work.
    QTimer ticker;
    ticker.setInterval(1);
    qint64 lastTick = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        run.LongestStallMs = std::max(run.LongestStallMs, (now - lastTick) / 1e6);
        lastTick = now;
    });

    clock.start();
    ticker.start();
    window.ShellList->SetPath(folder);
    const bool counted = QTest::qWaitFor(
        [&] {
            if (window.StatusPanels[0]->text() != full) return false;
            run.FullCountMs = clock.nsecsElapsed() / 1e6;
            return true;
        },
        60000);
    ticker.stop();
    if (!counted) run.FullCountMs = -1;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    QDir(dir.path()).mkpath(QStringLiteral("files"));
    const QString folder = dir.filePath(QStringLiteral("files"));
    for (int i = 1; i <= files; ++i) {
        QFile file(folder + QStringLiteral("/track %1.mp3").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly)) return 1;
    }

    std::vector<double> first, full, stall;
    for (int i = 0; i < runs; ++i) {
        const TRun run = ListOnce(dir, folder, files);
        if (run.FullCountMs < 0) {
            std::fprintf(stderr, "run %d: the count never reached %d\n", i + 1, files);
            return 1;
        }
        std::printf("run %d: first item %.1f ms, full count %.1f ms, longest stall %.1f ms\n",
                    i + 1, run.FirstItemMs, run.FullCountMs, run.LongestStallMs);
        first.push_back(run.FirstItemMs);
        full.push_back(run.FullCountMs);
        stall.push_back(run.LongestStallMs);
    }
    std::printf("%d files, median of %d runs: first item %.1f ms, full count %.1f ms, "
                "longest stall %.1f ms (worst %.1f ms)\n",
                files, runs, Median(first), Median(full), Median(stall),
                *std::max_element(stall.begin(), stall.end()));
    return 0;
}
