#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"
#include "engine/dsp/PatternData.h"
#include "support/HostParameters.h"
#include "support/PatternSteps.h"
#include "support/StepValues.h"
#include "support/TestPlayHead.h"

// Drives the processor as a host does: a bus layout, prepareToPlay, parameters set through
// their parameter objects, a play head, and blocks of audio processed in place. Header-only, so
// the benchmarks can use it too.
namespace testsupport
{
class ProcessorHost final
{
public:
    ProcessorHost (double rate = 48000.0, int blockSize = 512, int ins = 2, int outs = 2)
        : numInputs (ins), numOutputs (outs)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
        processor.setBusesLayout (layout);
        processor.setPlayHead (&playHead);
        prepare (rate, blockSize);
    }

    ~ProcessorHost() { processor.setPlayHead (nullptr); }

    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
    }

    // Sets a parameter to a real value the way a host does, through its normalised value.
    void setParameter (const juce::String& id, float value)
    {
        setFromHost (processor.getValueTreeState(), id, value);
    }

    void setStep (int step, StepValues values, int pattern = 0)
    {
        storeStep (processor.patternData, pattern, step, values);
    }

    void setEveryStep (StepValues values, int pattern = 0)
    {
        for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
            setStep (step, values, pattern);
    }

    void setLength (float length, int pattern = 0) { processor.patternData.storeLength (pattern, length); }

    // Processes the block in place, then moves a playing transport on by its length.
    void process (juce::AudioBuffer<float>& block)
    {
        processor.processBlock (block, midi);
        if (playHead.playing)
            playHead.moveOn (block.getNumSamples(), sampleRate);
    }

    // A block with every input channel at `value` (other channels hold noise a host may leave).
    juce::AudioBuffer<float> makeBlock (int numSamples, float value = 1.0f) const
    {
        juce::AudioBuffer<float> block (juce::jmax (numInputs, numOutputs), numSamples);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int k = 0; k < numSamples; ++k)
                block.setSample (channel, k, channel < numInputs ? value : 12345.0f);
        return block;
    }

    juce::AudioBuffer<float> processConstant (int numSamples, float value = 1.0f)
    {
        auto block = makeBlock (numSamples, value);
        process (block);
        return block;
    }

    // Starts playback at a song position given in quarter notes.
    void playFrom (double ppq)
    {
        playHead.playing = true;
        playHead.ppqPosition = ppq;
        playHead.timeInSamples = (int64_t) std::llround (ppq * 60.0 * sampleRate / *playHead.bpm);
    }

    int numInputs, numOutputs;
    double sampleRate = 0.0;
    QuellwortTemplateAudioProcessor processor;
    TestPlayHead playHead;
    juce::MidiBuffer midi;
};
} // namespace testsupport
