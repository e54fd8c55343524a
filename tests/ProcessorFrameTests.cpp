#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
TEST (ProcessorFrame, ConstructsAndDeletesWithoutPrepare)
{
    auto processor = std::make_unique<QuellwortTemplateAudioProcessor>();
    EXPECT_EQ (processor->getParameters().size(), 7);
    processor.reset();
}
} // namespace

#include "support/TestSupport.h"

namespace
{
TEST (ProcessorFrame, EditorOpensWithASettingsFileInTheXdgFolder)
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_EQ (editor->getWidth(), 880);
    EXPECT_FALSE (home.getSettingsFile().exists());
    processor.getSettings().storeSetting ("EditorScale", 1.2);
    EXPECT_TRUE (home.getSettingsFile().existsAsFile());
}
} // namespace
