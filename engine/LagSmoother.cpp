/*
 * Runs the input through two one-pole low-pass stages in series that share one coefficient,
 * recomputed only when the lag changes; prepare() must run before smooth().
 */
#include "engine/LagSmoother.h"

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
    // An empty block leaves the seed pending for the next one.
    if (seedPending && numSamples > 0)
    {
        stage1 = stage2 = in[0];
        seedPending = false;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        if (lagSeconds[k] != cachedLag)
        {
            cachedLag = lagSeconds[k];
            const auto x = 1.0f - inverseSampleRate / cachedLag;
            // At 48000 Hz and a lag of 0.01 s, x is about 0.9979 and the coefficient about 0.0104.
            cachedCoefficient = 1.0f - std::pow (x, 5.0f);
        }

        const auto c = cachedCoefficient;
        stage1 = (in[k] - stage1) * c + stage1;
        stage2 = (stage1 - stage2) * c + stage2;
        out[k] = stage2;
    }
}
} // namespace quellwort
