#include "FuzzSupport.h"

#include "engine/PluginConstants.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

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

bool isWrittenEntry (int index)
{
    using quellwort::PatternData;
    const auto within = (index - PatternData::numPatterns) % PatternData::valuesPerPattern;
    return index < PatternData::numPatterns || within < PatternData::lanesInUse * PatternData::stepsPerLane;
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

// Everything a document can change, as one number: the parameter store's tree (with whatever a
// document added to it), the preset path and the written pattern entries.
std::uint64_t fingerprintOf (QuellwortTemplateAudioProcessor& processor)
{
    juce::MemoryOutputStream bytes;
    bytes << processor.getValueTreeState().copyState().toXmlString()
          << processor.getPresetManager().getCurrentPresetPath();

    for (int i = 0; i < quellwort::PatternData::size; ++i)
        if (isWrittenEntry (i))
            bytes.writeFloat (processor.patternData.load (i));

    // 64-bit FNV-1a.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < bytes.getDataSize(); ++i)
        hash = (hash ^ static_cast<const unsigned char*> (bytes.getData())[i]) * 0x100000001b3ull;
    return hash;
}

void playABlock (QuellwortTemplateAudioProcessor& processor)
{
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

QuellwortTemplateAudioProcessor& freshSubject()
{
    // Never destroyed, like the framework.
    static auto* subject = makeProcessor().release();
    static const auto freshParameters = subject->getValueTreeState().copyState();

    // What a document can change: the parameter store's tree, the preset path and the patterns.
    subject->getValueTreeState().replaceState (freshParameters.createCopy());
    subject->getPresetManager().setCurrentPresetPath (quellwort::PluginConstants::defaultPresetFile);
    subject->patternData.fillWithDefaults();
    return *subject;
}

void checkAppliedState (QuellwortTemplateAudioProcessor& processor)
{
    static std::unordered_set<juce::uint64> checked;

    if (! checked.insert (fingerprintOf (processor)).second)
        return;

    juce::MemoryBlock block;
    processor.getStateInformation (block);

    auto copy = makeProcessor();
    copy->setStateInformation (block.getData(), (int) block.getSize());

    for (int i = 0; i < quellwort::PatternData::size; ++i)
        if (isWrittenEntry (i) && ! sameValue (processor.patternData.load (i), copy->patternData.load (i)))
            fail ("a pattern entry did not read back as itself");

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

    juce::MemoryBlock again;
    copy->getStateInformation (again);

    if (again != block)
    {
        const auto textOf = [] (const juce::MemoryBlock& b) {
            return juce::String::fromUTF8 (static_cast<const char*> (b.getData()) + 8, (int) b.getSize() - 9);
        };
        const auto first = textOf (block), second = textOf (again);
        int common = 0;
        while (common < first.length() && first[common] == second[common])
            ++common;
        std::fprintf (stderr, "saved:   ...%s...\nand then ...%s...\n",
                      first.substring (common - 80, common + 80).toRawUTF8(),
                      second.substring (common - 80, common + 80).toRawUTF8());
        fail ("a saved state read into a fresh instance was saved as another text");
    }

    playABlock (*copy);
}
} // namespace fuzzsupport
