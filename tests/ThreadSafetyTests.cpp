#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/StateSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Built and run under ThreadSanitizer as well (scripts/test.sh): there any data race between the
// threads below fails the run.
namespace
{
using namespace testsupport;

// Listens on the message thread, as the preset bar does, and reads the name on each change.
struct NameReader final : juce::ChangeListener
{
    explicit NameReader (quellwort::PresetManager& m) : manager (m) { manager.addChangeListener (this); }
    ~NameReader() override { manager.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        lastName = manager.getPresetName();
        ++heard;
    }

    quellwort::PresetManager& manager;
    juce::String lastName;
    int heard = 0;
};

// A host's threads at once: one saves and restores the state, one plays audio under the callback
// lock as a format wrapper does, one reads and sets the current preset path; meanwhile the
// message thread delivers change messages and runs the parameter store's timer.
TEST (ThreadSafety, StateProcessingAndPresetPathRunTogether)
{
    QuellwortTemplateAudioProcessor processor;
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    auto& manager = processor.getPresetManager();
    NameReader reader (manager);

    QuellwortTemplateAudioProcessor other;
    fillPatterns (other.patternData, 4, 2.0f);
    moveParameters (other, 0.8f);
    other.getPresetManager().setCurrentPresetPath ("/presets/Other.qw");
    manager.setCurrentPresetPath ("/presets/Fresh.qw");
    const juce::MemoryBlock blocks[]{stateBlockOf (processor), stateBlockOf (other)};

    std::atomic<int> workersLeft{2};
    std::atomic<bool> stopAudio{false};
    auto finishWorker = [&]
    {
        if (--workersLeft == 0)
            juce::MessageManager::getInstance()->stopDispatchLoop();
    };

    std::thread stateThread (
        [&]
        {
            for (int i = 0; i < 150; ++i)
            {
                applyStateBlock (processor, blocks[i % 2]);
                const auto saved = stateBlockOf (processor);
                EXPECT_TRUE (textOfStateBlock (saved).startsWith ("<?xml"));
            }
            finishWorker();
        });

    std::thread audioThread (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            while (! stopAudio)
            {
                buffer.clear();
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
        });

    std::thread pathThread (
        [&]
        {
            for (int i = 0; i < 3000; ++i)
            {
                const auto path = "/presets/Path " + juce::String (i) + ".qw";
                manager.setCurrentPresetPath (path);
                EXPECT_TRUE (manager.getCurrentPresetPath().startsWith ("/presets/"));
                EXPECT_FALSE (manager.getPresetName().isEmpty());
            }
            finishWorker();
        });

    juce::MessageManager::getInstance()->runDispatchLoop();

    stateThread.join();
    pathThread.join();
    stopAudio = true;
    audioThread.join();

    EXPECT_GT (reader.heard, 0);

    // Whatever interleaving happened, the last restore is complete.
    applyStateBlock (processor, blocks[1]);
    const auto expected = ProcessorSnapshot::of (other);
    const auto actual = ProcessorSnapshot::of (processor);
    EXPECT_EQ (expected.parameterBits, actual.parameterBits);
    EXPECT_EQ (actual.presetPath, "/presets/Other.qw");
}
} // namespace
