#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

// Host state in the framework's binary form ("VC2!", the text's length, the text and a zero byte):
// made around any text, even text that is not XML, read back as text, and handed to or taken from
// an instance. Without the test framework, so that the fuzz programs use it too.
namespace testsupport
{
juce::MemoryBlock makeStateBlock (const juce::String& text);
juce::String textOfStateBlock (const juce::MemoryBlock& block);

// setStateInformation with a block.
void applyStateBlock (QuellwortTemplateAudioProcessor& processor, const juce::MemoryBlock& block);
juce::MemoryBlock stateBlockOf (QuellwortTemplateAudioProcessor& processor);
} // namespace testsupport
