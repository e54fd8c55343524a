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
    std::atomic<bool> pathsDone{false}, stopAudio{false};
    auto finishWorker = [&]
    {
        if (--workersLeft == 0)
            juce::MessageManager::getInstance()->stopDispatchLoop();
    };

    std::thread stateThread (
        [&]
        {
            // The two blocks in turn, ending with blocks[1]. The path thread sets the path too,
            // so the last restore waits for it to end; audio and the message thread still run.
            constexpr int restores = 150;
            static_assert (restores % 2 == 0, "the last restore is of blocks[1]");
            for (int i = 0; i < restores; ++i)
            {
                while (i == restores - 1 && ! pathsDone)
                    std::this_thread::yield();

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
            pathsDone = true;
            finishWorker();
        });

    juce::MessageManager::getInstance()->runDispatchLoop();

    stateThread.join();
    pathThread.join();
    stopAudio = true;
    audioThread.join();

    EXPECT_GT (reader.heard, 0);

    // Whatever interleaving happened, the last restore is complete: the parameters, the path and
    // every pattern entry a document holds are those of the instance that blocks[1] came from.
    expectSameSnapshot (ProcessorSnapshot::of (other), ProcessorSnapshot::of (processor),
                        PatternEntries::written);
}
} // namespace
