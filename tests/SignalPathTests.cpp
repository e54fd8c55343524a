// The signal path on its own, without the framework: the envelope, the ramps, the lag, the depth
// mix, the clock's placement on the song position and what it makes of unusable input, each
// driven block by block with the values the processor hands it.
#include "engine/dsp/EnvelopeType.h"
#include "support/RunLengths.h"
#include "support/SignalPathDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using testsupport::SignalPathDriver;
using testsupport::StepValues;
using testsupport::StereoBlock;

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// At 48 kHz, 120 beats per minute and rate 1/16 a quarter note is 24 000 samples and a pair
// 12 000; at swing 50 each step is 6 000.
constexpr double samplesPerQuarter = 24000.0;

// Every step a rising ramp at level 1, so that the envelope of a sample is its phase.
const StepValues risingRamp{1.0f, 0.0f, 0.0f, (float) quellwort::ramp};

// A signal that differs from sample to sample and channel to channel.
StereoBlock makeSignal (int numSamples)
{
    StereoBlock signal (numSamples, 0.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int k = 0; k < numSamples; ++k)
            signal.sample (channel, k) = std::sin (0.01f * (float) k * (float) (channel + 1)) * 0.8f;
    return signal;
}

// Feeds the same signal through both drivers block by block and requires the same output and the
// same step at each block's start; between blocks `betweenBlocks` may change both.
template <typename BetweenBlocks>
void expectSameOutput (SignalPathDriver& actual, SignalPathDriver& expected, int numBlocks, int blockSize,
                       BetweenBlocks betweenBlocks)
{
    const auto signal = makeSignal (blockSize);
    for (int b = 0; b < numBlocks; ++b)
    {
        SCOPED_TRACE (testing::Message() << "block " << b);
        betweenBlocks (b);
        auto actualBlock = signal;
        auto expectedBlock = signal;
        actual.process (actualBlock);
        expected.process (expectedBlock);
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < blockSize; ++k)
                ASSERT_EQ (actualBlock.sample (channel, k), expectedBlock.sample (channel, k))
                    << "channel " << channel << " sample " << k;
        ASSERT_EQ (actual.currentStep(), expected.currentStep());
    }
}

void expectSameOutput (SignalPathDriver& actual, SignalPathDriver& expected, int numBlocks, int blockSize)
{
    expectSameOutput (actual, expected, numBlocks, blockSize, [] (int) {});
}

// The step and the envelope of the next sample: a reset seeds the smoother at that sample's own
// envelope value, so the output of an input of 1 is the envelope itself.
struct Probe
{
    int step;
    float envelope;
};

Probe probe (SignalPathDriver& driver)
{
    driver.reset();
    const auto out = driver.processConstant (1);
    return {driver.currentStep(), out.sample (0, 0)};
}

// The step of each of the next numSamples samples, one-sample blocks as the finest host would.
std::vector<std::pair<int, int>> stepRuns (SignalPathDriver& driver, int numSamples)
{
    std::vector<int> steps;
    for (int k = 0; k < numSamples; ++k)
    {
        driver.processConstant (1);
        steps.push_back (driver.currentStep());
    }
    return testsupport::runLengths (steps);
}

//==============================================================================
TEST (SignalPath, DepthBlendsDryAndModulatedThenAmplifies)
{
    struct Case
    {
        const char* name;
        float level, depth, gain;
    };

    const Case cases[] = {
        {"depth 0 ignores the pattern", 0.0f, 0.0f, 1.0f}, {"level 0, depth 50", 0.0f, 50.0f, 0.5f},
        {"level 0, depth 100", 0.0f, 100.0f, 0.0f},        {"level 0.5, depth 100", 0.5f, 100.0f, 0.5f},
        {"level 1, depth 200", 1.0f, 200.0f, 2.0f},        {"level 0.5, depth 150", 0.5f, 150.0f, 0.75f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SignalPathDriver driver;
        driver.setEveryStep ({c.level, 1.0f, 0.0f, (float) quellwort::flat});
        driver.parameters.depth = c.depth;

        const auto signal = makeSignal (512);
        auto block = signal;
        driver.process (block);

        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < 512; ++k)
                ASSERT_FLOAT_EQ (block.sample (channel, k), signal.sample (channel, k) * c.gain)
                    << "channel " << channel << " sample " << k;
    }
}

//==============================================================================
TEST (SignalPath, EachEnvelopeTypeFollowsItsCurve)
{
    struct Case
    {
        const char* name;
        StepValues step;
        float shape;     // the parameter, -100 to 100
        double phase;    // within the step; a multiple of 1/8, so the position is exact
        double expected; // the curve value
    };

    using namespace quellwort;
    const auto cube = [] (double x) { return x * x * x; };
    const Case cases[] = {
        {"ramp falls", {1, 1, 0, ramp}, 0, 0.25, 0.75},
        {"ramp falls from 1", {1, 1, 0, ramp}, 0, 0.0, 1.0},
        {"ramp rises with polarity 0", {1, 0, 0, ramp}, 0, 0.25, 0.25},
        {"ramp, shape -100: cube", {1, 1, 0, ramp}, -100, 0.25, cube (0.75)},
        {"ramp, shape +100: cube root", {1, 1, 0, ramp}, 100, 0.25, std::cbrt (0.75)},
        {"ramp, shape +50: power 1/2", {1, 1, 0, ramp}, 50, 0.75, std::sqrt (0.25)},
        {"ramp, divisions 3 falls four times", {1, 1, 3, ramp}, 0, 0.375, 0.5},
        {"ramp, divisions 3, start of a repetition", {1, 1, 3, ramp}, 0, 0.5, 1.0},
        {"ramp, divisions 1", {1, 1, 1, ramp}, 0, 0.625, 0.75},
        {"convex falls", {1, 1, 0, convexRamp}, 0, 0.25, std::pow (0.75, 2.5)},
        {"convex rises", {1, 0, 0, convexRamp}, 0, 0.75, std::pow (0.75, 2.5)},
        {"convex, shape -50", {1, 1, 0, convexRamp}, -50, 0.5, std::pow (std::pow (0.5, 2.5), 2.0)},
        {"concave falls", {1, 1, 0, concaveRamp}, 0, 0.25, std::pow (0.75, 0.4)},
        {"concave rises", {1, 0, 0, concaveRamp}, 0, 0.125, std::pow (0.125, 0.4)},
        {"triangle rises first", {1, 1, 0, triangle}, 0, 0.125, 0.25},
        {"triangle falls second", {1, 1, 0, triangle}, 0, 0.625, 0.75},
        {"triangle inverted", {1, 0, 0, triangle}, 0, 0.125, 0.75},
        {"triangle inverted, second half", {1, 0, 0, triangle}, 0, 0.875, 0.75},
        {"triangle, shape -100", {1, 1, 0, triangle}, -100, 0.25, cube (0.5)},
        {"gate open", {1, 1, 0, gate}, 0, 0.375, 1.0},
        {"gate closed", {1, 1, 0, gate}, 0, 0.625, 0.0},
        {"gate inverted", {1, 0, 0, gate}, 0, 0.375, 0.0},
        {"gate ignores the shape curve", {1, 1, 0, gate}, -50, 0.125, 1.0},
        {"flat ignores the shape curve", {1, 1, 0, flat}, 100, 0.5, 1.0},
        {"flat, polarity 0", {1, 0, 3, flat}, 0, 0.5, 1.0},
        {"level scales the curve", {0.5f, 1, 0, ramp}, 0, 0.25, 0.375},
        {"type 9 is a ramp without the shape curve", {1, 1, 0, 9}, 100, 0.25, 0.75},
        {"type 7 likewise", {1, 0, 0, 7}, -100, 0.25, 0.25},
        {"type -1 likewise", {1, 1, 0, -1}, -100, 0.25, 0.75},
        {"type -0.5 truncates to ramp", {1, 1, 0, -0.5f}, -100, 0.25, cube (0.75)},
        {"type 5.9 is flat", {1, 1, 0, 5.9f}, 0, 0.25, 1.0},
        {"type 3.7 is a triangle", {1, 1, 0, 3.7f}, 0, 0.125, 0.25},
        {"polarity 0.7 truncates to 0", {1, 0.7f, 0, ramp}, 0, 0.25, 0.25},
        {"polarity -1 is non-zero", {1, -1, 0, ramp}, 0, 0.25, 0.75},
        {"divisions 7 repeat eight times", {1, 1, 7, ramp}, 0, 0.125, 1.0},
        {"divisions 0.9 truncate to one repetition", {1, 1, 0.9f, ramp}, 0, 0.25, 0.75},
        {"divisions -1 hold the start", {1, 1, -1, ramp}, 0, 0.625, 1.0},
        {"divisions -3 hold the start", {1, 0, -3, ramp}, 0, 0.625, 0.0},
        {"level 3 is played as it is", {3, 1, 0, ramp}, 0, 0.25, 2.25},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SignalPathDriver driver;
        driver.setEveryStep (c.step);
        driver.parameters.shape = c.shape;
        driver.playFrom (c.phase * 6000.0 / samplesPerQuarter);

        // The first block after prepare starts the smoothed envelope at its own value.
        const auto out = driver.processConstant (1);
        EXPECT_NEAR (out.sample (0, 0), c.expected, 1.0e-5);
        EXPECT_EQ (out.sample (1, 0), out.sample (0, 0));
    }
}

TEST (SignalPath, GateEdgeMovesWithTheShape)
{
    struct Case
    {
        float shape;
        int edgeSample; // within the 6 000-sample step
    };

    for (const auto c : {Case{-100.0f, 900}, Case{0.0f, 3000}, Case{100.0f, 5100}})
    {
        for (const auto polarity : {1.0f, 0.0f})
        {
            SCOPED_TRACE (testing::Message() << "shape " << c.shape << " polarity " << polarity);
            const auto open = polarity != 0.0f ? 1.0f : 0.0f;

            for (const auto offset : {-2, 2})
            {
                SignalPathDriver driver;
                driver.setEveryStep ({1.0f, polarity, 0.0f, (float) quellwort::gate});
                driver.parameters.shape = c.shape;
                driver.playFrom ((c.edgeSample + offset) / samplesPerQuarter);
                EXPECT_EQ (driver.processConstant (1).sample (0, 0), offset < 0 ? open : 1.0f - open);
            }
        }
    }
}

TEST (SignalPath, ParameterChangesGlideThroughTheRamps)
{
    SignalPathDriver driver;
    driver.setEveryStep ({0.0f, 1.0f, 0.0f, (float) quellwort::flat});
    driver.processConstant (64); // seeds the depth at 100 %

    driver.parameters.depth = 0.0f;
    const auto out = driver.processConstant (4800); // 100 ms
    EXPECT_GT (out.sample (0, 0), 0.0f);
    EXPECT_LT (out.sample (0, 0), 0.001f);
    // About 63 % of the way in 50 ms, 86 % in 100 ms.
    EXPECT_NEAR (out.sample (0, 2399), 0.63f, 0.02f);
    EXPECT_NEAR (out.sample (0, 4799), 0.865f, 0.02f);
}

//==============================================================================
TEST (SignalPath, SwingSetsTheLengthsOfTheTwoStepsOfAPair)
{
    struct Case
    {
        float swing;
        int first, second;
    };

    for (const auto c : {Case{50.0f, 6000, 6000}, Case{80.0f, 9600, 2400}, Case{20.0f, 2400, 9600}})
    {
        SCOPED_TRACE (testing::Message() << "swing " << c.swing);
        SignalPathDriver driver;
        driver.parameters.swing = c.swing;
        driver.playFrom (0.0);

        const auto runs = stepRuns (driver, 2 * (c.first + c.second));
        const std::vector<std::pair<int, int>> expected{
            {0, c.first}, {1, c.second}, {2, c.first}, {3, c.second}};
        EXPECT_EQ (runs, expected);
    }
}

TEST (SignalPath, ThreeStepPatternAlternatesLongAndShortStepsBetweenPasses)
{
    SignalPathDriver driver;
    driver.setLength (3.0f);
    driver.parameters.rateDenom = 32.0f; // pairs of 6 000 samples
    driver.parameters.swing = 80.0f;
    driver.playFrom (0.0);

    const std::vector<std::pair<int, int>> expected{{0, 4800}, {1, 1200}, {2, 4800}, {0, 1200},
                                                    {1, 4800}, {2, 1200}, {0, 4800}, {1, 1200}};
    EXPECT_EQ (stepRuns (driver, 4 * 6000), expected);
}

//==============================================================================
class Placement : public testing::Test
{
protected:
    Placement() { driver.setEveryStep (risingRamp); }

    // Plays on in ordinary blocks.
    void playBlocks (int count)
    {
        for (int b = 0; b < count; ++b)
            driver.processConstant (512);
    }

    SignalPathDriver driver;
};

TEST_F (Placement, PlaybackStartPlacesTheClockWhateverItDidWhileStopped)
{
    driver.transport.playing = false;
    playBlocks (17); // free running

    driver.playFrom (0.0);
    const auto start = probe (driver);
    EXPECT_EQ (start.step, 0);
    EXPECT_EQ (start.envelope, 0.0f);

    // A start from a later position lands on it: 1.625 quarter notes is half-way through step 6.
    driver.transport.playing = false;
    playBlocks (3);
    driver.playFrom (1.625);
    const auto later = probe (driver);
    EXPECT_EQ (later.step, 6);
    EXPECT_NEAR (later.envelope, 0.5f, 1.0e-6f);
}

TEST_F (Placement, AJumpOfTwoSamplesPlacesTheClockButOneDoesNot)
{
    struct Case
    {
        int64_t jump;
        bool placed;
    };

    for (const auto c : {Case{1, false}, Case{-1, false}, Case{2, true}, Case{-2, true}, Case{48000, true}})
    {
        SCOPED_TRACE (testing::Message() << "jump " << c.jump);
        SignalPathDriver jumping;
        jumping.setEveryStep (risingRamp);
        jumping.playFrom (0.0);
        for (int b = 0; b < 5; ++b)
            jumping.processConstant (512);

        // The host reports a song position far from the clock's: half-way through step 9.
        jumping.transport.timeInSamples += (double) c.jump;
        jumping.transport.ppqPosition = 2.375;
        const auto next = probe (jumping);

        if (c.placed)
        {
            EXPECT_EQ (next.step, 9);
            EXPECT_NEAR (next.envelope, 0.5f, 1.0e-6f);
        }
        else
        {
            EXPECT_EQ (next.step, 0);
            EXPECT_NEAR (next.envelope, 2560.0f / 6000.0f, 1.0e-6f);
        }
    }
}

TEST_F (Placement, PreRollCountsBackFromTheCycleEnd)
{
    struct Case
    {
        double ppq;
        int step;
        float phase;
    };

    // A cycle of 32 pairs is 16 quarter notes.
    for (const auto c : {Case{-0.125, 31, 0.5f}, Case{-0.25, 31, 0.0f}, Case{-0.5, 30, 0.0f},
                         Case{-16.0, 0, 0.0f}, Case{-39.625, 1, 0.5f}})
    {
        SCOPED_TRACE (testing::Message() << "ppq " << c.ppq);
        SignalPathDriver preRoll;
        preRoll.setEveryStep (risingRamp);
        preRoll.playFrom (c.ppq);
        const auto first = probe (preRoll);
        EXPECT_EQ (first.step, c.step);
        EXPECT_NEAR (first.envelope, c.phase, 1.0e-6f);
    }
}

TEST_F (Placement, BarStartIsPartOfTheSongPosition)
{
    driver.playFrom (4.25);
    driver.transport.ppqPositionOfLastBarStart = 4.0;
    const auto first = probe (driver);
    EXPECT_EQ (first.step, 17);
    EXPECT_EQ (first.envelope, 0.0f);
}

TEST_F (Placement, RateOrLengthChangeDuringPlaybackPlacesTheClockButSwingDoesNot)
{
    driver.playFrom (0.0);
    playBlocks (10); // 5 120 samples in

    // Swing alone: the clock runs on.
    driver.parameters.swing = 60.0f;
    const auto afterSwing = probe (driver);
    EXPECT_EQ (afterSwing.step, 0);
    EXPECT_NEAR (afterSwing.envelope, 5120.0f / 7200.0f, 1.0e-6f);

    // A rate change: placed at the song position on the new timing (pairs of 6 000 samples).
    // The song position has been summed block by block, so it may round a sample down.
    const auto oneSample = 1.0f / 3000.0f;
    driver.parameters.swing = 50.0f;
    driver.parameters.rateDenom = 32.0f;
    const auto afterRate = probe (driver);
    EXPECT_EQ (afterRate.step, 1);
    EXPECT_NEAR (afterRate.envelope, 2121.0f / 3000.0f, oneSample);

    // A length change: 5 122 samples into a cycle of one pair, whose second step plays step 0.
    driver.setLength (1.0f);
    const auto afterLength = probe (driver);
    EXPECT_EQ (afterLength.step, 0);
    EXPECT_NEAR (afterLength.envelope, 2122.0f / 3000.0f, oneSample);
}

// A stopped host that reports no tempo, no position or has no play head is the processor's
// part: see ProcessBlockTests.cpp.
TEST_F (Placement, WhileStoppedTheClockRunsFreeAtTheHostTempo)
{
    struct Case
    {
        double bpm;
        int stepLength;
    };

    for (const auto c : {Case{60.0, 12000}, Case{240.0, 3000}})
    {
        SCOPED_TRACE (testing::Message() << "host tempo " << c.bpm);
        SignalPathDriver stopped;
        stopped.transport.bpm = c.bpm;

        // Song positions are ignored while stopped.
        stopped.transport.ppqPosition = 3.3;
        const auto runs = stepRuns (stopped, 2 * c.stepLength + 10);
        const std::vector<std::pair<int, int>> expected{{0, c.stepLength}, {1, c.stepLength}, {2, 10}};
        EXPECT_EQ (runs, expected);
    }
}

TEST_F (Placement, WhileStoppedARateChangeDoesNotPlaceTheClock)
{
    playBlocks (5); // 2 560 samples, stopped
    driver.parameters.rateDenom = 32.0f;
    const auto next = probe (driver);
    EXPECT_EQ (next.step, 0);
    EXPECT_NEAR (next.envelope, 2560.0f / 3000.0f, 1.0e-6f);
}

TEST_F (Placement, TheSlowestRateAtTheLastPairOfTheCycleIsPlacedExactly)
{
    // Rate 16/1: pairs of 3 072 000 samples, a cycle of 32 pairs is 4 096 quarter notes.
    driver.parameters.rateNum = 16.0f;
    driver.parameters.rateDenom = 1.0f;
    driver.playFrom (4096.0 - 128.0); // start of the last pair
    const auto lastPair = probe (driver);
    EXPECT_EQ (lastPair.step, 30);
    EXPECT_EQ (lastPair.envelope, 0.0f);

    driver.playFrom (4096.0 - 1.0 / 24000.0); // the cycle's last sample
    const auto lastSample = probe (driver);
    EXPECT_EQ (lastSample.step, 31);
    EXPECT_NEAR (lastSample.envelope, 1.0f, 1.0e-6f);
}

TEST_F (Placement, ALongPairKeepsMovingPastWhatSinglePrecisionCanCount)
{
    // Rate 16/1 at 192 kHz and 60 beats per minute: a pair of 24 576 000 samples.
    SignalPathDriver slow (192000.0, 512);
    slow.setEveryStep (risingRamp);
    slow.transport.bpm = 60.0;
    slow.parameters.rateNum = 16.0f;
    slow.parameters.rateDenom = 1.0f;

    // 2^24 - 2 000 samples into the pair, in its second step.
    slow.playFrom ((16777216.0 - 2000.0) / 192000.0);
    auto previous = probe (slow);
    EXPECT_EQ (previous.step, 1);
    for (int b = 0; b < 16; ++b)
    {
        slow.processConstant (512);
        const auto now = probe (slow);
        EXPECT_EQ (now.step, 1);
        EXPECT_GT (now.envelope, previous.envelope) << "block " << b;
        previous = now;
    }
}

//==============================================================================
TEST (SignalPathBadInput, TempoTooSlowForSinglePrecisionHoldsItsStepWithoutNotANumber)
{
    // A pair of about 1e36 samples, and one too long for a float.
    for (const auto bpm : {1.0e-30, 1.0e-36})
    {
        SCOPED_TRACE (testing::Message() << "bpm " << bpm);
        SignalPathDriver driver;
        driver.setEveryStep ({0.5f, 0.0f, 1.0f, (float) quellwort::triangle});
        driver.transport.bpm = bpm;
        driver.transport.playing = true;
        driver.transport.ppqPosition = 3.0;

        driver.processConstant (512);
        const auto step = driver.currentStep();
        for (int b = 0; b < 20; ++b)
        {
            const auto out = driver.processConstant (512);
            for (int k = 0; k < 512; ++k)
                ASSERT_TRUE (std::isfinite (out.sample (0, k))) << "block " << b << " sample " << k;
            ASSERT_EQ (driver.currentStep(), step);
        }
    }
}

TEST (SignalPathBadInput, UnusableSongPositionPlacesAtTheCycleStart)
{
    for (const auto ppq : {(double) nan, (double) inf, -(double) inf})
    {
        SignalPathDriver driver;
        driver.setEveryStep (risingRamp);
        driver.transport.playing = true;
        driver.transport.ppqPosition = ppq;
        const auto first = probe (driver);
        EXPECT_EQ (first.step, 0);
        EXPECT_EQ (first.envelope, 0.0f);
    }
}

TEST (SignalPathBadInput, LaneValuesThatAreNotFiniteNumbersPlayAsZero)
{
    struct Case
    {
        const char* name;
        int lane;
        float value;
    };

    const Case cases[] = {
        {"level infinite", quellwort::levelLane, inf},
        {"level -infinite", quellwort::levelLane, -inf},
        {"level not a number", quellwort::levelLane, nan},
        {"polarity infinite", quellwort::polarityLane, inf},
        {"polarity not a number", quellwort::polarityLane, nan},
        {"divisions infinite", quellwort::divisionsLane, inf},
        {"divisions not a number", quellwort::divisionsLane, nan},
        {"type infinite", quellwort::typeLane, inf},
        {"type not a number", quellwort::typeLane, nan},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SignalPathDriver bad, reference;
        for (auto* driver : {&bad, &reference})
        {
            driver->setEveryStep ({0.8f, 1.0f, 1.0f, (float) quellwort::triangle});
            driver->parameters.shape = 50.0f;
            driver->playFrom (0.0);
        }
        bad.patterns.storeValue (0, c.lane, 0, c.value);
        reference.patterns.storeValue (0, c.lane, 0, 0.0f);

        expectSameOutput (bad, reference, 20, 512); // past step 0 into step 1
    }
}

TEST (SignalPathBadInput, FiniteLaneValuesFarOutOfRangeStayFinite)
{
    SignalPathDriver driver;
    driver.setEveryStep ({1.0f, 1.0e30f, 3.0e9f, -1.0e20f});
    driver.setStep (1, {1.0f, -1.0e30f, -3.0e9f, 1.0e20f});
    driver.playFrom (0.0);

    for (int b = 0; b < 30; ++b)
    {
        const auto out = driver.processConstant (512);
        for (int k = 0; k < 512; ++k)
            ASSERT_TRUE (std::isfinite (out.sample (0, k))) << "block " << b << " sample " << k;
    }
}

TEST (SignalPathBadInput, StoredLengthsOutsideOneTo32PlayAsTheNearestUsableLength)
{
    struct Case
    {
        float stored, played;
    };

    for (const auto c : {Case{0.0f, 1.0f}, Case{-3.0f, 1.0f}, Case{nan, 1.0f}, Case{2.7f, 2.0f},
                         Case{40.0f, 32.0f}, Case{inf, 32.0f}})
    {
        SCOPED_TRACE (testing::Message() << "stored length " << c.stored);
        SignalPathDriver bad, reference;
        for (auto* driver : {&bad, &reference})
        {
            driver->setEveryStep (risingRamp);
            driver->playFrom (0.0);
        }
        bad.setLength (c.stored);
        reference.setLength (c.played);

        expectSameOutput (bad, reference, 60, 512);
    }
}

TEST (SignalPathBadInput, BlockLongerThanPreparedIsProcessedInPiecesOfThePreparedSize)
{
    SignalPathDriver small (48000.0, 64), large (48000.0, 4096);
    for (auto* driver : {&small, &large})
    {
        driver->setEveryStep ({0.9f, 1.0f, 2.0f, (float) quellwort::concaveRamp});
        driver->setStep (1, {0.6f, 0.0f, 0.0f, (float) quellwort::gate});
        driver->parameters.shape = -50.0f;
        driver->parameters.depth = 150.0f;
        driver->playFrom (0.25);
    }

    expectSameOutput (small, large, 3, 4000,
                      [&] (int b)
                      {
                          if (b == 1)
                              for (auto* driver : {&small, &large})
                                  driver->parameters.lag = 40.0f;
                      });
}
} // namespace
