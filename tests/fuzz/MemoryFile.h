#pragma once

// A file that lives in memory (memfd) but has a path, so that fuzz targets
// can hand arbitrary contents to code that opens files by name without
// touching the disk. One per target, reused for every input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

class TMemoryFile {
public:
    TMemoryFile() : Fd(memfd_create("korvid-fuzz", MFD_CLOEXEC)) {
        if (Fd < 0) std::abort();
        Name = "/proc/self/fd/" + std::to_string(Fd);
    }
    ~TMemoryFile() { close(Fd); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    const std::string& Path() const { return Name; }

    // Makes `data` the whole contents.
    void Replace(const std::uint8_t* data, std::size_t size) const {
        if (ftruncate(Fd, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(Fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }

    std::vector<unsigned char> Contents() const {
        std::vector<unsigned char> bytes;
        unsigned char buffer[4096];
        for (off_t at = 0;; at += static_cast<off_t>(sizeof buffer)) {
            const ssize_t n = pread(Fd, buffer, sizeof buffer, at);
            if (n < 0) std::abort();
            bytes.insert(bytes.end(), buffer, buffer + n);
            if (n < static_cast<ssize_t>(sizeof buffer)) return bytes;
        }
    }

private:
    int Fd;
    std::string Name;
};
