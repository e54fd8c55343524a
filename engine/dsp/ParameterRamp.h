#pragma once

// Per-sample glide of one continuous parameter towards its latest target, about 63 % of the way
// in 50 ms at any sample rate. A plain value type used on the audio thread only.
namespace quellwort
{
struct ParameterRamp final
{
    float coefficient = 0.0f;
    float current = 0.0f;
    bool seedPending = false;

    void prepare (float sampleRate) noexcept;
    void markForSeed() noexcept { seedPending = true; }
    void rampTo (float target, float* out, int numSamples) noexcept;
};
} // namespace quellwort
