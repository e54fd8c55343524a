#pragma once

#include <cstddef>
#include <vector>

// Where to cut a document to show that a reader refuses it cut short: every byte of each closing
// tag up to its '>' (the cuts the framework's parser would read as a whole document closed
// there), and every 101st byte besides. Header-only, so the host tests use it too.
namespace testsupport
{
inline std::vector<size_t> cutPointsOf (const char* bytes, size_t size)
{
    std::vector<size_t> cuts;

    for (size_t i = 0; i < size; ++i)
    {
        if (i % 101 == 0)
            cuts.push_back (i);

        if (i + 1 < size && bytes[i] == '<' && bytes[i + 1] == '/')
        {
            for (auto k = i; k < size; ++k)
            {
                cuts.push_back (k);
                if (bytes[k] == '>')
                    break;
            }
        }
    }

    return cuts;
}
} // namespace testsupport
