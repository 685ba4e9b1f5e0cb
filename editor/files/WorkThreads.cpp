#include "editor/files/WorkThreads.h"

#include <algorithm>
#include <thread>

unsigned DefaultJobs(std::size_t count, bool writes) {
    // Starting threads costs more than a few small files take.
    constexpr std::size_t FilesPerThread = 16;
    constexpr unsigned WritingThreads = 32;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    unsigned most = writes ? std::max(cores, WritingThreads) : cores;
    std::size_t wanted = (count + FilesPerThread - 1) / FilesPerThread;
    return static_cast<unsigned>(std::clamp<std::size_t>(wanted, 1, most));
}
