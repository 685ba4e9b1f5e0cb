#pragma once

#include <cstddef>

// The processors this process may run on: those of its CPU affinity
// (taskset, a container's cpuset), which may be far fewer than the
// machine has; at least 1.
unsigned UsableCores();

// How many threads to use for `count` files on this machine: one for a
// few files; for many, every usable core when reading, and more threads
// than cores when writing, since each write waits for the disk to confirm
// it (fsync) and the disk confirms waiting writes together.
unsigned DefaultJobs(std::size_t count, bool writes);
