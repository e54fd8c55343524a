#pragma once

#include "BuiltModule.h"
#include "PluginHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// What every test of the built module starts from: a private home, the framework running as in a
// host, and the bundle scanned by the framework's VST3 hosting, ready for instances.
namespace testsupport
{
class BuiltModuleTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (host.scan (builtBundle())) << host.getError(); }

    // A new instance of the module into `instance`, or a failure that gives the module's reason.
    ::testing::AssertionResult createInstance (std::unique_ptr<juce::AudioPluginInstance>& instance)
    {
        instance = host.createInstance();
        if (instance == nullptr)
            return ::testing::AssertionFailure() << host.getError();
        return ::testing::AssertionSuccess();
    }

    // Declared first, destroyed last: no test reads or writes the real user's settings, and
    // stopping the framework after the test's instances are gone unloads the module.
    ScopedTemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    quellwort::hosting::PluginHost host;
};
} // namespace testsupport
