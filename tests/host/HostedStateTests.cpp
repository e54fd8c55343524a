#include "BuiltModuleTest.h"
#include "ProjectState.h"
#include "support/CutPoints.h"

#include <gtest/gtest.h>

// A project saved and reopened in a host: the state goes out of one hosted instance and into a
// new one, through the module's own state calls.
namespace
{
using testsupport::componentStateOf;
using testsupport::hostStateWith;

// The plug-in's own state document inside the component state.
std::unique_ptr<juce::XmlElement> documentOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    const auto component = componentStateOf (hostState);
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

constexpr int numPatterns = 8, numLanes = 4, numSteps = 32;

float lengthOf (int p)
{
    return (float) (3 + 4 * p);
}
float valueOf (int p, int lane, int s)
{
    switch (lane)
    {
    case 0:
        return (float) ((s + p) % 5) * 0.25f;
    case 1:
        return (float) ((s + p) % 2);
    case 2:
        return (float) ((s + p) % 4);
    default:
        return (float) ((s * 3 + p) % 6);
    }
}

// A host-state document with its own patterns and preset path.
juce::XmlElement makeDocument (const juce::String& presetPath)
{
    auto document = testsupport::patternsDocument (lengthOf, valueOf);
    document.setAttribute ("presetPath", presetPath);
    return document;
}

// Two instances of the module: the one a project is saved from and the one it is opened in.
class HostedState : public testsupport::BuiltModuleTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (BuiltModuleTest::SetUp());
        ASSERT_TRUE (createInstance (first));
        ASSERT_TRUE (createInstance (second));
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
    }

    void saveFirstAndOpenInSecond()
    {
        juce::MemoryBlock project;
        first->getStateInformation (project);
        second->setStateInformation (project.getData(), (int) project.getSize());
    }

    std::unique_ptr<juce::AudioPluginInstance> first, second;
};

// Normalised positions away from every default; the integer parameters sit on whole numbers.
const float projectValues[]{2.0f / 7.0f, 5.0f / 15.0f, 7.0f / 31.0f, 0.8f, 0.3f, 0.6f, 0.9f};

// The save comes at once after the changes, so the document must take the values as they are
// then, not as the parameter store's tree last caught up with them.
TEST_F (HostedState, ProjectRoundTripKeepsParameterValues)
{
    for (int i = 0; i < 7; ++i)
    {
        first->getParameters()[i]->setValueNotifyingHost (projectValues[i]);
        ASSERT_NEAR (first->getParameters()[i]->getValue(), projectValues[i], 1.0e-6f);
    }

    saveFirstAndOpenInSecond();

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (second->getParameters()[i]->getValue(), first->getParameters()[i]->getValue())
            << second->getParameters()[i]->getName (100);
}

TEST_F (HostedState, ProjectRoundTripKeepsPatternsAndPresetPath)
{
    const juce::String presetPath = home.getFolder().getChildFile ("My Presets/Pulse.qw").getFullPathName();
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (makeDocument (presetPath), block);
    const auto crafted = hostStateWith (block);
    first->setStateInformation (crafted.getData(), (int) crafted.getSize());

    saveFirstAndOpenInSecond();

    const auto document = documentOf (*second);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("presetPath"), presetPath);

    const auto* sequencer = document->getChildByName ("Sequencer");
    ASSERT_NE (sequencer, nullptr);
    ASSERT_EQ (sequencer->getNumChildElements(), numPatterns);

    for (int p = 0; p < numPatterns; ++p)
    {
        const auto* pattern = sequencer->getChildElement (p);
        EXPECT_EQ ((float) pattern->getDoubleAttribute ("length"), lengthOf (p)) << "pattern " << p;

        for (int lane = 0; lane < numLanes; ++lane)
            for (int s = 0; s < numSteps; ++s)
            {
                const auto* step = pattern->getChildElement (lane)->getChildElement (s);
                EXPECT_EQ ((float) step->getDoubleAttribute ("value"), valueOf (p, lane, s))
                    << "pattern " << p << " lane " << lane << " step " << s;
            }
    }
}
// A project whose plug-in state was cut short (a host or a disk that lost its end) changes
// nothing: the plug-in's document is cut inside and around its closing tags, with the format
// wrapper's own data after it left whole, as the wrapper hands it over.
TEST_F (HostedState, AProjectStateCutShortChangesNothing)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (makeDocument ("/presets/Cut.qw"), block);
    const auto crafted = hostStateWith (block);
    first->setStateInformation (crafted.getData(), (int) crafted.getSize());

    juce::MemoryBlock project;
    first->getStateInformation (project);
    const auto component = componentStateOf (project);
    const auto* bytes = static_cast<const char*> (component.getData());
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) - 1;
    const auto* wrapperData = bytes + 8 + textLength + 1;
    const auto wrapperDataSize = component.getSize() - 8 - textLength - 1;

    juce::MemoryBlock before;
    second->getStateInformation (before);

    for (const auto length : testsupport::cutPointsOf (bytes + 8, textLength))
    {
        juce::MemoryOutputStream cut;
        cut.write ("VC2!", 4);
        cut.writeInt ((int) length);
        cut.write (bytes + 8, length);
        cut.writeByte (0);
        cut.write (wrapperData, wrapperDataSize);

        const auto state = hostStateWith (cut.getMemoryBlock());
        second->setStateInformation (state.getData(), (int) state.getSize());

        juce::MemoryBlock after;
        second->getStateInformation (after);
        ASSERT_EQ (after, before) << "the first " << length << " bytes of " << textLength;
    }

    // The whole of it is applied.
    second->setStateInformation (project.getData(), (int) project.getSize());
    ASSERT_NE (documentOf (*second), nullptr);
    EXPECT_EQ (documentOf (*second)->getStringAttribute ("presetPath"), "/presets/Cut.qw");
}
} // namespace
