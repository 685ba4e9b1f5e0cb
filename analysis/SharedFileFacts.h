#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>

// Facts that the analyses of many files in one run share, asked of the
// system once instead of once a file: the working folder that relative
// names are put behind, and the volume label of each device. A program
// that analyses a folder of files hands one to each analysis; it must not
// change its working folder while the object is in use, and a label
// changed meanwhile is not seen. Safe to use from several threads.
class TSharedFileFacts {
public:
    TSharedFileFacts();
    // With another folder of label links (tests build one).
    explicit TSharedFileFacts(std::string labelFolder);

    // FullPath, with the working folder taken once.
    std::string FullPath(std::string_view path);
    // GetVolumeLabelOfDevice, looked up once a device.
    std::string VolumeLabel(dev_t device);

private:
    // What the look-ups found, read by every analysis without a lock (a
    // lock taken twice a file by every thread made the threads queue for
    // it): the working folder, set once, and the labels of the first
    // devices, each entry filled before the count that publishes it.
    struct TLabel {
        dev_t Device = 0;
        std::string Label;
    };
    static constexpr std::size_t KnownDevices = 16;

    std::string LabelFolder;
    std::once_flag WorkingTaken;
    std::string Working;
    std::array<TLabel, KnownDevices> Known;
    std::atomic<std::size_t> KnownCount{0};
    // Entries are added under the lock, and the devices past the first
    // few are kept and read under it.
    std::mutex Mutex;
    std::map<dev_t, std::string> MoreLabels;
};
