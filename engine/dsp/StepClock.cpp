#include "engine/dsp/StepClock.h"

#include <cfloat>
#include <cmath>

namespace quellwort
{
void StepClock::setTiming (int newStepCount, double rateRatio, float swing, float tempo) noexcept
{
    stepCount = newStepCount;
    // One step lasts rateRatio whole notes of four beats each.
    pairLength = (float) rateRatio * 480.0f * sampleRate / tempo;
    cycleLength = (float) stepCount * pairLength;
    firstStepLength = pairLength * swing;
    secondStepLength = (1.0f - swing) * pairLength;
    firstStepScale = 1.0f / firstStepLength;
    secondStepScale = 1.0f / secondStepLength;
}

void StepClock::advance (int* steps, float* phases, int numSamples) noexcept
{
    // The counters live in locals for the loop: the outputs may alias the fields for all the
    // compiler knows.
    auto sample = sampleInPair;
    auto start = pairStart;
    auto second = inSecondStep;
    const auto count = stepCount;
    const auto pair = (double) pairLength;
    const auto first = (double) firstStepLength;
    const auto firstScale = (double) firstStepScale;
    const auto secondScale = (double) secondStepScale;

    for (int k = 0; k < numSamples; ++k)
    {
        if (steps != nullptr)
        {
            const auto s = start + second;
            auto step = s < count ? s : s - count;

            // Only after the step count shrank below the current pair while stopped: the pair
            // may lie more than one pass beyond the new length, and no step outside the
            // pattern may be played.
            if (step >= count)
                step %= count;

            steps[k] = step;
        }

        if (phases != nullptr)
            phases[k] =
                sample < first ? (float) (sample * firstScale) : (float) ((sample - first) * secondScale);

        sample += 1.0;

        if (sample >= pair)
        {
            start += 2;
            sample -= pair;
        }

        second = first <= sample ? 1 : 0;

        if (start >= 2 * count)
            start = 0;
    }

    sampleInPair = sample;
    pairStart = start;
    inSecondStep = second;
}

void StepClock::placeAt (double positionInSamples) noexcept
{
    const auto cycle = (double) cycleLength;
    auto position = std::isfinite (positionInSamples) && cycle > 0.0 ? positionInSamples : 0.0;

    position = std::fmod (position, cycle);
    if (position < 0.0)
        position = std::fmod (position + cycle, cycle);

    sampleInPair = 0.0;
    pairStart = 0;
    inSecondStep = 0;

    const auto seekSamples = std::floor (position);
    if (! (seekSamples > 0.0))
        return;

    const auto pair = (double) pairLength;
    double wraps = 0.0;

    if (! std::isfinite (pair))
    {
        // A tempo too slow for single precision: the pair never ends.
        sampleInPair = seekSamples;
    }
    else if (pair > 1.0)
    {
        // Each sample adds one and each wrap takes a pair away, so the counter ends at
        // seekSamples - wraps * pair, in [0, pair). The products are exact in double; the
        // corrections catch a quotient that rounded across a whole number.
        wraps = std::floor (seekSamples / pair);
        sampleInPair = seekSamples - wraps * pair;

        if (sampleInPair < 0.0)
        {
            wraps -= 1.0;
            sampleInPair += pair;
        }
        else if (sampleInPair >= pair)
        {
            wraps += 1.0;
            sampleInPair -= pair;
        }
    }
    else
    {
        // A pair of a sample or less wraps on every sample, one pair at a time.
        wraps = seekSamples;
        sampleInPair = seekSamples - seekSamples * pair;
    }

    pairStart = 2 * (int) std::fmod (wraps, (double) stepCount);
    inSecondStep = (double) firstStepLength <= sampleInPair ? 1 : 0;
}

double usableTempo (double reportedBpm) noexcept
{
    const auto representable = reportedBpm > 0.0 && reportedBpm <= (double) FLT_MAX;
    return representable && (float) reportedBpm > 0.0f ? reportedBpm : 120.0;
}
} // namespace quellwort
