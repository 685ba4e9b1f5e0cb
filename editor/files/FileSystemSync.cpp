/*
 * Holds one open descriptor per device until Finish syncs and closes them; the destructor only
 * closes, so Finish has to run first.
 */
#include "editor/files/FileSystemSync.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileSystemSync::~TFileSystemSync() {
    for (const auto& [device, fd] : Devices)
        close(fd);
}

void TFileSystemSync::Remember(dev_t device, const std::string& path) {
    if (Devices.count(device)) return;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == device) {
        Devices.emplace(device, fd);
        return;
    }
    if (fd >= 0) close(fd);
    Everything = true;
}

int TFileSystemSync::Finish() {
    int failed = 0;
    for (const auto& [device, fd] : Devices) {
        // Keeps the first errno but goes on, so one failing file system does not leave the others
        // unsynced.
        if (syncfs(fd) != 0 && failed == 0) failed = errno;
        close(fd);
    }
    Devices.clear();
    if (Everything) sync();
    Everything = false;
    return failed;
}
