#pragma once

// Two one-pole stages that smooth the envelope; each stage's time constant is about a fifth of
// the per-sample lag time. A plain value type used on the audio thread only.
namespace quellwort
{
struct LagSmoother final
{
    float inverseSampleRate = 0.0f;
    float stage1 = 0.0f;
    float stage2 = 0.0f;
    bool seedPending = false;

    // The coefficient of the last lag time seen: a settled lag needs no new power per sample.
    float cachedLag = 0.0f;
    float cachedCoefficient = 0.0f;

    void prepare (float sampleRate) noexcept;
    void markForSeed() noexcept { seedPending = true; }

    // out may be the same array as in.
    void smooth (const float* in, const float* lagSeconds, float* out, int numSamples) noexcept;
};
} // namespace quellwort
