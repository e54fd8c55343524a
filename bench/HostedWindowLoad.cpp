// What the open window costs a host: the built VST3 module loaded through the framework's VST3
// hosting, pattern 1 made busy by a project state, the plug-in's window open on the X display, and
// the share of one core that the whole process uses over 10 s at scale 1.0 and 2.0, with the
// transport stopped (no audio, so the playing step stands still) and playing at 1/32 steps and
// 120 bpm (blocks of 512 frames at 48 kHz processed in time by an audio thread of the host's).
// A measurement, not a test: scripts/bench.sh runs it under xvfb-run.
#include "BuiltModule.h"
#include "HostProcess.h"
#include "HostedWindow.h"
#include "PluginHost.h"
#include "ProjectState.h"
#include "XDisplayDriver.h"
#include "support/BusyPattern.h"
#include "support/MessageLoop.h"
#include "support/TestPlayHead.h"
#include "support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int measuredMilliseconds = 10000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// The share of one core, in per cent, that the process uses while the host's event loop runs.
double coreShareOver (int milliseconds)
{
    const auto cpuStart = processCpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    testsupport::runIdleMessageLoopFor (milliseconds);
    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
    return 100.0 * (processCpuSeconds() - cpuStart) / wallSeconds;
}

// A project's plug-in state as the framework's hosting keeps it, around a state document with
// the busy pattern as pattern 1 and the others at their initial values.
juce::MemoryBlock busyProjectState()
{
    const auto document = testsupport::patternsDocument (
        [] (int) { return 32.0f; },
        [] (int pattern, int lane, int step)
        {
            const auto values = pattern == 0 ? testsupport::busyStep (step) : testsupport::StepValues{};
            const float byLane[]{values.level, values.polarity, values.divisions, values.type};
            return byLane[lane];
        });

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return testsupport::hostStateWith (block);
}

// A host's audio thread with the transport playing at 120 bpm: blocks processed in time, the
// play head moved on after each, from construction to destruction.
class PlayingTransport final
{
public:
    explicit PlayingTransport (juce::AudioPluginInstance& hosted) : instance (hosted)
    {
        playHead.playing = true;
        instance.setPlayHead (&playHead);
        thread = std::thread ([this] { run(); });
    }

    ~PlayingTransport()
    {
        running = false;
        thread.join();
        instance.setPlayHead (nullptr);
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
            std::chrono::duration<double> (blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        while (running)
        {
            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), 0.5f, blockSize);
            instance.processBlock (block, midi);
            playHead.moveOn (blockSize, sampleRate);
            std::this_thread::sleep_until (next += period);
        }
    }

    juce::AudioPluginInstance& instance;
    testsupport::TestPlayHead playHead;
    std::atomic<bool> running{true};
    std::thread thread;
};

struct Figures
{
    juce::Rectangle<int> window;
    double stopped = 0.0, playing = 0.0;
    bool playBarMoved = false;
};

// Opens the window of a new instance at the scale, with the busy pattern, and measures it.
bool measure (quellwort::hosting::PluginHost& host, testsupport::XDisplayDriver& server,
              const testsupport::ScopedTemporaryHome& home, double scale, Figures& figures)
{
    if (! testsupport::storeEditorScale (home, scale))
        return false;

    auto instance = host.createInstance (sampleRate, blockSize);
    if (instance == nullptr)
        return false;
    const auto state = busyProjectState();
    instance->setStateInformation (state.getData(), (int) state.getSize());
    // 1/32: numerator 1 (the bottom of 1 to 16), denominator 32 (the top of 1 to 32).
    testsupport::parameterNamed (*instance, "Seq Rate Num")->setValueNotifyingHost (0.0f);
    testsupport::parameterNamed (*instance, "Seq Rate Denom")->setValueNotifyingHost (1.0f);
    instance->prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    if (editor == nullptr)
        return false;
    const auto window = testsupport::showOnScreen (*editor, {0, 0}, server, (int) (200 * scale));
    if (window == 0)
        return false;

    // A while for every first paint.
    testsupport::runIdleMessageLoopFor (1000);
    figures.window = server.getWindowArea (window);

    figures.stopped = coreShareOver (measuredMilliseconds);
    {
        const PlayingTransport transport (*instance);
        testsupport::runIdleMessageLoopFor (500);
        // The play bar's row (y 36 in the canvas at 42) as the server shows it, 150 ms apart.
        const auto row = juce::Rectangle<int> (0, 77, 880, 2) * (float) scale;
        const auto before = server.capture (window).getClippedImage (row).createCopy();
        testsupport::runIdleMessageLoopFor (150);
        const auto after = server.capture (window).getClippedImage (row);
        for (int y = 0; y < row.getHeight(); ++y)
            for (int x = 0; x < row.getWidth(); ++x)
                figures.playBarMoved =
                    figures.playBarMoved || before.getPixelAt (x, y) != after.getPixelAt (x, y);

        figures.playing = coreShareOver (measuredMilliseconds);
    }

    editor.reset();
    instance->releaseResources();
    return true;
}
} // namespace

int main()
{
    quellwort::hosting::prepareHostProcess();
    testsupport::ScopedTemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    testsupport::XDisplayDriver server;
    if (! server.isOpen())
    {
        std::fprintf (stderr, "No X display with the XTest extension; run it under xvfb-run\n");
        return 1;
    }

    quellwort::hosting::PluginHost host;
    if (! host.scan (testsupport::builtBundle()))
    {
        std::fprintf (stderr, "%s\n", host.getError().toRawUTF8());
        return 1;
    }

    std::printf ("The module's window, busy pattern: share of one core used by the whole process over %d s\n",
                 measuredMilliseconds / 1000);
    std::printf ("%-6s %-11s %-18s %s\n", "scale", "window", "transport stopped", "playing (1/32, 120 bpm)");
    for (const auto scale : {1.0, 2.0})
    {
        Figures figures;
        if (! measure (host, server, home, scale, figures))
        {
            std::fprintf (stderr, "The window at scale %.1f could not be opened\n", scale);
            return 1;
        }
        const auto size =
            juce::String (figures.window.getWidth()) + " x " + juce::String (figures.window.getHeight());
        std::printf ("%-6.1f %-11s %5.1f %%            %5.1f %%%s\n", scale, size.toRawUTF8(),
                     figures.stopped, figures.playing,
                     figures.playBarMoved ? "" : "  (the play bar did not move)");
        std::fflush (stdout);
    }
    return 0;
}
