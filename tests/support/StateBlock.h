#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

// Host state in the framework's binary form ("VC2!", the length, the text, a zero byte) around any
// text, even text that is not XML; free of the test framework, so the fuzz programs use it too.
namespace testsupport
{
juce::MemoryBlock makeStateBlock (const juce::String& text);
// Around bytes as they stand (a cut may end inside a character), announcing exactly those bytes.
juce::MemoryBlock makeStateBlock (const char* bytes, size_t numBytes);
juce::String textOfStateBlock (const juce::MemoryBlock& block);

// setStateInformation with a block.
void applyStateBlock (QuellwortTemplateAudioProcessor& processor, const juce::MemoryBlock& block);
juce::MemoryBlock stateBlockOf (QuellwortTemplateAudioProcessor& processor);
} // namespace testsupport
