#pragma once

#include <map>
#include <mutex>
#include <optional>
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
    std::string LabelFolder;
    std::mutex Mutex;
    std::optional<std::string> Working;
    std::map<dev_t, std::string> Labels;
};
