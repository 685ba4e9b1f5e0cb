// Filtering a folder of 100,000 files in a running window: for each text
// typed into the filter box (one that most names hold, one that few do,
// and the box emptied again), the time until every row is judged and the
// list shows the result, and the longest stall of the event loop meanwhile
// (how long a click or a repaint would have waited). Beside them, the peer:
// the same judging of every entry done in one go, as a filter that did not
// share its work out would keep the window waiting. The median and the
// worst of the runs are printed.
//   korvid_filter_bench [files] [runs]   (offscreen unless told otherwise)

#include "NoDialogs.h"
#include "RunFigures.h"
#include "StallMeter.h"
#include "window/main/MainEnvironment.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ListFilter.h"
#include "window/shell/ShellList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct TStep {
    const char* Name;
    const char* Text;
};
constexpr TStep Steps[] = {
    {"most names", "track"},
    {"few names", "track 01234"},
    {"emptied", ""},
};
constexpr int StepCount = int(sizeof Steps / sizeof Steps[0]);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QDir(dir.path()).mkpath(QStringLiteral("files"));
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("files")));
    // Empty files: the text filter judges names, and names are all it needs.
    for (int i = 1; i <= files; ++i) {
        const QByteArray path =
            folder + QStringLiteral("/track %1.mp3").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return 1;
        ::close(fd);
    }

    TNoDialogs dialogs;
    TMainEnvironment environment;
    environment.SettingsFileName = dir.filePath(QStringLiteral("bin/korvid.ini"));
    environment.HomeFolder = QString::fromUtf8(folder);
    environment.Dialogs = &dialogs;
    TfmMain window(environment);
    window.show();
    TShellList* list = window.ShellList;
    TFolderModel* model = list->Model();
    list->SetFilter(QStringLiteral("*.*"));
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return list->IsLoaded() && model->Total() == files; }, 60000)) {
        std::fprintf(stderr, "the folder was not listed\n");
        return 1;
    }
    QTest::qWait(100);

    std::vector<double> took[StepCount], stalls[StepCount], peer;
    TStallMeter meter;
    for (int run = 0; run < runs; ++run) {
        for (int step = 0; step < StepCount; ++step) {
            // An event loop of its own, not QTest::qWaitFor, which sleeps
            // between its looks and would count its sleep as a stall.
            QEventLoop loop;
            double elapsed = -1;
            const QMetaObject::Connection done =
                QObject::connect(model, &TFolderModel::FilterApplied, [&] {
                    elapsed = meter.ElapsedMs();
                    // The views lay the rows out a little later: their share
                    // of the stall is counted too.
                    QTimer::singleShot(100, &loop, &QEventLoop::quit);
                });
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            meter.Start();
            list->SetRowFilter(QString::fromLatin1(Steps[step].Text), 0);
            loop.exec();
            const double stall = meter.Stop();
            QObject::disconnect(done);
            if (elapsed < 0) {
                std::fprintf(stderr, "run %d, %s: the filter never settled\n", run + 1,
                             Steps[step].Name);
                return 1;
            }
            took[step].push_back(elapsed);
            stalls[step].push_back(stall);
            QTest::qWait(50);
        }
        // The peer: every entry judged in one go on the UI thread.
        TListFilter filter;
        filter.Text = QString::fromLatin1(Steps[1].Text);
        QElapsedTimer clock;
        clock.start();
        int shown = 0;
        for (int row = 0; row < model->Count(); ++row)
            shown += FilterVerdict(filter, model->EntryAt(row), nullptr) == TFilterVerdict::Shown;
        peer.push_back(clock.nsecsElapsed() / 1e6);
        if (run == 0) std::printf("\"%s\" is in %d names\n", Steps[1].Text, shown);
    }

    std::printf("%d files, median of %d runs (worst in brackets):\n", files, runs);
    for (int step = 0; step < StepCount; ++step)
        std::printf("  %-11s settled in %7.1f ms (%7.1f), longest stall %5.1f ms (%5.1f)\n",
                    Steps[step].Name, Median(took[step]), Worst(took[step]), Median(stalls[step]),
                    Worst(stalls[step]));
    std::printf("  peer: judging every name at once stalls %.1f ms (%.1f); the longest stall "
                "filtering is %.2f of it\n",
                Median(peer), Worst(peer),
                std::max({Median(stalls[0]), Median(stalls[1]), Median(stalls[2])}) /
                    std::max(0.001, Median(peer)));
    return 0;
}
