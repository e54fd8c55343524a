#include "engine/dsp/ParameterRamp.h"

#include <algorithm>
#include <cmath>

namespace quellwort
{
void ParameterRamp::prepare (float sampleRate) noexcept
{
    // About 63 % of the way to a new target in 50 ms, whatever the sample rate.
    coefficient = 1.0f - std::pow (1.0f - 1.0f / (0.25f * sampleRate), 5.0f);
}

void ParameterRamp::rampTo (float target, float* out, int numSamples) noexcept
{
    if (seedPending)
    {
        current = target;
        seedPending = false;
    }

    if (current == target)
    {
        std::fill (out, out + std::max (numSamples, 0), target);
        return;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        current = (target - current) * coefficient + current;
        out[k] = current;
    }
}
} // namespace quellwort
