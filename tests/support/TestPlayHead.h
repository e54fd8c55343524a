#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A play head that reports what a test sets: tempo, song position and playing state, each
// optional as it is for a real host. It allocates nothing, so it may run inside processBlock.
namespace testsupport
{
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (timeInSamples);
        info.setPpqPosition (ppqPosition);
        info.setPpqPositionOfLastBarStart (ppqPositionOfLastBarStart);
        info.setIsPlaying (playing);
        return info;
    }

    // Moves the song position on by a block, as a playing host does between blocks.
    void moveOn (int numSamples, double sampleRate)
    {
        if (timeInSamples)
            timeInSamples = *timeInSamples + numSamples;
        if (ppqPosition && bpm)
            ppqPosition = *ppqPosition + numSamples * *bpm / (60.0 * sampleRate);
    }

    bool hasPosition = true;
    juce::Optional<double> bpm = 120.0;
    juce::Optional<int64_t> timeInSamples = int64_t{0};
    juce::Optional<double> ppqPosition = 0.0;
    juce::Optional<double> ppqPositionOfLastBarStart = 0.0;
    bool playing = false;
};
} // namespace testsupport
