#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QSocketNotifier;
class QTimer;

// Watches many folders through one inotify descriptor and reports, a little
// after the fact and gathered together, which of them gained, lost or
// renamed an entry. A folder is named by the key its caller gave it, not by
// a path: inotify follows the folder itself, so a folder renamed or moved
// keeps its key. The folder tree watches every folder it has read this way.
class TFolderSetWatch : public QObject {
    Q_OBJECT

public:
    explicit TFolderSetWatch(QObject* parent = nullptr);
    ~TFolderSetWatch() override;

    // Watches the folder at path (bytes) under key; false when it cannot be
    // (no inotify, watches used up, or Limit reached): its changes are then
    // learnt from a refresh alone.
    bool Add(quint64 key, const QByteArray& path);
    void Remove(quint64 key);
    int Count() const { return int(Keys.size()); }
    // The most folders watched at once.
    static constexpr int Limit = 1024;

signals:
    // These folders may have gained, lost or renamed entries; a key whose
    // folder went away comes once more and is forgotten.
    void FoldersChanged(const QList<quint64>& keys);

private:
    int Fd = -1;
    QSocketNotifier* Notifier = nullptr;
    QTimer* Gather;
    QHash<int, quint64> KeyOfWatch;
    QHash<quint64, int> WatchOfKey;
    QSet<quint64> Keys;
    QSet<quint64> Changed;

    void ReadEvents();
    void Report();
};
