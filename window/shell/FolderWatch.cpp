/*
 * Turns the inotify events of one folder into gathered signals. ReadEvents drains the descriptor
 * when it becomes readable and collects entry names in Names, or sets Whole when single names no
 * longer tell enough; Gather then fires once and Report empties both into one signal. Watch
 * switches folders and drops what was gathered for the one before.
 */
#include "window/shell/FolderWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Changes arriving within this time are reported together, so that a file
// being written reads once, not for every block.
constexpr int GatherMs = 50;

constexpr uint32_t EntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
constexpr uint32_t FolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

} // namespace

TFolderWatch::TFolderWatch(QObject* parent) : QObject(parent), Gather(new QTimer(this)) {
    Gather->setSingleShot(true);
    Gather->setInterval(GatherMs);
    connect(Gather, &QTimer::timeout, this, &TFolderWatch::Report);
    Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Fd < 0) return;
    Notifier = new QSocketNotifier(Fd, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TFolderWatch::ReadEvents);
}

TFolderWatch::~TFolderWatch() {
    if (Fd >= 0) ::close(Fd);
}

bool TFolderWatch::Watch(const QByteArray& folder) {
    Asked = folder;
    if (Fd < 0) return false;
    if (WatchId >= 0) ::inotify_rm_watch(Fd, WatchId);
    WatchId = -1;
    Names.clear();
    Whole = false;
    Gather->stop();
    if (folder.isEmpty()) return true;
    WatchId = ::inotify_add_watch(Fd, folder.constData(),
                                  EntryEvents | FolderEvents | IN_ONLYDIR | IN_EXCL_UNLINK);
    return WatchId >= 0;
}

void TFolderWatch::ReadEvents() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(Fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            // An overflow event carries wd -1, so it is tested before the comparison with WatchId,
            // which would drop it.
            if (event->mask & IN_Q_OVERFLOW) {
                Whole = true;
                continue;
            }
            // Events of a watch removed meanwhile belong to the folder before.
            if (event->wd != WatchId) continue;
            if (event->mask & FolderEvents) Whole = true;
            // The kernel pads the name with NULs up to len, so strnlen finds its end; an event
            // about the folder itself has len 0 and adds no name.
            if (event->len > 0 && (event->mask & EntryEvents))
                Names.insert(QByteArray(event->name, qsizetype(strnlen(event->name, event->len))));
        }
    }
    // A running timer is not started again, so a steady stream of writes is still reported about
    // every 50 ms instead of being put off until it ends.
    if ((Whole || !Names.isEmpty()) && !Gather->isActive()) Gather->start();
}

void TFolderWatch::Report() {
    if (Whole) {
        Whole = false;
        Names.clear();
        emit FolderChanged();
        return;
    }
    // Copied and cleared before the signal, so names gathered from here on belong to the next
    // report.
    const QList<QByteArray> names(Names.begin(), Names.end());
    Names.clear();
    if (!names.isEmpty()) emit EntriesChanged(names);
}
