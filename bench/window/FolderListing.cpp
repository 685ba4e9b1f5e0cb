// A folder of 10,000 MP3 files in a running window: the time from opening
// the folder to its listing in the list and to the status bar's full count,
// the time a Refresh takes to read the folder from the disk again, and the
// time the tag columns take to fill, each with the longest stall of the
// event loop meanwhile (how long a click or a repaint would have waited).
// Then the folder is opened again with the tag columns on: the time to the
// list's first paint of its rows, and from that paint to the last tag,
// once from the page cache and once with the files' pages dropped from it
// (as after a reboot), when the tags come from the disk. Each run opens a
// new window; the files were read once before. The median and the worst
// of the runs are printed. Run under taskset -c 0 or 0,1 as well: with a
// reader thread a core, the disk had one or two reads to serve at a time.
// With "id3v2", every file starts with an ID3v2.3 tag as taggers write it
// (its texts, a 100 KB front cover, padding), which the tag columns read
// the texts of and compare with the ID3v1 tag.
//   korvid_listing_bench [files] [runs] [id3v2]   (offscreen unless told otherwise)

#include "AudioFixtures.h"
#include "Id3v2Fixtures.h"
#include "NoDialogs.h"
#include "RunFigures.h"
#include "StallMeter.h"
#include "window/main/MainEnvironment.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct TRun {
    double FirstItemMs = -1;
    double FullCountMs = -1;
    double LoadStallMs = 0;
    double RefreshMs = -1;
    double RefreshStallMs = 0;
    double TagsMs = -1;
    double TagsStallMs = 0;
    // The folder opened again with the tag columns on: from SetPath to the
    // list's first paint with its rows, and from that paint to the last tag.
    double ReopenPaintMs = -1;
    double TagsAfterPaintMs = -1;
    double ReopenStallMs = 0;
    // The same once the files' pages have left the page cache, as after a
    // reboot or a long while: the tags come from the disk.
    double ColdPaintMs = -1;
    double ColdTagsAfterPaintMs = -1;
};

// Drops the files' pages from the page cache (their bytes are on the disk
// first), so that the next reading goes to the disk.
void EvictFromCache(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Notes when the list's view first paints rows of the folder.
class TListPaint : public QObject {
public:
    TListPaint(TShellList* list, const TStallMeter& meter) : List(list), Meter(meter) {
        List->CurrentView()->viewport()->installEventFilter(this);
    }
    double PaintedMs = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && PaintedMs < 0 && List->IsLoaded() &&
            List->ItemCount() > 0)
            PaintedMs = Meter.ElapsedMs();
        return false;
    }

private:
    TShellList* List;
    const TStallMeter& Meter;
};

// Starts the meter, runs start and waits until done() holds: the elapsed
// time in ms, or -1 when done() never held (stall is then left alone).
double TimeUntil(TStallMeter& meter, const std::function<void()>& start,
                 const std::function<bool()>& done, double& stall) {
    meter.Start();
    start();
    double elapsed = -1;
    const bool held = QTest::qWaitFor(
        [&] {
            if (!done()) return false;
            elapsed = meter.ElapsedMs();
            return true;
        },
        60000);
    const double longest = meter.Stop();
    if (held) stall = longest;
    return elapsed;
}

TRun RunOnce(const QTemporaryDir& dir, const QString& folder, int files) {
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
    TShellList* list = window.ShellList;
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return list->IsLoaded(); }, 10000))
        return run;
    QTest::qWait(50);

    TStallMeter meter;
    const QString full = QStringLiteral(" Objects: %1").arg(files);
    QMetaObject::Connection first =
        QObject::connect(list->Model(), &TFolderModel::ListingApplied, [&] {
            if (run.FirstItemMs < 0 && list->ItemCount() > 0) run.FirstItemMs = meter.ElapsedMs();
        });
    run.FullCountMs = TimeUntil(
        meter, [&] { list->SetPath(folder); },
        [&] { return window.StatusPanels[0]->text() == full; }, run.LoadStallMs);
    QObject::disconnect(first);
    QTest::qWait(50);

    bool refreshed = false;
    QMetaObject::Connection again =
        QObject::connect(list->Model(), &TFolderModel::ListingApplied, [&] { refreshed = true; });
    run.RefreshMs = TimeUntil(
        meter, [&] { list->Refresh(); }, [&] { return refreshed; }, run.RefreshStallMs);
    QObject::disconnect(again);
    QTest::qWait(50);

    run.TagsMs = TimeUntil(
        meter, [&] { list->SetTagColumns(true); }, [&] { return list->Model()->TagsComplete(); },
        run.TagsStallMs);

    // Away and back, the tag columns on: the rows are painted first, their
    // tags follow.
    list->SetPath(dir.filePath(QStringLiteral("empty")));
    if (!QTest::qWaitFor([&] { return list->IsLoaded() && list->ItemCount() == 0; }, 10000))
        return run;
    QTest::qWait(50);
    TListPaint paint(list, meter);
    const double tagsDone = TimeUntil(
        meter, [&] { list->SetPath(folder); },
        [&] {
            return paint.PaintedMs >= 0 && list->ItemCount() == files &&
                   list->Model()->TagsComplete();
        },
        run.ReopenStallMs);
    if (tagsDone >= 0) {
        run.ReopenPaintMs = paint.PaintedMs;
        run.TagsAfterPaintMs = tagsDone - paint.PaintedMs;
    }

    list->SetPath(dir.filePath(QStringLiteral("empty")));
    if (!QTest::qWaitFor([&] { return list->IsLoaded() && list->ItemCount() == 0; }, 10000))
        return run;
    EvictFromCache(folder);
    QTest::qWait(50);
    TListPaint coldPaint(list, meter);
    double coldStall = 0;
    const double coldDone = TimeUntil(
        meter, [&] { list->SetPath(folder); },
        [&] {
            return coldPaint.PaintedMs >= 0 && list->ItemCount() == files &&
                   list->Model()->TagsComplete();
        },
        coldStall);
    if (coldDone >= 0) {
        run.ColdPaintMs = coldPaint.PaintedMs;
        run.ColdTagsAfterPaintMs = coldDone - coldPaint.PaintedMs;
    }
    return run;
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
    // Eight frames and a tag each: 3.4 kB, read whole by the analysis.
    fixtures::TagSpec tag;
    tag.Title = "Title";
    tag.Artist = "Artist";
    tag.Genre = 12;
    const bool id3v2 = argc > 3 && std::string(argv[3]) == "id3v2";
    fixtures::Bytes front;
    if (id3v2) {
        using namespace fixtures;
        const auto text = [](const char* id, const std::string& value) {
            return Id3v2Frame(3, id, TextBody(0, value));
        };
        const Bytes cover = Concat({{0},
                                    {'i', 'm', 'a', 'g', 'e', '/', 'j', 'p', 'e', 'g', 0},
                                    {3, 0},
                                    Bytes(100000, 0x5A)});
        front = Id3v2TagOf(
            3,
            Concat({text("TIT2", "Title of a song longer than thirty bytes"),
                    text("TPE1", "Artist"), text("TALB", "Album"), text("TYER", "1999"),
                    text("TRCK", "3/12"), text("TCON", "(12)"), Id3v2Frame(3, "APIC", cover)}),
            0, 2048);
    }
    const fixtures::Bytes mp3 = fixtures::Concat(
        {front, fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8), fixtures::TagBlock(tag)});
    for (int i = 1; i <= files; ++i) {
        QFile file(folder + QStringLiteral("/track %1.mp3").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(mp3.data()), qint64(mp3.size())) !=
                qint64(mp3.size()))
            return 1;
    }
    // One run first to warm the cache; it is not counted.
    RunOnce(dir, folder, files);

    std::vector<double> first, full, loadStall, refresh, refreshStall, tags, tagsStall;
    std::vector<double> reopenPaint, tagsAfterPaint, reopenStall, coldPaint, coldTags;
    for (int i = 0; i < runs; ++i) {
        const TRun run = RunOnce(dir, folder, files);
        if (run.FullCountMs < 0 || run.RefreshMs < 0 || run.TagsMs < 0 ||
            run.TagsAfterPaintMs < 0 || run.ColdTagsAfterPaintMs < 0) {
            std::fprintf(stderr, "run %d: a step never ended\n", i + 1);
            return 1;
        }
        std::printf("run %d: first item %.1f ms, full count %.1f ms (stall %.1f ms); refresh "
                    "%.1f ms (stall %.1f ms); tag columns %.1f ms (stall %.1f ms); reopened "
                    "painted %.1f ms, tags %.1f ms after (stall %.1f ms); cold: painted %.1f ms, "
                    "tags %.1f ms after\n",
                    i + 1, run.FirstItemMs, run.FullCountMs, run.LoadStallMs, run.RefreshMs,
                    run.RefreshStallMs, run.TagsMs, run.TagsStallMs, run.ReopenPaintMs,
                    run.TagsAfterPaintMs, run.ReopenStallMs, run.ColdPaintMs,
                    run.ColdTagsAfterPaintMs);
        first.push_back(run.FirstItemMs);
        full.push_back(run.FullCountMs);
        loadStall.push_back(run.LoadStallMs);
        refresh.push_back(run.RefreshMs);
        refreshStall.push_back(run.RefreshStallMs);
        tags.push_back(run.TagsMs);
        tagsStall.push_back(run.TagsStallMs);
        reopenPaint.push_back(run.ReopenPaintMs);
        tagsAfterPaint.push_back(run.TagsAfterPaintMs);
        reopenStall.push_back(run.ReopenStallMs);
        coldPaint.push_back(run.ColdPaintMs);
        coldTags.push_back(run.ColdTagsAfterPaintMs);
    }
    std::printf("%d files, median of %d runs:\n"
                "  listing: first item %.1f ms, full count %.1f ms, longest stall %.1f ms "
                "(worst %.1f ms)\n"
                "  refresh: %.1f ms, longest stall %.1f ms (worst %.1f ms)\n"
                "  tag columns: %.1f ms, longest stall %.1f ms (worst %.1f ms)\n"
                "  reopened with tag columns: list painted %.1f ms, tags filled %.1f ms after "
                "(worst %.1f ms), longest stall %.1f ms (worst %.1f ms)\n"
                "  reopened from the disk: list painted %.1f ms, tags filled %.1f ms after "
                "(worst %.1f ms)\n",
                files, runs, Median(first), Median(full), Median(loadStall), Worst(loadStall),
                Median(refresh), Median(refreshStall), Worst(refreshStall), Median(tags),
                Median(tagsStall), Worst(tagsStall), Median(reopenPaint), Median(tagsAfterPaint),
                Worst(tagsAfterPaint), Median(reopenStall), Worst(reopenStall), Median(coldPaint),
                Median(coldTags), Worst(coldTags));
    return 0;
}
