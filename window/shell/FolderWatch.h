#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>

class QSocketNotifier;
class QTimer;

// Watches one folder with inotify and reports, a little after the fact and
// gathered together, the names of the entries that were made, removed,
// renamed, written or changed in their attributes. Qt's watcher tells only
// that something in the folder changed and misses writes into files (a tag
// saved in place); this one names each entry, as bytes.
class TFolderWatch : public QObject {
    Q_OBJECT

public:
    explicit TFolderWatch(QObject* parent = nullptr);
    ~TFolderWatch() override;

    // Watches folder instead of the one before; an empty folder watches
    // nothing. False when the folder cannot be watched (no inotify, watches
    // used up): the list then learns of changes from Refresh alone.
    bool Watch(const QByteArray& folder);
    bool IsWatching() const { return WatchId >= 0; }
    // The folder last asked for, watched or not.
    const QByteArray& Folder() const { return Asked; }

signals:
    // These entries of the folder may have changed.
    void EntriesChanged(const QList<QByteArray>& names);
    // More changed than inotify could tell (its queue overflowed), or the
    // folder itself went: the whole folder should be read again.
    void FolderChanged();

private:
    int Fd = -1;
    int WatchId = -1;
    QByteArray Asked;
    QSocketNotifier* Notifier = nullptr;
    QTimer* Gather;
    QSet<QByteArray> Names;
    bool Whole = false;

    void ReadEvents();
    void Report();
};
