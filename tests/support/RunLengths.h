#pragma once

#include <utility>
#include <vector>

namespace testsupport
{
// (value, how many times in a row) for each run of equal values: steps and how long they last.
inline std::vector<std::pair<int, int>> runLengths (const std::vector<int>& values)
{
    std::vector<std::pair<int, int>> runs;
    for (auto value : values)
    {
        if (runs.empty() || runs.back().first != value)
            runs.push_back ({value, 0});
        ++runs.back().second;
    }
    return runs;
}
} // namespace testsupport
