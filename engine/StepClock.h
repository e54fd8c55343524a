#pragma once

// Turns the stream of samples into a step index and a phase within the step. Steps come in
// pairs that the swing splits unevenly; the clock counts over a cycle of stepCount pairs and
// reports steps modulo stepCount. A plain value type used on the audio thread only.
namespace quellwort
{
struct StepClock
{
    float sampleRate = 0.0f;
    float sampleInPair = 0.0f;
    float pairLength = 0.0f;
    float firstStepLength = 0.0f;
    float secondStepLength = 0.0f;
    float firstStepScale = 0.0f;
    float secondStepScale = 0.0f;
    int inSecondStep = 0;
    int pairStart = 0;
    int stepCount = 16;
    float cycleLength = 0.0f;

    // Sets the timing for the coming block; stepCount is already in 1..32.
    void setTiming (int newStepCount, double rateRatio, float swing, float tempo) noexcept;

    // Writes each sample's step and phase into the outputs that are given, then moves on.
    // With both outputs null this is a seek by numSamples.
    void advance (int* steps, float* phases, int numSamples) noexcept;
};
} // namespace quellwort
