#include "editor/files/WorkThreads.h"

#include <algorithm>
#include <cerrno>
#include <sched.h>
#include <thread>

unsigned UsableCores() {
    // A machine with more processors than a cpu_set_t holds needs a larger
    // set; the kernel says EINVAL while the set is too small.
    for (int size = CPU_SETSIZE; size <= (1 << 16); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(size);
        if (!set) break;
        const std::size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, set);
        const int rc = sched_getaffinity(0, bytes, set);
        const int count = rc == 0 ? CPU_COUNT_S(bytes, set) : 0;
        const int error = errno;
        CPU_FREE(set);
        if (rc == 0) return static_cast<unsigned>(std::max(count, 1));
        if (error != EINVAL) break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned DefaultJobs(std::size_t count, bool waitsForDisk) {
    // Starting threads costs more than a few small files take.
    constexpr std::size_t FilesPerThread = 16;
    constexpr unsigned DiskThreads = 32;
    const unsigned cores = UsableCores();
    const unsigned most = waitsForDisk ? std::max(cores, DiskThreads) : cores;
    const std::size_t wanted = (count + FilesPerThread - 1) / FilesPerThread;
    return static_cast<unsigned>(std::clamp<std::size_t>(wanted, 1, most));
}
