/*
 * Checks a clock that turns a running sample count into a step index and a phase within that step,
 * with steps timed in pairs so that swing can lengthen one and shorten the other. Rate, step
 * count, swing and tempo are first turned into lengths in samples; advance then moves the
 * position, and placeAt jumps to one. The tests use lengths worked out by hand, small clocks whose
 * samples can be counted, and a slow seek as the reference for the jump. Since the position
 * survives a change of timing, they also cover what happens when the pattern shrinks beneath it.
 */
#include "engine/dsp/StepClock.h"
#include "support/RunLengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using quellwort::StepClock;

namespace
{
// The sample rate has to be set before setTiming, which derives the lengths from it. The position
// stays at the start of the cycle until a test moves it.
StepClock makeClock (float sampleRate, int steps, double ratio, float swing, float bpm)
{
    StepClock clock;
    clock.sampleRate = sampleRate;
    clock.setTiming (steps, ratio, swing, bpm);
    return clock;
}

// (step, number of consecutive samples on it) over the next numSamples samples.
std::vector<std::pair<int, int>> stepRuns (StepClock& clock, int numSamples)
{
    // The clock is taken by reference and moves on by numSamples, so a second call would continue
    // where this one ended. Phases are not needed, and advance accepts null for either output.
    std::vector<int> steps ((size_t) numSamples);
    clock.advance (steps.data(), nullptr, numSamples);
    return testsupport::runLengths (steps);
}

TEST (StepClockTiming, StepAndCycleLengthsFollowRateSwingAndTempo)
{
    struct Case
    {
        float sampleRate, bpm;
        double ratio;
        float swing;
        int steps;
        float pair, first, second, cycle;
    };

    // At 120 beats per minute and 48 kHz a whole note is 96 000 samples, so 1/16 is 6000 and a
    // pair 12 000. Swing is the first step's share of the pair: 0.8 gives 9600 and 2400. The cycle
    // is one pair for each step, 32 * 12 000 = 384 000, which is two passes through the pattern,
    // so an odd count also ends on a whole pair.
    const Case cases[] = {
        {48000.0f, 120.0f, 1.0 / 16.0, 0.5f, 32, 12000.0f, 6000.0f, 6000.0f, 384000.0f},
        {48000.0f, 120.0f, 1.0 / 16.0, 0.8f, 32, 12000.0f, 9600.0f, 2400.0f, 384000.0f},
        {48000.0f, 60.0f, 1.0 / 16.0, 0.5f, 3, 24000.0f, 12000.0f, 12000.0f, 72000.0f},
        {44100.0f, 120.0f, 3.0 / 8.0, 0.2f, 5, 66150.0f, 13230.0f, 52920.0f, 330750.0f},
        {48000.0f, 120.0f, 16.0, 0.5f, 32, 3072000.0f, 1536000.0f, 1536000.0f, 98304000.0f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.ratio << " swing " << c.swing << " bpm " << c.bpm);
        const auto clock = makeClock (c.sampleRate, c.steps, c.ratio, c.swing, c.bpm);
        EXPECT_FLOAT_EQ (clock.pairLength, c.pair);
        EXPECT_FLOAT_EQ (clock.firstStepLength, c.first);
        EXPECT_FLOAT_EQ (clock.secondStepLength, c.second);
        EXPECT_FLOAT_EQ (clock.cycleLength, c.cycle);
        // The scale is the reciprocal of the step's length, so a position within the step times
        // the scale gives the phase.
        EXPECT_FLOAT_EQ (clock.firstStepScale * c.first, 1.0f);
        EXPECT_FLOAT_EQ (clock.secondStepScale * c.second, 1.0f);
    }
}

TEST (StepClockAdvance, OddStepCountAlternatesLongAndShortStepsBetweenPasses)
{
    // A pair of 10 samples, 80 % swing: steps of 8 and 2 samples.
    auto clock = makeClock (2.5f, 3, 1.0, 0.8f, 120.0f);
    // With three steps the pairs are 0-1, 2-0 and 1-2, so step 0 is long in the first pass and
    // short in the second. After 30 samples the cycle repeats; 60 samples show it twice.
    const std::vector<std::pair<int, int>> expected{{0, 8}, {1, 2}, {2, 8}, {0, 2}, {1, 8}, {2, 2},
                                                    {0, 8}, {1, 2}, {2, 8}, {0, 2}, {1, 8}, {2, 2}};
    EXPECT_EQ (stepRuns (clock, 60), expected);
}

TEST (StepClockAdvance, PhaseRunsFromZeroTowardsOneWithinEachStep)
{
    auto clock = makeClock (2.5f, 3, 1.0, 0.8f, 120.0f);
    std::vector<float> phases (10);
    clock.advance (nullptr, phases.data(), 10);

    // The long step moves by 1/8 a sample and the short one by 1/2. The phase begins again at 0 on
    // a step's first sample and stays below 1.
    const std::vector<float> expected{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.0f, 0.5f};
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_FLOAT_EQ (phases[k], expected[k]) << "sample " << k;
}

TEST (StepClockAdvance, NoSamplesOrFewerDoNothing)
{
    auto clock = makeClock (48000.0f, 32, 1.0 / 16.0, 0.5f, 120.0f);
    // A position away from the start and outputs of -1 make a reset or a stray write visible.
    clock.sampleInPair = 17.0;
    int step = -1;
    float phase = -1.0f;
    clock.advance (&step, &phase, 0);
    clock.advance (&step, &phase, -5);
    EXPECT_EQ (clock.sampleInPair, 17.0);
    EXPECT_EQ (step, -1);
    EXPECT_EQ (phase, -1.0f);
}

TEST (StepClockAdvance, KeepsMovingWhenAPairIsLongerThanSinglePrecisionCanCount)
{
    // Rate 16/1 at 192 kHz and 60 beats per minute: a pair of 24 576 000 samples, beyond 2^24.
    auto clock = makeClock (192000.0f, 32, 16.0, 0.5f, 60.0f);
    ASSERT_GT (clock.pairLength, 16777216.0f);
    // Starts 8 samples below 2^24 and runs 64. In single precision, adding 1 to 16 777 216 gives
    // the same number again, so a float position would stick there.
    clock.sampleInPair = 16777216.0 - 8.0;
    // Has to agree with the position: the second step begins at 12 288 000, half of the pair.
    clock.inSecondStep = 1;

    std::vector<float> phases (64);
    clock.advance (nullptr, phases.data(), 64);
    EXPECT_EQ (clock.sampleInPair, 16777216.0 + 56.0);
    EXPECT_GT (phases.back(), phases.front());

    // ... and reaches the end of the pair.
    clock.sampleInPair = (double) clock.pairLength - 2.0;
    // Two samples are left in the pair that starts at step 0, so step 1 sounds twice and the next
    // pair then begins at step 2.
    std::vector<int> steps (4);
    clock.advance (steps.data(), nullptr, 4);
    EXPECT_EQ (steps, (std::vector<int>{1, 1, 2, 2}));
}

TEST (StepClockAdvance, AfterTheStepCountShrinksTheStepStaysInThePattern)
{
    struct Case
    {
        // pairStart counts through both passes, so with 32 steps it can reach 62, and inSecondStep
        // adds one. The expected step is the remainder of that sum by the new count: 31 with 20
        // steps gives 11, 41 with 16 gives 9, 63 with 3 gives 0.
        int pairStart, inSecondStep, newCount, expectedFirstStep;
    };

    // s - count while that is a step of the pattern; never a step past it.
    const Case cases[] = {
        {30, 0, 20, 10}, {30, 1, 20, 11}, {62, 1, 3, 0}, {62, 0, 1, 0}, {40, 1, 16, 9},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pair start " << c.pairStart << " new count " << c.newCount);
        auto clock = makeClock (48000.0f, 32, 1.0 / 16.0, 0.5f, 120.0f);
        clock.pairStart = c.pairStart;
        clock.inSecondStep = c.inSecondStep;
        // The last sample of the current step, with steps of 6000 samples. The second sample read
        // below therefore crosses into the next step, which has to lie within the shorter pattern
        // as well.
        clock.sampleInPair = c.inSecondStep == 1 ? 11999.0 : 5999.0;
        clock.setTiming (c.newCount, 1.0 / 16.0, 0.5f, 120.0f);

        std::vector<int> steps (2);
        clock.advance (steps.data(), nullptr, 2);
        EXPECT_EQ (steps[0], c.expectedFirstStep);
        EXPECT_GE (steps[1], 0);
        EXPECT_LT (steps[1], c.newCount);
    }
}

// The placement done the slow way, as the reference for the constant-time one: whole cycles
// added to a negative position, the remainder of a cycle taken, then a seek from the cycle's
// start one sample at a time.
void placeSampleBySample (StepClock& clock, double position)
{
    // The loop below needs a finite position, since adding cycles to minus infinity would never
    // reach zero.
    const auto cycle = (double) clock.cycleLength;
    while (position < 0.0)
        position += cycle;
    position = std::fmod (position, cycle);

    clock.sampleInPair = 0.0;
    clock.pairStart = 0;
    clock.inSecondStep = 0;

    // The fraction is dropped, so a position of 1234.75 stands at sample 1234, and placeAt has to
    // do the same.
    for (auto remaining = (int64_t) position; remaining > 0;)
    {
        // advance takes an int, so long distances are walked in pieces of at most 2^30 samples.
        const auto chunk = (int) std::min<int64_t> (remaining, 1 << 30);
        clock.advance (nullptr, nullptr, chunk);
        remaining -= chunk;
    }
}

TEST (StepClockPlacement, ConstantTimePlacementMatchesTheSampleBySampleSeek)
{
    struct Case
    {
        const char* name;
        int steps;
        double ratio;
        float swing, bpm, sampleRate;
        double position; // in samples; a multiple of the cycle where noted
    };

    const double cycle1_16 = 384000.0; // 32 steps at 1/16, 120 bpm, 48 kHz
    const Case cases[] = {
        {"start", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, 0.0},
        {"within the first step", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, 1234.75},
        {"on a step boundary", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, 6000.0},
        {"on a pair boundary", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, 12000.0},
        {"swing 80", 32, 1.0 / 16.0, 0.8f, 120.0f, 48000.0f, 9601.0},
        {"swing 20", 32, 1.0 / 16.0, 0.2f, 120.0f, 48000.0f, 2399.0},
        {"odd count, second pass", 3, 1.0 / 16.0, 0.7f, 120.0f, 48000.0f, 20000.0},
        {"odd count, swing, 5 steps", 5, 3.0 / 8.0, 0.65f, 97.0f, 44100.0f, 700001.5},
        {"fractional pair", 7, 1.0 / 3.0, 0.55f, 133.3f, 44100.0f, 123456.0},
        {"just below the cycle end", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, cycle1_16 - 0.5},
        {"one sample below the cycle end", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, cycle1_16 - 1.0},
        {"at the cycle end", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, cycle1_16},
        {"several cycles on", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, 5.0 * cycle1_16 + 777.0},
        {"pre-roll", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, -3000.0},
        {"pre-roll of several cycles", 3, 1.0 / 16.0, 0.7f, 120.0f, 48000.0f, -100000.5},
        {"just before zero", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, -0.25},
        {"minus one cycle", 32, 1.0 / 16.0, 0.5f, 120.0f, 48000.0f, -cycle1_16},
        {"one step", 1, 1.0 / 4.0, 0.5f, 120.0f, 48000.0f, 40000.0},
        {"pair shorter than a sample", 4, 1.0 / 32.0, 0.5f, 1.0e6f, 48000.0f, 2.0},
        {"pair too long for single precision", 32, 16.0, 0.5f, 1.0e-30f, 48000.0f, 1000.0},
        {"rate 16/1, last pair", 32, 16.0, 0.5f, 120.0f, 48000.0f, 98304000.0 - 1000.0},
        {"rate 16/1, 192 kHz, slow", 32, 16.0, 0.6f, 60.0f, 192000.0f, 3.0 * 24576000.0 - 3.0},
    };

    // Two of the cases traced: -3000 wraps to 381 000, which is 31 pairs and 9000 samples, so the
    // pair starts at 62 and the clock is in its second step. -0.25 wraps to 383 999.75 and becomes
    // sample 383 999, the last of the cycle.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto placed = makeClock (c.sampleRate, c.steps, c.ratio, c.swing, c.bpm);
        // Copied after the timing is set, so both clocks have identical lengths and differ just in
        // how they are placed.
        auto reference = placed;
        // Both start from somewhere else, to show that placement forgets it.
        placed.pairStart = reference.pairStart = 2;
        placed.sampleInPair = reference.sampleInPair = 5.0;

        placed.placeAt (c.position);
        placeSampleBySample (reference, c.position);

        EXPECT_EQ (placed.pairStart, reference.pairStart);
        EXPECT_EQ (placed.inSecondStep, reference.inSecondStep);
        EXPECT_DOUBLE_EQ (placed.sampleInPair, reference.sampleInPair);

        // Eight more samples from both, to show that the placed clock also runs on like the
        // reference, across a step boundary where one is near.
        std::vector<int> placedSteps (8), referenceSteps (8);
        std::vector<float> placedPhases (8), referencePhases (8);
        placed.advance (placedSteps.data(), placedPhases.data(), 8);
        reference.advance (referenceSteps.data(), referencePhases.data(), 8);
        EXPECT_EQ (placedSteps, referenceSteps);
        for (size_t k = 0; k < 8; ++k)
            EXPECT_NEAR (placedPhases[k], referencePhases[k], 1.0e-6f) << "sample " << k;
    }
}

TEST (StepClockPlacement, UnusablePositionsPlaceAtTheCycleStart)
{
    for (const auto position :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        auto clock = makeClock (48000.0f, 32, 1.0 / 16.0, 0.5f, 120.0f);
        // Away from the start, so that the zeros expected below come from the placement.
        clock.pairStart = 6;
        clock.sampleInPair = 100.0;
        clock.placeAt (position);
        EXPECT_EQ (clock.pairStart, 0);
        EXPECT_EQ (clock.sampleInPair, 0.0);
        EXPECT_EQ (clock.inSecondStep, 0);
    }
}

TEST (StepClockTempo, UnusableHostTemposBecome120)
{
    struct Case
    {
        // The result is compared exactly in double: 1.0e-3 must come back unrounded, although
        // whether a tempo is usable depends on its single-precision value.
        double reported, used;
    };

    // A tempo is kept when it is still positive and finite in single precision. The smallest
    // denormal double is above zero but becomes zero there, so it is replaced too.
    const Case cases[] = {
        {140.5, 140.5},
        {1.0e-3, 1.0e-3},
        {0.0, 120.0},
        {-0.0, 120.0},
        {-90.0, 120.0},
        {std::numeric_limits<double>::quiet_NaN(), 120.0},
        {std::numeric_limits<double>::infinity(), 120.0},
        {-std::numeric_limits<double>::infinity(), 120.0},
        {1.0e300, 120.0},  // infinite in single precision
        {1.0e-300, 120.0}, // zero in single precision
        {std::numeric_limits<double>::denorm_min(), 120.0},
    };

    for (const auto& c : cases)
        EXPECT_EQ (quellwort::usableTempo (c.reported), c.used) << "reported " << c.reported;
}
} // namespace
