#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A plug-in's state in a host's project as the framework's VST3 hosting keeps it (the module's
// component state as base64 inside an XML element of its own), and state documents to put in it.
namespace testsupport
{
// The plug-in's state document as it writes one, with the patterns alone: each of the eight
// patterns' length and the values of its four lanes' 32 steps as the functions give them.
inline juce::XmlElement
patternsDocument (const std::function<float (int pattern)>& lengthOf,
                  const std::function<float (int pattern, int lane, int step)>& valueOf)
{
    static const char* const laneNames[]{"level", "polarity", "divisions", "type"};
    juce::XmlElement root ("Quellwort");
    auto* sequencer = root.createNewChildElement ("Sequencer");

    for (int p = 0; p < 8; ++p)
    {
        auto* pattern = sequencer->createNewChildElement ("Pattern");
        pattern->setAttribute ("id", p);
        pattern->setAttribute ("length", (double) lengthOf (p));

        for (int lane = 0; lane < 4; ++lane)
        {
            auto* laneElement = pattern->createNewChildElement ("LANE");
            laneElement->setAttribute ("id", lane);
            laneElement->setAttribute ("reference", laneNames[lane]);

            for (int s = 0; s < 32; ++s)
            {
                auto* step = laneElement->createNewChildElement ("STEP");
                step->setAttribute ("id", s);
                step->setAttribute ("value", (double) valueOf (p, lane, s));
            }
        }
    }

    return root;
}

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
