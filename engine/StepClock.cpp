/*
 * Turns rate, swing and tempo into the lengths in samples of a pair's two steps, with their
 * reciprocals.
 */
#include "engine/StepClock.h"

namespace quellwort
{
void StepClock::setTiming (int newStepCount, double rateRatio, float swing, float tempo) noexcept
{
    stepCount = newStepCount;
    // A ratio of 1/16 at 120 bpm and 48000 Hz gives 12000 samples, split 6000 and 6000 at swing
    // 0.5.
    pairLength = (float) rateRatio * 480.0f * sampleRate / tempo;
    cycleLength = (float) stepCount * pairLength;
    firstStepLength = pairLength * swing;
    secondStepLength = (1.0f - swing) * pairLength;
    firstStepScale = 1.0f / firstStepLength;
    secondStepScale = 1.0f / secondStepLength;
}

void StepClock::advance (int* steps, float* phases, int numSamples) noexcept
{
    // Placeholder until the signal path lands: every sample is step 0, phase 0.
    for (int k = 0; k < numSamples; ++k)
    {
        if (steps != nullptr)
            steps[k] = 0;
        if (phases != nullptr)
            phases[k] = 0.0f;
    }
}
} // namespace quellwort
