/*
 * Exercises the processor through its getters, its bus negotiation and its prepare and release
 * calls, without ever passing it an audio block. Each test builds its own processor, so no state
 * carries over between tests and they can run in any order. The pattern tests read the store of a
 * fresh processor, then check the index arithmetic of its flat array and the two functions that
 * turn a stored float into a usable length or pattern index.
 */
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "engine/dsp/PatternData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The processor as a host drives it outside the signal path: construction, preparation, buses,
// programs, tail; and the pattern store it owns.
namespace
{
using quellwort::PatternData;

// Adds exactly one bus per direction, even for a disabled set. The bus counts therefore match the
// processor's own, and a refusal comes from the channel sets rather than from a missing bus.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

TEST (ProcessorFrame, ConstructsAndDeletesWithoutPrepare)
{
    // Declared before the processor so that it is in place during construction and still exists
    // for the file check after the processor is gone.
    testsupport::ScopedTemporaryHome home;
    auto processor = std::make_unique<QuellwortTemplateAudioProcessor>();
    EXPECT_EQ (processor->getParameters().size(), 7);
    EXPECT_EQ (processor->getPreparedBlockSize(), 0);
    EXPECT_EQ (processor->getPresetManager().getCurrentPresetPath(),
               quellwort::PluginConstants::defaultPresetFile);
    // This is the reset of the unique_ptr, which destroys the processor. The file check has to
    // follow it, so that a file written by the destructor would be noticed too.
    processor.reset();

    // A processor that never opened its editor leaves no file behind.
    EXPECT_FALSE (home.getSettingsFile().exists());
}

TEST (ProcessorFrame, AnswersTheHostsQuestions)
{
    QuellwortTemplateAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tolvane v3");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    // Both values can be read before any block has run. 120 is also the tempo that processBlock
    // falls back to when the host's tempo is unusable.
    EXPECT_EQ (processor.tempo.load(), 120.0f);
    EXPECT_EQ (processor.currentStep.load(), 0);
}

TEST (ProcessorFrame, EachPrepareReplacesTheScratchWithTheNewSize)
{
    QuellwortTemplateAudioProcessor processor;
    // The sizes go down as well as up: a scratch that only grew would still report 512 at the
    // second entry, and one that ignored zero would report 4096 at the last.
    const std::pair<double, int> preparations[]{{44100.0, 512}, {96000.0, 64}, {48000.0, 4096}, {48000.0, 0}};

    for (const auto& [rate, size] : preparations)
    {
        processor.prepareToPlay (rate, size);
        EXPECT_EQ (processor.getPreparedBlockSize(), size) << rate << " Hz, " << size;
        processor.releaseResources();
        EXPECT_EQ (processor.getPreparedBlockSize(), size) << "releaseResources keeps the scratch";
    }

    // A size no host gives is taken as no scratch at all.
    processor.prepareToPlay (48000.0, -16);
    EXPECT_EQ (processor.getPreparedBlockSize(), 0);
}

TEST (ProcessorFrame, BusesAreInputAndOutputStereoByDefault)
{
    QuellwortTemplateAudioProcessor processor;
    // Asserted rather than expected, because the loop below dereferences bus 0 of each direction.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    for (const bool isInput : {true, false})
    {
        const auto* bus = processor.getBus (isInput, 0);
        EXPECT_EQ (bus->getName(), isInput ? "Input" : "Output");
        EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
        EXPECT_TRUE (bus->isEnabled());
    }
}

TEST (ProcessorFrame, AcceptsMonoAndStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    struct LayoutCase
    {
        Set in, out;
        bool accepted;
    };

    // Accepted are mono or stereo on both sides with at least as many outputs as inputs, so mono
    // to stereo passes and stereo to mono does not. A disabled side is refused in either
    // direction.
    const LayoutCase cases[]{
        {Set::mono(), Set::mono(), true},
        {Set::mono(), Set::stereo(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::stereo(), Set::mono(), false},
        {Set::disabled(), Set::stereo(), false},
        {Set::stereo(), Set::disabled(), false},
        {Set::disabled(), Set::disabled(), false},
        {Set::disabled(), Set::mono(), false},
        {Set::createLCR(), Set::stereo(), false},
        {Set::stereo(), Set::quadraphonic(), false},
        {Set::create5point1(), Set::create5point1(), false},
    };

    QuellwortTemplateAudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (ProcessorFrame, HostCanSwitchToMonoInStereoOut)
{
    QuellwortTemplateAudioProcessor processor;
    ASSERT_TRUE (
        processor.setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo())));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 1);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    // A refused layout must leave the previous one in force, so the counts stay at 1 in and 2 out.
    EXPECT_FALSE (
        processor.setBusesLayout (layoutOf (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono())));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 1);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (ProcessorFrame, OneProgramWithAnEmptyNameThatNothingChanges)
{
    QuellwortTemplateAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");

    // Index 3 lies outside the single program and must be ignored, not stored.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getNumPrograms(), 1);
}

TEST (ProcessorFrame, TailIsOneSecondWhateverTheSettings)
{
    QuellwortTemplateAudioProcessor processor;
    EXPECT_EQ (processor.getTailLengthSeconds(), 1.0);

    processor.prepareToPlay (96000.0, 128);
    // Parameter values are normalised here, so 1.0 moves each one to the top of its range.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), 1.0);
}

TEST (PatternStore, FreshProcessorHoldsTheDefaultPatternEverywhere)
{
    QuellwortTemplateAudioProcessor processor;
    const auto& data = processor.patternData;

    for (int p = 0; p < PatternData::numPatterns; ++p)
    {
        EXPECT_EQ (data.loadLength (p), 32.0f) << "pattern " << p;
        // The four named lanes have their own defaults; the remaining slots, from lanesInUse up to
        // laneSlots, must hold zero.
        for (int s = 0; s < PatternData::stepsPerLane; ++s)
        {
            EXPECT_EQ (data.loadValue (p, quellwort::levelLane, s), 1.0f);
            EXPECT_EQ (data.loadValue (p, quellwort::polarityLane, s), 1.0f);
            EXPECT_EQ (data.loadValue (p, quellwort::divisionsLane, s), 0.0f);
            EXPECT_EQ (data.loadValue (p, quellwort::typeLane, s), 5.0f);
            for (int lane = PatternData::lanesInUse; lane < PatternData::laneSlots; ++lane)
                EXPECT_EQ (data.loadValue (p, lane, s), 0.0f);
        }
    }
}

TEST (PatternStore, IndicesCoverTheFlatArrayExactly)
{
    // Eight lengths come first, then 8 patterns of 8 lane slots of 32 steps: 8 + 8 * 8 * 32 =
    // 2056.
    EXPECT_EQ (PatternData::size, 2056);
    EXPECT_EQ (PatternData::lengthIndex (7), 7);
    EXPECT_EQ (PatternData::valueIndex (0, 0, 0), 8);
    // One pattern spans 8 * 32 = 256 values and one lane 32, so pattern 1, lane 2, step 3 lands at
    // 331.
    EXPECT_EQ (PatternData::valueIndex (1, 2, 3), 8 + 256 + 64 + 3);
    EXPECT_EQ (PatternData::valueIndex (7, 7, 31), PatternData::size - 1);
}

TEST (PatternStore, AnyStoredLengthOrPatternNumberBecomesAUsableIndex)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    // Fractions are cut off, not rounded, and the result is held within 1 to 32: 7.5 gives 7,
    // 0.999 is raised to 1 and 33 is lowered to 32. NaN gives the shortest length. Converting NaN
    // or infinity to int is undefined in C++, so these rows matter as much as the ordinary ones.
    const std::pair<float, int> lengths[]{
        {0.0f, 1},    {-0.0f, 1},  {-3.0f, 1},  {0.999f, 1}, {1.0f, 1},    {1.9f, 1}, {7.5f, 7}, {16.0f, 16},
        {31.99f, 31}, {32.0f, 32}, {32.5f, 32}, {33.0f, 32}, {1.0e9f, 32}, {nan, 1},  {inf, 32}, {-inf, 1},
    };
    for (const auto& [stored, usable] : lengths)
        EXPECT_EQ (quellwort::usableLength (stored), usable) << "length " << stored;

    // Pattern numbers count from 1 and indices from 0: 3.7 is cut to 3 and becomes index 2.
    // Numbers below 1 and NaN give the first pattern, numbers above 8 the last.
    const std::pair<float, int> patternNumbers[]{
        {1.0f, 0}, {8.0f, 7}, {3.7f, 2}, {0.0f, 0}, {-1.0f, 0}, {9.0f, 7}, {nan, 0}, {inf, 7}, {-inf, 0},
    };
    for (const auto& [number, index] : patternNumbers)
        EXPECT_EQ (quellwort::usablePatternIndex (number), index) << "pattern number " << number;
}
} // namespace
