#include "editor/RandomPatternValues.h"

#include "engine/dsp/PatternData.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace quellwort::RandomPatternValues
{
namespace
{
// Every formula divides by the largest draw after any product, all in single precision.
constexpr float drawRange = (float) maximumDraw;

struct RuntimeDraws final : public DrawSource
{
    int next() noexcept override { return draw(); }
};
} // namespace

int draw() noexcept
{
    // The values are defined on a generator of 0 to 32767. Where the runtime's range is wider
    // (glibc: 0 to 2^31 - 1), its top 15 bits are such a generator, uniform and never seeded.
    static_assert (RAND_MAX == maximumDraw || RAND_MAX == INT_MAX, "no 15-bit reduction for this RAND_MAX");
    if constexpr (RAND_MAX == maximumDraw)
        return std::rand();
    else
        return std::rand() >> 16;
}

DrawSource& runtimeDraws() noexcept
{
    static RuntimeDraws runtime;
    return runtime;
}

float levelFrom (int r) noexcept
{
    return (float) r / drawRange;
}

float polarityFrom (int r) noexcept
{
    return std::round ((float) r / drawRange);
}

float divisionsFrom (int r) noexcept
{
    return std::floor ((float) r * 3.99f / drawRange);
}

float typeFrom (int r) noexcept
{
    return std::floor ((float) r * 5.99f / drawRange);
}

bool chance (float probability, DrawSource& draws) noexcept
{
    return (float) draws.next() / drawRange < probability;
}

float level (DrawSource& draws) noexcept
{
    return levelFrom (draws.next());
}

float polarity (DrawSource& draws) noexcept
{
    return polarityFrom (draws.next());
}

float divisions (DrawSource& draws) noexcept
{
    return divisionsFrom (draws.next());
}

float type (DrawSource& draws) noexcept
{
    return typeFrom (draws.next());
}

float sparseDivisions (DrawSource& draws) noexcept
{
    return chance (0.25f, draws) ? divisions (draws) : 0.0f;
}

float laneValue (int lane, DrawSource& draws) noexcept
{
    switch (lane)
    {
    case levelLane:
        return level (draws);
    case polarityLane:
        return polarity (draws);
    case divisionsLane:
        return sparseDivisions (draws);
    case typeLane:
        return type (draws);
    default:
        return 0.0f;
    }
}
} // namespace quellwort::RandomPatternValues
