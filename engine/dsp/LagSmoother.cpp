#include "engine/dsp/LagSmoother.h"

#include <cmath>

namespace quellwort
{
void LagSmoother::prepare (float sampleRate) noexcept
{
    inverseSampleRate = 1.0f / sampleRate;
    cachedLag = 0.0f; // no lag time is 0, so the first sample computes its coefficient
}

void LagSmoother::smooth (const float* in, const float* lagSeconds, float* out, int numSamples) noexcept
{
    if (seedPending && numSamples > 0)
    {
        stage1 = stage2 = in[0];
        seedPending = false;
    }

    // The state lives in locals for the loop: out may alias them for all the compiler knows.
    auto s1 = stage1, s2 = stage2, lag = cachedLag, c = cachedCoefficient;

    for (int k = 0; k < numSamples; ++k)
    {
        if (lagSeconds[k] != lag)
        {
            lag = lagSeconds[k];
            const auto x = 1.0f - inverseSampleRate / lag;
            c = 1.0f - std::pow (x, 5.0f);
        }

        s1 = (in[k] - s1) * c + s1;
        s2 = (s1 - s2) * c + s2;
        out[k] = s2;
    }

    stage1 = s1;
    stage2 = s2;
    cachedLag = lag;
    cachedCoefficient = c;
}
} // namespace quellwort
