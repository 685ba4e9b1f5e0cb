#pragma once

#include <algorithm>
#include <vector>

// The figures the window benchmarks print for their runs.

// The middle value of the runs (the upper one of an even count).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double Worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}
