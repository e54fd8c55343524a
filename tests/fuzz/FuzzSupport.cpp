#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzzsupport
{
namespace
{
void fail (const char* what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Two numbers are the same stored value: equal bits, or both not a number.
bool sameValue (float a, float b)
{
    return std::memcmp (&a, &b, sizeof a) == 0 || (std::isnan (a) && std::isnan (b));
}

// A host's transport, playing at 120 beats per minute from a fixed position.
struct PlayingTransport final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setIsPlaying (true);
        info.setTimeInSamples (48000);
        info.setPpqPosition (2.0);
        info.setTimeSignature (TimeSignature{});
        return info;
    }
};
} // namespace

void initialiseFramework()
{
    // Never shut down: libFuzzer ends the process with exit(), after the framework's own statics
    // may already be gone.
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

std::unique_ptr<QuellwortTemplateAudioProcessor> makeProcessor()
{
    auto processor = std::make_unique<QuellwortTemplateAudioProcessor>();
    processor->getPresetManager().showWarning = [] (const juce::MessageBoxOptions&) {};
    return processor;
}

void checkAppliedState (QuellwortTemplateAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    auto copy = makeProcessor();
    copy->setStateInformation (block.getData(), (int) block.getSize());

    for (int i = 0; i < quellwort::PatternData::size; ++i)
    {
        const auto within =
            (i - quellwort::PatternData::numPatterns) % quellwort::PatternData::valuesPerPattern;
        const bool written =
            i < quellwort::PatternData::numPatterns ||
            within < quellwort::PatternData::lanesInUse * quellwort::PatternData::stepsPerLane;

        if (written && ! sameValue (processor.patternData.load (i), copy->patternData.load (i)))
            fail ("a pattern entry did not read back as itself");
    }

    for (int i = 0; i < processor.getParameters().size(); ++i)
    {
        const auto value = processor.getParameters()[i]->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a parameter left its range");
        if (! sameValue (value, copy->getParameters()[i]->getValue()))
            fail ("a parameter did not read back as itself");
    }

    if (processor.getPresetManager().getCurrentPresetPath() !=
        copy->getPresetManager().getCurrentPresetPath())
        fail ("the preset path did not read back as itself");

    constexpr int blockSize = 64;
    PlayingTransport transport;
    processor.setPlayHead (&transport);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, std::sin ((float) i * 0.3f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    processor.setPlayHead (nullptr);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fail ("the audio is not finite");
}
} // namespace fuzzsupport
