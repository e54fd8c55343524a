#include "engine/LagSmoother.h"

#include <cmath>

namespace quellwort
{
void LagSmoother::smooth (const float* in, const float* lagSeconds, float* out, int numSamples) noexcept
{
    if (seedPending && numSamples > 0)
    {
        stage1 = stage2 = in[0];
        seedPending = false;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        const auto x = 1.0f - inverseSampleRate / lagSeconds[k];
        const auto c = 1.0f - std::pow (x, 5.0f);
        stage1 = (in[k] - stage1) * c + stage1;
        stage2 = (stage1 - stage2) * c + stage2;
        out[k] = stage2;
    }
}
} // namespace quellwort
