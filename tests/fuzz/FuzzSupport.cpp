#include "FuzzSupport.h"

#include "engine/PluginConstants.h"
#include "support/StateBlock.h"
#include "support/StateComparison.h"
#include "support/TestPlayHead.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace fuzzsupport
{
namespace
{
void fail (const juce::String& what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what.toRawUTF8());
    std::abort();
}

// Everything a document can change, as one number: the parameter store's tree (with whatever a
// document added to it), the preset path and the written pattern entries.
std::uint64_t fingerprintOf (QuellwortTemplateAudioProcessor& processor)
{
    juce::MemoryOutputStream bytes;
    bytes << processor.getValueTreeState().copyState().toXmlString()
          << processor.getPresetManager().getCurrentPresetPath();

    for (int i = 0; i < quellwort::PatternData::size; ++i)
        if (testsupport::isWrittenPatternEntry (i))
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

    // A host's transport, playing at 120 beats per minute from a fixed position.
    testsupport::TestPlayHead transport;
    transport.playing = true;
    transport.timeInSamples = 48000;
    transport.ppqPosition = 2.0;
    transport.ppqPositionOfLastBarStart = {};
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

    const auto block = testsupport::stateBlockOf (processor);
    auto copy = makeProcessor();
    testsupport::applyStateBlock (*copy, block);

    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a parameter left its range");
    }

    using testsupport::ProcessorSnapshot;
    const auto difference =
        testsupport::firstDifference (ProcessorSnapshot::of (processor), ProcessorSnapshot::of (*copy),
                                      testsupport::PatternEntries::written);
    if (difference.isNotEmpty())
        fail ("a value did not read back as itself: " + difference);

    const auto again = testsupport::stateBlockOf (*copy);
    if (again != block)
        fail ("a saved state read into a fresh instance was saved as another text: " +
              testsupport::firstTextDifference (testsupport::textOfStateBlock (block),
                                                testsupport::textOfStateBlock (again), 80));

    playABlock (*copy);
}
} // namespace fuzzsupport
