// Writing a batch of 1,000 tags from the window's grid: the time from
// "Write N tags" to the grid showing the files as written (journal synced,
// every tag written, the data synced once, the end blocks read again), and
// the longest stall of the event loop meanwhile (how long a click or a
// repaint would have waited). The files are read once first, so every run
// is warm; each run gives all files a new artist. The median and the worst
// of the runs are printed, and the time the grid took to read the files.
//   korvid_batch_bench [files] [runs]   (offscreen unless told otherwise)

#include "AudioFixtures.h"
#include "NoDialogs.h"
#include "RunFigures.h"
#include "StallMeter.h"
#include "window/batch/BatchDialog.h"
#include "window/batch/BatchGridModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TRun {
    double WriteMs = 0;
    double LongestStallMs = 0;
    int Written = 0;
};

// Times `work` and the longest stall of the event loop meanwhile.
template <class F> TRun Timed(TStallMeter& meter, F work) {
    TRun run;
    meter.Start();
    work();
    run.WriteMs = meter.ElapsedMs();
    run.LongestStallMs = meter.Stop();
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("files"));
    const fixtures::Bytes audio = fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 40);
    const fixtures::Bytes tagged = fixtures::Concat(
        {audio,
         fixtures::TagBlock(fixtures::TrackTag("Title", "Artist", "Album", "2000", "", 1, 17))});
    std::vector<std::string> paths;
    for (int i = 1; i <= files; ++i) {
        const QString path =
            dir.filePath(QStringLiteral("files/%1 - Artist - Title.mp3").arg(i, 4, 10, QChar('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        const fixtures::Bytes& bytes = i % 2 ? tagged : audio;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        paths.push_back(QFile::encodeName(path).toStdString());
    }

    TNoDialogs dialogs;
    TBatchContext context;
    context.JournalFolder = QFile::encodeName(dir.filePath(QStringLiteral("state"))).toStdString();
    context.Dialogs = &dialogs;
    TBatchDialog dialog(paths, context);
    dialog.show();
    QElapsedTimer loading;
    loading.start();
    dialog.Load();
    std::printf("%d files read into the grid in %.1f ms\n", files, loading.nsecsElapsed() / 1e6);

    TStallMeter meter;
    std::vector<double> write, stall;
    for (int i = 0; i < runs; ++i) {
        TBatchGridModel& grid = *dialog.Grid();
        grid.SetValue(TTagField::Artist, QStringLiteral("Artist %1").arg(i + 1), {});
        const int writable = grid.WritableCount();
        TRun run = Timed(meter, [&] { dialog.WriteTags(); });
        run.Written = writable - grid.WritableCount();
        if (run.Written != files) {
            std::fprintf(stderr, "run %d: %d of %d tags written\n", i + 1, run.Written, files);
            return 1;
        }
        std::printf("run %d: %d tags written in %.1f ms, longest stall %.1f ms\n", i + 1,
                    run.Written, run.WriteMs, run.LongestStallMs);
        write.push_back(run.WriteMs);
        stall.push_back(run.LongestStallMs);
    }
    std::printf("%d files, median of %d runs: write %.1f ms (worst %.1f ms), longest stall "
                "%.1f ms (worst %.1f ms)\n",
                files, runs, Median(write), Worst(write), Median(stall), Worst(stall));
    return 0;
}
