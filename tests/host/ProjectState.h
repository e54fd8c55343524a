#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A plug-in's state in a host's project as the framework's VST3 hosting keeps it: the module's
// component state as base64 inside an XML element of its own.
namespace testsupport
{
inline juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());
    return component;
}

inline juce::MemoryBlock hostStateWith (const juce::MemoryBlock& componentState)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    return hostState;
}
} // namespace testsupport
