// What the open window costs the message thread, busy pattern: one full paint of the canvas and
// the pattern selector (both areas at once, as the window repaints them, with the software
// renderer) at scale 1 and 2, and one tick of the editor's 16 ms timer together with the paints
// it causes: with nothing changed, with the playing step moved on, and with one step edited.
#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/PluginConstants.h"
#include "support/PaintedScreen.h"
#include "support/PatternSteps.h"
#include "support/PluginWindow.h"
#include "support/ProcessorHost.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
namespace ids = quellwort::PluginConstants;

// The window open on a processor with the busy pattern at 1/32 steps, and what it shows.
struct OpenWindow
{
    explicit OpenWindow (float scale)
    {
        testsupport::storeBusyPattern (host.processor.patternData, 0);
        host.setParameter (ids::sequencerRateDenomId, 32.0f);
        window = testsupport::createWindow (host.processor);
        window->getScaler().setScale (scale);
        screen = std::make_unique<testsupport::PaintedScreen> (*window);
    }

    quellwort::Quellwort_Editor& main() { return window->getMainEditor(); }
    juce::Rectangle<int> areaOf (juce::Component& c) { return window->getLocalArea (&c, c.getLocalBounds()); }

    testsupport::ScopedTemporaryHome home;
    testsupport::ProcessorHost host;
    std::unique_ptr<QuellwortTemplateAudioProcessorEditor> window;
    std::unique_ptr<testsupport::PaintedScreen> screen;
};

void editorFullPaint (benchmark::State& state, float scale)
{
    OpenWindow open (scale);
    juce::RectangleList<int> area (open.areaOf (open.main().getCanvas()));
    area.add (open.areaOf (open.main().getPatternSelector()));

    for (auto _ : state)
        open.screen->paintArea (area);
}

enum class Change
{
    nothing,
    playingStep,
    oneStepEdited
};

void editorTick (benchmark::State& state, Change change, float scale)
{
    OpenWindow open (scale);
    auto& processor = open.host.processor;
    int step = 0;
    auto level = 0.25f;

    open.main().timerCallback();
    open.screen->update();
    for (auto _ : state)
    {
        if (change == Change::playingStep)
            processor.currentStep.store (step = (step + 1) % quellwort::PatternData::stepsPerLane);
        else if (change == Change::oneStepEdited)
            processor.patternData.storeValue (0, quellwort::levelLane, 7, level = 1.0f - level);
        open.main().timerCallback();
        open.screen->update();
    }
}

// Registered by name, so that the names keep the scales as written.
const bool registered = []
{
    for (const auto scale : {1.0f, 2.0f})
        benchmark::RegisterBenchmark (("editorFullPaint/scale:" + juce::String (scale, 1)).toRawUTF8(),
                                      editorFullPaint, scale)
            ->Unit (benchmark::kMicrosecond);

    const std::pair<const char*, Change> changes[] = {{"nothingChanged", Change::nothing},
                                                      {"playingStep", Change::playingStep},
                                                      {"oneStepEdited", Change::oneStepEdited}};
    for (const auto& [name, change] : changes)
        for (const auto scale : {1.0f, 2.0f})
            benchmark::RegisterBenchmark (
                ("editorTick/" + juce::String (name) + "/scale:" + juce::String (scale, 1)).toRawUTF8(),
                editorTick, change, scale)
                ->Unit (benchmark::kMicrosecond);
    return true;
}();
} // namespace
