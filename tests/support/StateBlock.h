#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

// Host state in the framework's binary form ("VC2!", the length, the text, a zero byte) around any
// text, even text that is not XML; free of the test framework, so the fuzz programs use it too.
namespace testsupport
{
juce::MemoryBlock makeStateBlock (const juce::String& text);
juce::String textOfStateBlock (const juce::MemoryBlock& block);

// setStateInformation with a block.
void applyStateBlock (QuellwortTemplateAudioProcessor& processor, const juce::MemoryBlock& block);
juce::MemoryBlock stateBlockOf (QuellwortTemplateAudioProcessor& processor);
} // namespace testsupport
