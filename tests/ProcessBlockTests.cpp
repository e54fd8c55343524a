// processBlock as a host sees it: the bus layouts and the output channels a host leaves filled,
// the block sizes it chooses, the parameters read from the store and the transport from the play
// head (or from none), the step published for the editor, and the seeding after prepareToPlay. The
// signal path's own behaviour is tested without the framework in SignalPathTests.cpp.
#include "engine/PluginConstants.h"
#include "engine/dsp/EnvelopeType.h"
#include "support/ProcessorHost.h"
#include "support/RunLengths.h"
#include "support/SignalPathDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ids = quellwort::PluginConstants;
using testsupport::ProcessorHost;
using testsupport::SignalPathDriver;
using testsupport::StepValues;

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Every step a rising ramp at level 1, so that the envelope of a sample is its phase.
const StepValues risingRamp{1.0f, 0.0f, 0.0f, (float) quellwort::ramp};

// A signal that differs from sample to sample and channel to channel.
juce::AudioBuffer<float> makeSignal (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int k = 0; k < numSamples; ++k)
            signal.setSample (channel, k, std::sin (0.01f * (float) k * (float) (channel + 1)) * 0.8f);
    return signal;
}

// A copy of the signal with room for every channel of the host's layout.
juce::AudioBuffer<float> hostBlock (const ProcessorHost& host, const juce::AudioBuffer<float>& signal)
{
    auto block = host.makeBlock (signal.getNumSamples(), 0.0f);
    for (int channel = 0; channel < host.numInputs; ++channel)
        block.copyFrom (channel, 0, signal, channel, 0, signal.getNumSamples());
    return block;
}

void expectSameSamples (const juce::AudioBuffer<float>& actual, int actualChannel,
                        const juce::AudioBuffer<float>& expected, int expectedChannel)
{
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    for (int k = 0; k < actual.getNumSamples(); ++k)
        ASSERT_EQ (actual.getSample (actualChannel, k), expected.getSample (expectedChannel, k))
            << "channel " << actualChannel << " sample " << k;
}

// Feeds the same signal through both hosts block by block and requires the same output and the
// same published step.
void expectSameOutput (ProcessorHost& actual, ProcessorHost& expected, int numBlocks, int blockSize)
{
    const auto signal = makeSignal (2, blockSize);
    for (int b = 0; b < numBlocks; ++b)
    {
        SCOPED_TRACE (testing::Message() << "block " << b);
        auto actualBlock = hostBlock (actual, signal);
        auto expectedBlock = hostBlock (expected, signal);
        actual.process (actualBlock);
        expected.process (expectedBlock);
        for (int channel = 0; channel < actual.numOutputs; ++channel)
            expectSameSamples (actualBlock, channel, expectedBlock, channel);
        ASSERT_EQ (actual.processor.currentStep.load(), expected.processor.currentStep.load());
    }
}

// The published step of each of the next numSamples samples, one-sample blocks as the finest
// host would.
std::vector<std::pair<int, int>> stepRuns (ProcessorHost& host, int numSamples)
{
    std::vector<int> steps;
    for (int k = 0; k < numSamples; ++k)
    {
        host.processConstant (1);
        steps.push_back (host.processor.currentStep.load());
    }
    return testsupport::runLengths (steps);
}

// The seven raw values the parameter store holds, which processBlock reads.
testsupport::ParameterValues rawValuesOf (ProcessorHost& host)
{
    auto& state = host.processor.getValueTreeState();
    const auto raw = [&state] (const juce::String& id) { return testsupport::rawValueOf (state, id); };
    return {raw (ids::patternNumberId),  raw (ids::sequencerRateNumId), raw (ids::sequencerRateDenomId),
            raw (ids::sequencerSwingId), raw (ids::envelopeShapeId),    raw (ids::envelopeLagId),
            raw (ids::envelopeDepthId)};
}

// What the play head reports, every value present.
quellwort::SignalPath::Transport transportOf (const testsupport::TestPlayHead& playHead)
{
    quellwort::SignalPath::Transport transport;
    transport.bpm = *playHead.bpm;
    transport.timeInSamples = (double) *playHead.timeInSamples;
    transport.ppqPosition = *playHead.ppqPosition;
    transport.ppqPositionOfLastBarStart = *playHead.ppqPositionOfLastBarStart;
    transport.playing = playHead.playing;
    return transport;
}

//==============================================================================
TEST (ProcessBlock, DefaultPatternPassesTheAudioUnchangedInEveryLayout)
{
    struct Layout
    {
        int ins, outs;
    };

    for (const auto layout : {Layout{1, 1}, Layout{1, 2}, Layout{2, 2}})
    {
        for (const auto blockSize : {1, 64, 512})
        {
            SCOPED_TRACE (testing::Message()
                          << layout.ins << " in, " << layout.outs << " out, blocks of " << blockSize);
            ProcessorHost host (48000.0, blockSize, layout.ins, layout.outs);
            host.playFrom (0.0);
            const auto signal = makeSignal (layout.ins, 4 * blockSize);
            auto block = hostBlock (host, signal);

            for (int offset = 0; offset < signal.getNumSamples(); offset += blockSize)
            {
                juce::AudioBuffer<float> piece (block.getArrayOfWritePointers(), block.getNumChannels(),
                                                offset, blockSize);
                host.process (piece);
            }

            for (int channel = 0; channel < layout.outs; ++channel)
                expectSameSamples (block, channel, signal, juce::jmin (channel, layout.ins - 1));
        }
    }
}

TEST (ProcessBlock, MonoInStereoOutCarriesTheSameProcessedSignalOnBothChannels)
{
    ProcessorHost host (48000.0, 256, 1, 2);
    host.setEveryStep ({0.7f, 1.0f, 1.0f, (float) quellwort::triangle});
    host.setParameter (ids::envelopeShapeId, 50.0f);
    host.playFrom (0.0);

    const auto signal = makeSignal (1, 256);
    for (int b = 0; b < 4; ++b)
    {
        auto block = hostBlock (host, signal);
        host.process (block);
        expectSameSamples (block, 1, block, 0);
        EXPECT_NE (block.getSample (0, 100), signal.getSample (0, 100));
    }
}

// The signal path's own tests hand it what the driver forms from raw values and a transport; here
// the processor must hand it the same from its store and its play head, with every parameter away
// from its default, a pattern other than the first and a song position that jumps while the
// samples run on (no placement). A parameter, a position field or the pattern read wrongly parts
// the two.
TEST (ProcessBlock, HandsTheSignalPathTheParametersInTheStoreAndTheTransportOfThePlayHead)
{
    struct Settings
    {
        float pattern, rateNum, rateDenom, swing, shape, lag, depth;
    };

    struct Case
    {
        const char* name;
        Settings first, later; // the later settings from block 12 on
        double bpm, ppq, barStart;
        bool playing;
    };

    const Case cases[] = {
        {"defaults, stopped", {1, 1, 16, 50, 0, 5, 100}, {1, 1, 16, 50, 0, 5, 100}, 120.0, 0.0, 0.0, false},
        {"all moved, playing within a bar",
         {3, 3, 32, 63, -40, 17, 140},
         {5, 3, 32, 35, 70, 120, 60},
         97.0,
         9.3,
         8.0,
         true},
        {"all moved, stopped at another tempo",
         {8, 2, 12, 27, 85, 180, 35},
         {2, 2, 12, 74, -90, 2, 200},
         150.0,
         2.0,
         0.0,
         false},
    };

    const auto apply = [] (ProcessorHost& host, const Settings& s)
    {
        host.setParameter (ids::patternNumberId, s.pattern);
        host.setParameter (ids::sequencerRateNumId, s.rateNum);
        host.setParameter (ids::sequencerRateDenomId, s.rateDenom);
        host.setParameter (ids::sequencerSwingId, s.swing);
        host.setParameter (ids::envelopeShapeId, s.shape);
        host.setParameter (ids::envelopeLagId, s.lag);
        host.setParameter (ids::envelopeDepthId, s.depth);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHost host;
        SignalPathDriver driver;

        // Each pattern its own: the busy steps turned round by a different amount, its own length.
        for (int p = 0; p < quellwort::PatternData::numPatterns; ++p)
        {
            for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
            {
                const auto values =
                    testsupport::busyStep ((step + 7 * p) % quellwort::PatternData::stepsPerLane);
                host.setStep (step, values, p);
                driver.setStep (step, values, p);
            }
            host.setLength ((float) (32 - 3 * p), p);
            driver.setLength ((float) (32 - 3 * p), p);
        }

        apply (host, c.first);
        host.playHead.bpm = c.bpm;
        host.playHead.ppqPosition = c.ppq;
        if (c.playing)
            host.playFrom (c.ppq);
        host.playHead.ppqPositionOfLastBarStart = c.barStart;

        const auto signal = makeSignal (2, 512);
        for (int b = 0; b < 40; ++b)
        {
            SCOPED_TRACE (testing::Message() << "block " << b);
            if (b == 6) // no jump in samples, so the clock is not placed again
                host.playHead.ppqPosition = *host.playHead.ppqPosition + 1.3;
            if (b == 12)
                apply (host, c.later);

            driver.parameters = rawValuesOf (host);
            driver.transport = transportOf (host.playHead);

            auto hostOut = hostBlock (host, signal);
            host.process (hostOut);
            testsupport::StereoBlock pathOut (512, 0.0f);
            for (int channel = 0; channel < 2; ++channel)
                for (int k = 0; k < 512; ++k)
                    pathOut.sample (channel, k) = signal.getSample (channel, k);
            driver.process (pathOut);

            for (int channel = 0; channel < 2; ++channel)
                for (int k = 0; k < 512; ++k)
                    ASSERT_EQ (hostOut.getSample (channel, k), pathOut.sample (channel, k))
                        << "channel " << channel << " sample " << k;
            ASSERT_EQ (host.processor.currentStep.load(), driver.currentStep());
        }
    }
}

//==============================================================================
TEST (ProcessBlock, FirstBlockAfterPrepareStartsTheSmoothedEnvelopeAtItsOwnValue)
{
    ProcessorHost host;
    host.setEveryStep ({0.25f, 1.0f, 0.0f, (float) quellwort::flat});
    host.setParameter (ids::envelopeLagId, 300.0f);

    EXPECT_EQ (host.processConstant (64).getSample (0, 0), 0.25f);

    // The smoother then glides from there; after a new prepareToPlay it starts over.
    host.setEveryStep ({1.0f, 1.0f, 0.0f, (float) quellwort::flat});
    const auto gliding = host.processConstant (64);
    EXPECT_GT (gliding.getSample (0, 63), 0.25f);
    EXPECT_LT (gliding.getSample (0, 63), 0.5f);

    host.prepare (44100.0, 128);
    const auto afterPrepare = host.processConstant (64);
    EXPECT_EQ (afterPrepare.getSample (0, 0), 1.0f);
    EXPECT_EQ (afterPrepare.getSample (0, 63), 1.0f);
}

TEST (ProcessBlock, ZeroSampleBlockKeepsTheStepAndThePendingSeed)
{
    ProcessorHost host;
    host.setEveryStep ({0.25f, 1.0f, 0.0f, (float) quellwort::flat});
    host.processConstant (6500);
    host.processConstant (100); // starts in step 1
    ASSERT_EQ (host.processor.currentStep.load(), 1);

    host.processor.reset();
    host.playHead.bpm = 90.0;
    host.processConstant (0);
    EXPECT_EQ (host.processor.currentStep.load(), 1);
    EXPECT_EQ (host.processor.tempo.load(), 90.0f);

    // The smoother's seed is still due: the next sample starts at its own envelope value.
    host.setEveryStep ({0.5f, 1.0f, 0.0f, (float) quellwort::flat});
    EXPECT_EQ (host.processConstant (1).getSample (0, 0), 0.5f);
}

// The clock at a tempo the host reports is the signal path's own (SignalPathTests.cpp).
TEST (ProcessBlock, WhatAStoppedHostDoesNotReportRunsTheClockFreeAt120)
{
    struct Case
    {
        const char* name;
        bool hasPlayHead, hasPosition;
        juce::Optional<double> bpm;
    };

    const Case cases[] = {
        {"no tempo", true, true, {}},
        {"no position", true, false, 60.0},
        {"no play head", false, true, 60.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHost stopped;
        stopped.playHead.bpm = c.bpm;
        stopped.playHead.hasPosition = c.hasPosition;
        if (! c.hasPlayHead)
            stopped.processor.setPlayHead (nullptr);

        // Song positions are ignored while stopped.
        stopped.playHead.ppqPosition = 3.3;
        const auto runs = stepRuns (stopped, 2 * 6000 + 10);
        const std::vector<std::pair<int, int>> expected{{0, 6000}, {1, 6000}, {2, 10}};
        EXPECT_EQ (runs, expected);
    }
}

//==============================================================================
TEST (ProcessBlockBadInput, UnusableHostTempoPlaysAt120)
{
    for (const auto bpm : {0.0, -120.0, (double) nan, (double) inf, 1.0e300, 1.0e-300})
    {
        SCOPED_TRACE (testing::Message() << "bpm " << bpm);
        ProcessorHost bad, reference;
        bad.playHead.bpm = bpm;
        reference.playHead.bpm = {};
        for (auto* host : {&bad, &reference})
        {
            host->setEveryStep (risingRamp);
            host->playHead.playing = true;
            host->playHead.ppqPosition = 1.5;
        }

        expectSameOutput (bad, reference, 30, 512);
        EXPECT_EQ (bad.processor.tempo.load(), 120.0f);
    }
}

TEST (ProcessBlockBadInput, BlockWithoutAUsablePreparePassesTheAudioUnchanged)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int blockSize;
    };

    const Case cases[] = {
        {"not prepared", -1.0, 0}, {"no block size", 48000.0, 0}, {"no sample rate", 0.0, 512}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QuellwortTemplateAudioProcessor processor;
        if (c.sampleRate >= 0.0)
            processor.prepareToPlay (c.sampleRate, c.blockSize);

        const auto signal = makeSignal (2, 300);
        auto block = signal;
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        for (int channel = 0; channel < 2; ++channel)
            expectSameSamples (block, channel, signal, channel);
    }
}
} // namespace
