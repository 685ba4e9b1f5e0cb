#include "window/shell/FolderSetWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A folder that many entries come into at once (a copy under way) is read
// again once for all of them.
constexpr int GatherMs = 200;

// A subfolder (or a link to one) can only come or go by these.
constexpr uint32_t EntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

} // namespace

TFolderSetWatch::TFolderSetWatch(QObject* parent) : QObject(parent), Gather(new QTimer(this)) {
    Gather->setSingleShot(true);
    Gather->setInterval(GatherMs);
    connect(Gather, &QTimer::timeout, this, &TFolderSetWatch::Report);
    Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Fd < 0) return;
    Notifier = new QSocketNotifier(Fd, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TFolderSetWatch::ReadEvents);
}

TFolderSetWatch::~TFolderSetWatch() {
    if (Fd >= 0) ::close(Fd);
}

bool TFolderSetWatch::Add(quint64 key, const QByteArray& path) {
    if (Fd < 0 || Keys.contains(key) || Keys.size() >= Limit) return Keys.contains(key);
    const int watch = ::inotify_add_watch(Fd, path.constData(), EntryEvents | IN_ONLYDIR);
    if (watch < 0) return false;
    // One folder reached by two paths (a link) is one watch: the newer key
    // takes it.
    if (const auto other = KeyOfWatch.constFind(watch); other != KeyOfWatch.constEnd()) {
        WatchOfKey.remove(*other);
        Keys.remove(*other);
    }
    KeyOfWatch.insert(watch, key);
    WatchOfKey.insert(key, watch);
    Keys.insert(key);
    return true;
}

void TFolderSetWatch::Remove(quint64 key) {
    const auto watch = WatchOfKey.constFind(key);
    if (watch == WatchOfKey.constEnd()) return;
    ::inotify_rm_watch(Fd, *watch);
    KeyOfWatch.remove(*watch);
    WatchOfKey.erase(watch);
    Keys.remove(key);
    Changed.remove(key);
}

void TFolderSetWatch::ReadEvents() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(Fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // More happened than could be told: every folder again.
                for (const quint64 key : Keys)
                    Changed.insert(key);
                continue;
            }
            const auto key = KeyOfWatch.constFind(event->wd);
            if (key == KeyOfWatch.constEnd()) continue;
            if (event->mask & IN_IGNORED) {
                // The folder went: its key is said once more, then forgotten.
                Changed.insert(*key);
                WatchOfKey.remove(*key);
                Keys.remove(*key);
                KeyOfWatch.remove(event->wd);
                continue;
            }
            if (event->mask & EntryEvents) Changed.insert(*key);
        }
    }
    if (!Changed.isEmpty() && !Gather->isActive()) Gather->start();
}

void TFolderSetWatch::Report() {
    const QList<quint64> keys(Changed.begin(), Changed.end());
    Changed.clear();
    if (!keys.isEmpty()) emit FoldersChanged(keys);
}
