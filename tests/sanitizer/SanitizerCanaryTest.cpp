// The sanitizer build is only worth its time if a fault in the project's
// code really ends the test that meets it. Each case makes one such fault
// in a child process and expects the child to die with the sanitizer's
// report, so a build that lost its instrumentation, or options that let a
// report go by, fail here instead of passing everything silently.

#include <climits>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

namespace {

// Each fault sits in a function of its own that the optimiser may not fold
// away, with the offending value read through a volatile.

__attribute__((noinline)) void WritePastTheEnd() {
    int* block = new int[4];
    volatile int index = 4;
    block[index] = 1;
    delete[] block;
}

__attribute__((noinline)) void UseAfterFree() {
    int* block = new int[4];
    delete[] block;
    volatile int* dangling = block;
    dangling[0] = 1;
}

volatile int Sink;

// The sum is stored, since a result nobody reads may be dropped with its
// check.
__attribute__((noinline)) void OverflowASignedInt() {
    volatile int big = INT_MAX;
    Sink = big + 1;
}

__attribute__((noinline)) void LoseABlock() {
    volatile char* block = new char[4096];
    block[0] = 1;
    block = nullptr;
}

__attribute__((noinline)) void LeakThenCheck() {
    LoseABlock();
    __lsan_do_leak_check();
}

class SanitizerCanary : public ::testing::Test {
protected:
    // A fresh process per death, so a fork of a threaded runner cannot
    // confuse the leak checker.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SanitizerCanary, AddressFaultsEndTheProcess) {
    // The object-size check of the undefined-behaviour sanitizer may see
    // the bad store before the address sanitizer does.
    EXPECT_DEATH(WritePastTheEnd(), "heap-buffer-overflow|insufficient space");
    EXPECT_DEATH(UseAfterFree(), "heap-use-after-free");
}

TEST_F(SanitizerCanary, UndefinedBehaviourEndsTheProcess) {
    EXPECT_DEATH(OverflowASignedInt(), "signed integer overflow");
}

TEST_F(SanitizerCanary, LeaksEndTheProcess) {
    EXPECT_DEATH(LeakThenCheck(), "detected memory leaks");
}

} // namespace
