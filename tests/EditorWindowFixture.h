#pragma once

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/PluginWindow.h"
#include "support/SettingsFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// What the tests of the whole window share: the window on a real processor, in a private home
// whose settings file keeps the window's scale.
namespace windowtests
{
class EditorWindowFixture : public ::testing::Test
{
protected:
    void openWindow()
    {
        window = testsupport::createWindow (*processor);
        ASSERT_NE (window, nullptr) << "createEditor returns the plug-in window";
    }

    quellwort::Quellwort_Editor& main() { return window->getMainEditor(); }

    // One tick of the 16 ms timer, made at once so that a busy machine cannot delay it.
    void oneTimerTick() { main().timerCallback(); }

    void writeSettingsFile (const juce::String& content)
    {
        const auto file = home.getSettingsFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (content));
    }

    // Writes the settings file by hand, with the text as the stored scale.
    void storeScaleText (const juce::String& text)
    {
        writeSettingsFile (testsupport::settingsText ("EditorScale", text));
    }

    // The scale as the settings file holds it, as text; empty when the file has no such value.
    juce::String storedScaleText() const
    {
        return testsupport::storedSettingText (home.getSettingsFile(), "EditorScale");
    }

    // The same as a number, or -1 without one.
    double storedScale() const
    {
        const auto text = storedScaleText();
        return text.isEmpty() ? -1.0 : text.getDoubleValue();
    }

    testsupport::ScopedTemporaryHome home;
    std::unique_ptr<QuellwortTemplateAudioProcessor> processor =
        std::make_unique<QuellwortTemplateAudioProcessor>();
    std::unique_ptr<QuellwortTemplateAudioProcessorEditor> window;
};
} // namespace windowtests
