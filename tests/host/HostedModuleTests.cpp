#include "BuiltModuleTest.h"
#include "HostReport.h"
#include "ModuleFactory.h"
#include "support/ParameterTable.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/vsttypes.h>

// The module built in this tree, loaded from outside through the framework's VST3 hosting, as
// a DAW loads it.
namespace
{
using namespace quellwort::hosting;
using testsupport::builtBundle;

// One instance of the module.
class HostedModule : public testsupport::BuiltModuleTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (BuiltModuleTest::SetUp());
        ASSERT_TRUE (createInstance (instance));
    }

    juce::AudioProcessorParameter& parameter (int index) { return *instance->getParameters()[index]; }

    std::unique_ptr<juce::AudioPluginInstance> instance;
};

TEST_F (HostedModule, FactoryListsTheComponentAndTheController)
{
    const auto factory = readFactory (builtBundle());
    ASSERT_TRUE (factory.loaded) << factory.error;

    EXPECT_EQ (factory.vendor, "Quellwort");
    EXPECT_TRUE (factory.url.isNotEmpty());
    EXPECT_EQ (factory.email, "");
    EXPECT_TRUE (factory.hasUnicodeClassInfo);

    // The framework's wrapper registers two classes and reports the SDK it was built with.
    const juce::StringArray categories{"Audio Module Class", "Component Controller Class"};
    ASSERT_EQ (factory.classes.size(), 2u);

    for (size_t i = 0; i < factory.classes.size(); ++i)
    {
        const auto& c = factory.classes[i];
        SCOPED_TRACE (c.category.toStdString());
        EXPECT_EQ (c.category, categories[(int) i]);
        EXPECT_EQ (c.name, "Tolvane v3");
        EXPECT_EQ (c.subCategories, "Fx");
        EXPECT_EQ (c.vendor, "Quellwort");
        EXPECT_EQ (c.version, "3.0.2");
        EXPECT_EQ (c.sdkVersion, kVstVersionString);
        EXPECT_EQ (c.flags, 0u);
        EXPECT_EQ (c.cardinality, FactoryClass::manyInstances);
        // The manufacturer and plug-in codes are the last two words of the class ID.
        EXPECT_TRUE (c.classId.endsWith (juce::String::toHexString ("QWTLtlv3", 8, 0).toUpperCase()))
            << c.classId;
    }
}

TEST_F (HostedModule, DescribesAnEffectWithoutMidi)
{
    const auto& d = host.getDescription();
    EXPECT_EQ (d.name, "Tolvane v3");
    EXPECT_EQ (d.manufacturerName, "Quellwort");
    EXPECT_EQ (d.version, "3.0.2");
    EXPECT_EQ (d.category, "Fx");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);

    EXPECT_EQ (instance->getName(), "Tolvane v3");
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());
}

TEST_F (HostedModule, ListsTheSevenParametersInHostOrderThenBypass)
{
    const auto& expected = testsupport::parameterTable;
    const auto view = inspect (*instance, host.getDescription());
    ASSERT_EQ (view.parameters.size(), std::size (expected) + 1);

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& p = view.parameters[i];
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (p.name, expected[i].name);
        EXPECT_EQ (p.label, "");
        EXPECT_EQ (p.textAtDefault, expected[i].atDefault);
        EXPECT_EQ (p.textAtZero, expected[i].atZero);
        EXPECT_EQ (p.textAtOne, expected[i].atOne);
        EXPECT_TRUE (p.automatable);
        EXPECT_FALSE (p.isBypass);
    }

    // The wrapper adds the host's bypass parameter last, with the ID 'byps'.
    const auto& bypass = view.parameters.back();
    EXPECT_TRUE (bypass.isBypass);
    EXPECT_EQ (bypass.name, "Bypass");
    EXPECT_EQ (bypass.id, juce::String (0x62797073u));
    ASSERT_NE (instance->getBypassParameter(), nullptr);
    EXPECT_EQ (instance->getBypassParameter()->getName (100), "Bypass");
}

TEST_F (HostedModule, ValueTextsAndTypedTextGoThroughTheModule)
{
    // Lag follows the cube-law range: a quarter of the way gives 5.671875 ms, and the default of
    // 5 ms sits at the cube root of 4 / 299, the one position whose value is exactly 5 ms (see the
    // parameter tests for the value); the host gets that float unchanged.
    EXPECT_EQ (parameter (5).getText (0.25f, 100), "5.7 ms");
    EXPECT_EQ (parameter (5).getText (0.75f, 100), "127 ms");
    EXPECT_EQ (parameter (5).getDefaultValue(), 0.23739028f);

    // Typed text goes through the framework's plain number reading: a space after the sign
    // reads as 0, the centre of the Shape range.
    EXPECT_NEAR (parameter (4).getValueForText ("+ 25.0 %"), 0.5f, 1.0e-6f);
    EXPECT_NEAR (parameter (4).getValueForText ("25"), 0.625f, 1.0e-6f);
    EXPECT_NEAR (parameter (3).getValueForText ("45 %"), 25.0f / 60.0f, 1.0e-6f);
}

TEST_F (HostedModule, AcceptsMonoAndStereoButNotStereoToMono)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (true, 0)->getCurrentLayout(), stereo);
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), stereo);

    auto accepted = [this] (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        return instance->checkBusesLayoutSupported (layout);
    };

    EXPECT_TRUE (accepted (mono, mono));
    EXPECT_TRUE (accepted (mono, stereo));
    EXPECT_TRUE (accepted (stereo, stereo));
    EXPECT_FALSE (accepted (stereo, mono));
}

TEST_F (HostedModule, OffersOneProgramWithAnEmptyName)
{
    const auto lists = readProgramLists (*instance);
    ASSERT_EQ (lists.size(), 1u);
    EXPECT_EQ (lists[0].programNames, juce::StringArray{""});

    // The framework's hosting counts programs only through a program-change parameter, which
    // the wrapper adds only for two programs or more.
    EXPECT_EQ (instance->getNumPrograms(), 0);
    EXPECT_EQ (instance->getCurrentProgram(), 0);
}

TEST_F (HostedModule, TailIsOneSecondAtAnyRate)
{
    for (const auto rate : {44100.0, 48000.0, 96000.0})
    {
        instance->prepareToPlay (rate, 256);
        EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 1.0) << rate;
        instance->releaseResources();
    }
}
} // namespace
