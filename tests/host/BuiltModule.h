#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The VST3 module built in this tree, as the programs that load it from outside find it, and its
// parameters as a host finds them: by the names they show.
namespace testsupport
{
inline juce::File builtBundle()
{
    return juce::File (TOLVANE_VST3_BUNDLE);
}

// The parameter of the hosted instance with the name, or null.
inline juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance,
                                                      const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}
} // namespace testsupport
