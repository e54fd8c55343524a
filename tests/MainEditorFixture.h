#pragma once

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// What the tests of the whole window share: the window on a real processor, in a private home.
namespace windowtests
{
class MainEditorTest : public ::testing::Test
{
protected:
    void openWindow()
    {
        window.reset (dynamic_cast<QuellwortTemplateAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (window, nullptr);
    }

    quellwort::Quellwort_Editor& main() { return window->getMainEditor(); }

    // One tick of the 16 ms timer, made at once so that a busy machine cannot delay it.
    void oneTimerTick() { main().timerCallback(); }

    // The stored scale as the settings file holds it, or -1 without one.
    double storedScale()
    {
        juce::PropertiesFile file (home.getSettingsFile(), {});
        return file.getDoubleValue ("EditorScale", -1.0);
    }

    testsupport::ScopedTemporaryHome home;
    std::unique_ptr<QuellwortTemplateAudioProcessor> processor =
        std::make_unique<QuellwortTemplateAudioProcessor>();
    std::unique_ptr<QuellwortTemplateAudioProcessorEditor> window;
};
} // namespace windowtests
