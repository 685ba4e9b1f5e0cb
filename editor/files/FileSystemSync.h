#pragma once

#include <map>
#include <string>
#include <sys/types.h>

// The file systems a batch wrote to, each synced once when it is done
// (syncfs), so that thousands of files wait for the disk together rather
// than one by one. Each is reached through a descriptor of its own, opened
// on a file of it: the written file's own descriptor would keep its lock.
class TFileSystemSync {
public:
    TFileSystemSync() = default;
    ~TFileSystemSync();
    TFileSystemSync(const TFileSystemSync&) = delete;
    TFileSystemSync& operator=(const TFileSystemSync&) = delete;

    // The file system of the file at `path`, which was written to and is
    // `device`; when the name leads elsewhere now, every file system is
    // synced at the end.
    void Remember(dev_t device, const std::string& path);
    // Syncs them and forgets them: 0, or the errno of the first sync that
    // failed.
    int Finish();

private:
    std::map<dev_t, int> Devices; // device -> a descriptor on it
    bool Everything = false;
};
