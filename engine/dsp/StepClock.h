#pragma once

// Turns the stream of samples into a step index and a phase within the step. Steps come in
// pairs that the swing splits unevenly; the clock counts over a cycle of stepCount pairs and
// reports steps modulo stepCount. A plain value type used on the audio thread only.
namespace quellwort
{
struct StepClock final
{
    float sampleRate = 0.0f;
    // Double precision: a float counter stops moving once a pair is longer than 2^24 samples,
    // which legal settings reach (rate 16/1 at 192 kHz below about 88 beats per minute).
    double sampleInPair = 0.0;
    float pairLength = 0.0f;
    float firstStepLength = 0.0f;
    float secondStepLength = 0.0f;
    float firstStepScale = 0.0f;
    float secondStepScale = 0.0f;
    int inSecondStep = 0;
    int pairStart = 0;
    int stepCount = 16;
    float cycleLength = 0.0f;

    // Sets the timing for the coming block: stepCount already in 1..32, rateRatio and tempo
    // positive (see usableTempo).
    void setTiming (int newStepCount, double rateRatio, float swing, float tempo) noexcept;

    // Writes each sample's step and phase into the outputs that are given, then moves on.
    // With both outputs null this is a seek by numSamples.
    void advance (int* steps, float* phases, int numSamples) noexcept;

    // Places the clock where a seek from the start of the cycle over the whole samples of
    // positionInSamples would leave it (whole cycles removed first, a negative position counted
    // back from the cycle's end), in constant time whatever the length of the cycle.
    void placeAt (double positionInSamples) noexcept;
};

// The tempo the clock runs at for a host's reported bpm: the host's value when it is a positive
// finite number that stays positive and finite in single precision, else 120. Anything else
// would make a step infinitely long or not a number.
double usableTempo (double reportedBpm) noexcept;
} // namespace quellwort
