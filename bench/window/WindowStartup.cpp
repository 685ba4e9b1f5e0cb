// The editor's start-up as Korvid.cpp performs it, with a watch on the
// window's painting: once the file list has painted its folder's listing,
// it prints how long that took since main() began and how much memory the
// process holds, then ends at once; with the tag columns on, it waits for
// the last tag first and prints how long after the painted listing that
// came. The settings file beside this program (korvid_startup_bench.ini)
// tells it which folder to open, and whether the tag columns are on.

#include "editor/Product.h"
#include "window/main/MainWindow.h"
#include "window/main/MessageBoxDialogs.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// A value of /proc/self/status in kB, such as VmHWM (peak resident size).
long StatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

class TPaintWatch : public QObject {
public:
    TPaintWatch(TfmMain* window, const QElapsedTimer& clock) : Window(window), Clock(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (FirstPaint < 0 && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == Window)
            FirstPaint = Clock.nsecsElapsed();
        // The listing counts as shown when the list's view paints it after
        // the folder has loaded.
        if (ListPaint < 0 && Window->ShellList->IsLoaded() &&
            watched == Window->ShellList->CurrentView()->viewport()) {
            ListPaint = Clock.nsecsElapsed();
            QTimer::singleShot(0, [this] { ReportWhenTagged(); });
        }
        return false;
    }

private:
    TfmMain* Window;
    const QElapsedTimer& Clock;
    qint64 FirstPaint = -1;
    qint64 ListPaint = -1;
    qint64 TagsDone = -1;

    // The tags of every file, when the columns show them, then the report.
    void ReportWhenTagged() {
        TFolderModel* model = Window->ShellList->Model();
        if (model->ReadsTags() && !model->TagsComplete()) {
            QTimer::singleShot(1, [this] { ReportWhenTagged(); });
            return;
        }
        if (model->ReadsTags()) TagsDone = Clock.nsecsElapsed();
        Report();
    }

    void Report() {
        std::printf(
            "items %d\nfirst_paint_ms %.1f\nlist_paint_ms %.1f\nrss_kb %ld\npeak_rss_kb %ld\n",
            Window->ShellList->ItemCount(), FirstPaint / 1e6, ListPaint / 1e6, StatusKb("VmRSS:"),
            StatusKb("VmHWM:"));
        if (TagsDone >= 0) std::printf("tags_after_list_ms %.1f\n", (TagsDone - ListPaint) / 1e6);
        std::fflush(stdout);
        // Tearing down a window with ten thousand rows is not what is
        // measured; the settings are not to be written either.
        ::_exit(0);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvid"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(ProductTitle));

    TMessageBoxDialogs dialogs;
    const TMainEnvironment environment = DesktopEnvironment(dialogs);

    TfmMain fmMain(environment);
    TPaintWatch watch(&fmMain, clock);
    app.installEventFilter(&watch);
    fmMain.show();
    return QApplication::exec();
}
