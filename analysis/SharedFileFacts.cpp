#include "analysis/SharedFileFacts.h"

#include "analysis/FileFacts.h"

TSharedFileFacts::TSharedFileFacts() : TSharedFileFacts(DiskLabelFolder) {}

TSharedFileFacts::TSharedFileFacts(std::string labelFolder) : LabelFolder(std::move(labelFolder)) {}

std::string TSharedFileFacts::FullPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return FullPathIn({}, path);
    std::string working;
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (!Working) Working = WorkingFolder();
        working = *Working;
    }
    return FullPathIn(working, path);
}

std::string TSharedFileFacts::VolumeLabel(dev_t device) {
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (const auto known = Labels.find(device); known != Labels.end()) return known->second;
    }
    // Looked up outside the lock: two threads may both look a new device
    // up, and find the same label.
    std::string label = GetVolumeLabelOfDeviceIn(LabelFolder, device);
    std::lock_guard<std::mutex> lock(Mutex);
    return Labels.emplace(device, std::move(label)).first->second;
}
