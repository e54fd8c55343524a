#pragma once

#include "engine/dsp/PatternData.h"
#include "engine/dsp/SignalPath.h"
#include "engine/dsp/StepClock.h"
#include "support/PatternSteps.h"
#include "support/StepValues.h"

#include <array>
#include <cmath>
#include <vector>

// Drives the signal path on its own as the processor drives it for a stereo bus: prepare with the
// reset of the first block after it, the seven parameters' raw values turned into the block's
// values, the host's transport handed over and moved on between blocks, and blocks processed in
// place. Header-only and free of the framework, so that the DSP tests link the signal path alone.
namespace testsupport
{
// The seven parameters' raw values, in the units a host sets them in, at their defaults.
struct ParameterValues
{
    float pattern = 1.0f;    // 1 to 8
    float rateNum = 1.0f;    // 1 to 16
    float rateDenom = 16.0f; // 1 to 32
    float swing = 50.0f;     // percent, 20 to 80
    float shape = 0.0f;      // percent, -100 to 100
    float lag = 5.0f;        // milliseconds, 1 to 300
    float depth = 100.0f;    // percent, 0 to 200
};

// The block's values that the processor forms from the raw values it reads.
inline quellwort::SignalPath::BlockParameters blockParametersOf (const ParameterValues& values) noexcept
{
    quellwort::SignalPath::BlockParameters parameters;
    parameters.pattern = quellwort::usablePatternIndex (values.pattern);
    parameters.swing = values.swing * 0.01f;
    parameters.shapeTarget = values.shape * 0.01f;
    parameters.lagTarget = values.lag * 0.001f;
    parameters.depthTarget = values.depth * 0.01f;
    parameters.rateRatio = (double) (int) values.rateNum / (double) (int) values.rateDenom;
    return parameters;
}

// One block of stereo audio.
struct StereoBlock
{
    StereoBlock (int numSamples, float value)
        : channels{std::vector<float> ((size_t) numSamples, value),
                   std::vector<float> ((size_t) numSamples, value)}
    {
    }

    int numSamples() const noexcept { return (int) channels[0].size(); }
    float sample (int channel, int k) const { return channels[(size_t) channel][(size_t) k]; }
    float& sample (int channel, int k) { return channels[(size_t) channel][(size_t) k]; }

    std::array<std::vector<float>, 2> channels;
};

class SignalPathDriver final
{
public:
    explicit SignalPathDriver (double rate = 48000.0, int blockSize = 512)
    {
        patterns.fillWithDefaults();
        prepare (rate, blockSize);
    }

    // prepareToPlay: the processor resets the path at the next block, before anything else.
    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        path.prepare (rate, blockSize);
        path.reset();
    }

    // A host's reset between blocks.
    void reset() noexcept { path.reset(); }

    void setStep (int step, StepValues values, int pattern = 0)
    {
        storeStep (patterns, pattern, step, values);
    }

    void setEveryStep (StepValues values, int pattern = 0)
    {
        for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
            setStep (step, values, pattern);
    }

    void setLength (float length, int pattern = 0) { patterns.storeLength (pattern, length); }

    // Processes the block in place, then moves a playing transport on by its length.
    void process (StereoBlock& block)
    {
        float* const channels[] = {block.channels[0].data(), block.channels[1].data()};
        // The processor hands on the host's tempo only where it is usable.
        auto reported = transport;
        reported.bpm = quellwort::usableTempo (transport.bpm);
        path.process (channels, 2, true, block.numSamples(), reported, blockParametersOf (parameters),
                      patterns);

        if (transport.playing)
            moveOn (block.numSamples());
    }

    StereoBlock processConstant (int numSamples, float value = 1.0f)
    {
        StereoBlock block (numSamples, value);
        process (block);
        return block;
    }

    // Starts playback at a song position given in quarter notes.
    void playFrom (double ppq)
    {
        transport.playing = true;
        transport.ppqPosition = ppq;
        transport.timeInSamples = (double) std::llround (ppq * 60.0 * sampleRate / transport.bpm);
    }

    // The step the last block with samples started on, which the processor publishes.
    int currentStep() const noexcept { return path.getStepAtBlockStart(); }

    double sampleRate = 0.0;
    quellwort::SignalPath path;
    quellwort::PatternData patterns;
    ParameterValues parameters;
    // What the host reports, before the processor screens the tempo.
    quellwort::SignalPath::Transport transport;

private:
    // As a playing host moves its song position on between blocks.
    void moveOn (int numSamples) noexcept
    {
        transport.timeInSamples += numSamples;
        transport.ppqPosition = transport.ppqPosition + numSamples * transport.bpm / (60.0 * sampleRate);
    }
};
} // namespace testsupport
