// The job count follows the processors the process may use, not the
// machine's: under `taskset -c 0,1` a run of many files takes two threads.

#include "editor/files/WorkThreads.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <vector>

namespace {

// Narrows this thread's affinity to some of the processors it has, and
// puts the old set back when it goes.
class TAffinity {
public:
    TAffinity() { Saved = sched_getaffinity(0, sizeof Old, &Old) == 0; }
    ~TAffinity() {
        if (Saved) sched_setaffinity(0, sizeof Old, &Old);
    }

    std::vector<int> Allowed() const {
        std::vector<int> cpus;
        for (int cpu = 0; Saved && cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &Old)) cpus.push_back(cpu);
        return cpus;
    }
    bool Keep(const std::vector<int>& cpus) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : cpus)
            CPU_SET(cpu, &set);
        return sched_setaffinity(0, sizeof set, &set) == 0;
    }

private:
    cpu_set_t Old;
    bool Saved = false;
};

TEST(WorkThreads, FollowTheAffinity) {
    TAffinity affinity;
    const std::vector<int> cpus = affinity.Allowed();
    if (cpus.size() < 3) GTEST_SKIP() << "needs at least 3 usable processors, has " << cpus.size();
    EXPECT_EQ(UsableCores(), cpus.size());
    for (std::size_t keep : {1u, 2u}) {
        ASSERT_TRUE(affinity.Keep({cpus.begin(), cpus.begin() + keep}));
        EXPECT_EQ(UsableCores(), keep);
        EXPECT_EQ(DefaultJobs(50000, false), keep);
        // Writers wait for the disk, so they keep their many threads.
        EXPECT_EQ(DefaultJobs(50000, true), 32u);
        // A few files never take more than one thread.
        EXPECT_EQ(DefaultJobs(10, false), 1u);
    }
}

} // namespace
