#pragma once

#include <cstddef>

// How many threads to use for `count` files on this machine: one for a
// few files; for many, every core when reading, and more threads than
// cores when writing, since each write waits for the disk to confirm it
// (fsync) and the disk confirms waiting writes together.
unsigned DefaultJobs(std::size_t count, bool writes);
