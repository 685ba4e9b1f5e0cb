#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <vector>

class QSocketNotifier;

// One entry of the places box.
struct TPlace {
    QString Caption;
    QString Path;
};

// What the places need of one line of /proc/self/mountinfo.
struct TMount {
    QString Root;   // the folder of the file system that is mounted ("/" for all of it)
    QString Point;  // where it is mounted
    QString Type;   // the file system type
    QString Source; // the device or share
};

// The mounts of text in the format of /proc/self/mountinfo, with the octal
// escapes of names decoded. Lines that do not parse are left out.
std::vector<TMount> ParseMountInfo(const QByteArray& text);

// The places of a system: "/", the home folder, then the volumes a user
// browses (disks, removable media, network shares), each once and in path
// order, captioned with their disk label (labels: device path to label)
// when they have one. Pseudo and system file systems and bind mounts of a
// folder are left out. Nothing is examined on the disk, so a dead network
// mount cannot hold this up.
std::vector<TPlace> PlacesOf(const std::vector<TMount>& mounts, const QString& home,
                             const std::map<QString, QString>& labels = {});

// The places of this system: the mount table of /proc/self/mountinfo and
// the labels of /dev/disk/by-label, neither of which waits on a volume.
std::vector<TPlace> SystemPlaces(const QString& home);

// Watches the mount table: Changed is raised after a volume was mounted or
// unmounted (the kernel marks /proc/self/mountinfo then).
class TMountWatcher : public QObject {
    Q_OBJECT

public:
    explicit TMountWatcher(QObject* parent = nullptr);
    ~TMountWatcher() override;

signals:
    void Changed();

private:
    int Fd = -1;
    QSocketNotifier* Notifier = nullptr;
};
