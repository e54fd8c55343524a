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

