// Properties of a folder of 100,000 entries: the longest stall of the event
// loop while the folder is counted (the target is under 100 ms), and for
// comparison the same count on the UI thread, as the command once ran it.
// The progress box is the desktop's; the properties dialog itself is not
// opened. Each figure is the median of the runs, the file system's cache
// warm after the first.
//   korvid_properties_bench [entries] [runs]   (offscreen unless told otherwise)

#include "RunFigures.h"
#include "StallMeter.h"
#include "window/files/FileProperties.h"
#include "window/files/ShellOperations.h"
#include "window/main/MessageBoxDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The desktop's dialogs, but the properties are kept instead of shown.
class TCountingDialogs : public TMessageBoxDialogs {
public:
    TFileProperties Facts;
    void ShowProperties(QWidget*, const TFileProperties& facts) override { Facts = facts; }
};

// A folder of entries: folders of 999 empty files each, the folders
// counted among the entries.
bool MakeTree(const QString& root, int entries) {
    int made = 0;
    for (int folder = 0; made < entries; ++folder) {
        const QString path = root + QStringLiteral("/cd%1").arg(folder, 4, 10, QLatin1Char('0'));
        if (!QDir().mkpath(path)) return false;
        ++made;
        for (int file = 0; file < 999 && made < entries; ++file, ++made) {
            QFile track(path + QStringLiteral("/track %1.mp3").arg(file, 3, 10, QLatin1Char('0')));
            if (!track.open(QIODevice::WriteOnly)) return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("music"));
    if (!MakeTree(root, entries)) return 1;

    QWidget window;
    window.resize(800, 450);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    TCountingDialogs dialogs;
    TShellOperations operations(&dialogs, &window, QApplication::clipboard());
    TStallMeter meter;

    std::vector<double> stall, total, baselineStall;
    for (int i = 0; i < runs; ++i) {
        dialogs.Facts = TFileProperties();
        meter.Start();
        operations.ShowProperties({root});
        stall.push_back(meter.Stop());
        total.push_back(meter.ElapsedMs());
        if (dialogs.Facts.Files + dialogs.Facts.Folders != entries + 1) {
            std::fprintf(stderr, "run %d counted %d files and %d folders\n", i + 1,
                         dialogs.Facts.Files, dialogs.Facts.Folders);
            return 1;
        }
        // The same count on the UI thread.
        meter.Start();
        const TFileProperties facts = GatherProperties({root});
        QCoreApplication::processEvents();
        baselineStall.push_back(meter.Stop());
        std::printf("run %d: longest stall %.1f ms (count %.0f ms); on the UI thread %.1f ms\n",
                    i + 1, stall.back(), total.back(), baselineStall.back());
        (void)facts;
    }
    std::printf("%d entries, median of %d runs: longest stall %.1f ms while counting off the UI "
                "thread (worst %.1f ms, count %.0f ms); on the UI thread %.1f ms\n",
                entries, runs, Median(stall), Worst(stall), Median(total), Median(baselineStall));
    return 0;
}
