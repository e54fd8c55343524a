#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// The built VST3 module loaded through the framework's own VST3 hosting, as a host loads it: a
// project saved from one instance restores the parameters, the patterns and the current preset
// in a new one. This program has its own copy of the framework and none of the plug-in's code.
namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadModule()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, TOLVANE_VST3_MODULE);
    if (types.isEmpty())
        return {};

    juce::String error;
    return format.createInstanceFromDescription(*types[0], 48000.0, 512, error);
}

// The plug-in's own state document inside the host's container: the component state, which the
// wrapper writes as the plug-in's state block followed by its own data.
std::unique_ptr<juce::XmlElement> pluginDocumentOf(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock container;
    instance.getStateInformation(container);
    const auto head = juce::AudioProcessor::getXmlFromBinary(container.getData(), (int)container.getSize());
    if (head == nullptr || head->getChildByName("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding(head->getChildByName("IComponent")->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary(component.getData(), (int)component.getSize());
}

// A container holding the given plug-in document as the component state.
juce::MemoryBlock containerFor(const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(document, block);

    juce::XmlElement head("VST3PluginState");
    head.createNewChildElement("IComponent")->addTextElement(block.toBase64Encoding());
    juce::MemoryBlock container;
    juce::AudioProcessor::copyXmlToBinary(head, container);
    return container;
}

TEST(VstHost, AProjectRestoresParametersPatternsAndPresetInANewInstance)
{
    auto first = loadModule();
    ASSERT_NE(first, nullptr) << "cannot load " << TOLVANE_VST3_MODULE;

    // A project's edits: the parameters through the host, a pattern and the current preset
    // through a restored document, as after a session with the editor.
    auto document = pluginDocumentOf(*first);
    ASSERT_NE(document, nullptr);
    document->setAttribute("presetPath", "/home/someone/Presets/Session.qw");
    auto* step =
        document->getChildByName("Sequencer")->getChildElement(2)->getChildElement(0)->getChildElement(5);
    step->setAttribute("value", 0.3f);
    document->getChildByName("Sequencer")->getChildElement(2)->setAttribute("length", 11.0);
    const auto edited = containerFor(*document);
    first->setStateInformation(edited.getData(), (int)edited.getSize());

    for (auto* parameter : first->getParameters())
        if (parameter->getName(100) != "Bypass")
            parameter->setValueNotifyingHost(0.25f);

    // Parameter changes reach the plug-in's processing side with the next block.
    first->prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    first->processBlock(buffer, midi);

    juce::MemoryBlock project;
    first->getStateInformation(project);

    auto second = loadModule();
    ASSERT_NE(second, nullptr);
    second->setStateInformation(project.getData(), (int)project.getSize());

    const auto saved = pluginDocumentOf(*first);
    const auto restored = pluginDocumentOf(*second);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(restored, nullptr);

    EXPECT_EQ(restored->getStringAttribute("presetPath"), "/home/someone/Presets/Session.qw");
    EXPECT_TRUE(
        restored->getChildByName("Sequencer")->isEquivalentTo(saved->getChildByName("Sequencer"), false));
    const auto* pattern = restored->getChildByName("Sequencer")->getChildElement(2);
    EXPECT_EQ(pattern->getStringAttribute("length"), "11.0");
    EXPECT_EQ(pattern->getChildElement(0)->getChildElement(5)->getStringAttribute("value"),
              "0.300000011920929");

    // Every parameter as saved; the cube-law lag may move by a few units in the last place of a
    // float, as the parameter store maps a restored value to its position and back.
    const auto* savedParameters = saved->getChildByName("Parameters");
    const auto* restoredParameters = restored->getChildByName("Parameters");
    ASSERT_EQ(savedParameters->getNumChildElements(), 7);
    ASSERT_EQ(restoredParameters->getNumChildElements(), 7);
    for (int i = 0; i < 7; ++i)
    {
        const auto* expected = savedParameters->getChildElement(i);
        const auto* actual = restoredParameters->getChildElement(i);
        EXPECT_EQ(actual->getStringAttribute("id"), expected->getStringAttribute("id"));
        EXPECT_NEAR(actual->getDoubleAttribute("value"), expected->getDoubleAttribute("value"),
                    1.0e-6 * std::abs(expected->getDoubleAttribute("value")))
            << expected->getStringAttribute("id");
    }
    EXPECT_EQ(savedParameters->getChildElement(0)->getStringAttribute("value"), "50.0"); // moved from 100
}
} // namespace
