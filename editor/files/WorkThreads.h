#pragma once

#include <cstddef>

// The processors this process may run on: those of its CPU affinity
// (taskset, a container's cpuset), which may be far fewer than the
// machine has; at least 1.
unsigned UsableCores();

// How many threads to use for `count` files on this machine: one for a
// few files; for many, every usable core, and more threads than cores for
// work that waits for the disk (writes synced one by one, reads of files
// that may not be in the page cache), since the disk serves waiting
// requests together.
unsigned DefaultJobs(std::size_t count, bool waitsForDisk);
