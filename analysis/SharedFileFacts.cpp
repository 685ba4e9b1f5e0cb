/*
 * Answers two questions for many threads while asking the system as rarely as it can: which path a
 * relative name makes behind the working folder, and which label a device has. A label is sought
 * first in the published part of a fixed array, then in a map under the mutex, and last in the
 * system; the answer goes into the array, or into the map once the array is full.
 */
#include "analysis/SharedFileFacts.h"

#include "analysis/FileFacts.h"

TSharedFileFacts::TSharedFileFacts() : TSharedFileFacts(DiskLabelFolder) {}

TSharedFileFacts::TSharedFileFacts(std::string labelFolder) : LabelFolder(std::move(labelFolder)) {}

std::string TSharedFileFacts::FullPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return FullPathIn({}, path);
    std::call_once(WorkingTaken, [this] { Working = WorkingFolder(); });
    return FullPathIn(Working, path);
}

std::string TSharedFileFacts::VolumeLabel(dev_t device) {
    const std::size_t known = KnownCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < known; ++i)
        if (Known[i].Device == device) return Known[i].Label;
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (const auto more = MoreLabels.find(device); more != MoreLabels.end())
            return more->second;
    }
    // Looked up outside the lock: two threads may both look a new device
    // up, and find the same label; the first to come back keeps it.
    std::string label = GetVolumeLabelOfDeviceIn(LabelFolder, device);
    std::lock_guard<std::mutex> lock(Mutex);
    const std::size_t count = KnownCount.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i)
        if (Known[i].Device == device) return Known[i].Label;
    if (const auto more = MoreLabels.find(device); more != MoreLabels.end()) return more->second;
    if (count < KnownDevices) {
        Known[count] = {device, label};
        // Pairs with the acquire load at the top: whoever reads the new count also sees the
        // finished entry, which is not written again.
        KnownCount.store(count + 1, std::memory_order_release);
        return label;
    }
    return MoreLabels.emplace(device, std::move(label)).first->second;
}
