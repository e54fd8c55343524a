// The plug-in's window as a user sees it: the built VST3 module loaded through the framework's
// VST3 hosting, its editor opened in a real X window, and real pointer clicks made by the X
// server, with what the host hears and what the server shows checked from outside.
#include "PluginHost.h"
#include "XDisplayDriver.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace
{
using quellwort::hosting::PluginHost;

// Runs the host's message loop, which also serves the plug-in's window through the host's run
// loop, until the condition holds or the time is up.
template <typename Condition> bool runUntil (Condition condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::currentTimeMillis() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::currentTimeMillis() > end)
            return false;
        testsupport::runMessageLoopFor (10);
    }
    return true;
}

// The last value the host heard for each parameter.
struct HeardValues final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        const juce::ScopedLock lock (mutex);
        values[index] = newValue;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::optional<float> valueOf (int index) const
    {
        const juce::ScopedLock lock (mutex);
        const auto found = values.find (index);
        return found == values.end() ? std::nullopt : std::optional<float> (found->second);
    }

    juce::CriticalSection mutex;
    std::map<int, float> values;
};

int parameterIndexNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter->getParameterIndex();
    return -1;
}

TEST (WindowAsAUserSeesIt, RealClicksOnAPatternCellAndTheScaleUpButton)
{
    testsupport::ScopedTemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    testsupport::XDisplayDriver server;
    if (! server.isOpen())
        GTEST_SKIP() << "No X display with the XTest extension could be opened (DISPLAY is \""
                     << juce::SystemStats::getEnvironmentVariable ("DISPLAY", {})
                     << "\"); scripts/test.sh runs the "
                     << "suite under xvfb-run when there is none";

    PluginHost host;
    ASSERT_TRUE (host.scan (juce::File (TOLVANE_VST3_BUNDLE))) << host.getError();
    auto instance = host.createInstance();
    ASSERT_NE (instance, nullptr) << host.getError();
    HeardValues heard;
    instance->addListener (&heard);
    const auto patternIndex = parameterIndexNamed (*instance, "Pattern");
    ASSERT_GE (patternIndex, 0);

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    // In the bottom-right corner of the screen, clear of the windows that other tests running at
    // the same time open at the top left, with room to grow.
    const auto screen = server.getScreenArea();
    editor->setTopLeftPosition (juce::jmax (0, screen.getRight() - 1000),
                                juce::jmax (0, screen.getBottom() - 460));
    editor->addToDesktop (0);
    editor->setVisible (true);
    const auto window = (unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();

    // The window at scale 1.0 as the server shows it, once the plug-in has drawn its background.
    const auto background = juce::Colour (0xff282828);
    juce::Image shot;
    ASSERT_TRUE (runUntil (
        [&]
        {
            shot = server.capture (window);
            return shot.isValid() && shot.getPixelAt (440, 320) == background;
        }))
        << "the plug-in's window never showed its background";
    EXPECT_EQ (server.getWindowArea (window).getWidth(), 880);
    EXPECT_EQ (server.getWindowArea (window).getHeight(), 386);
    // Let every widget finish its first paint before the picture is kept.
    testsupport::runMessageLoopFor (200);
    shot = server.capture (window);
    testsupport::writePng (shot, "HostedWindowAtScaleOne");

    // The third pattern cell: the selector starts at x 28 and its cells are 21.5 pixels apart.
    server.clickAt (window, 28 + 2 + 43 + 10, 344);
    const auto patternThree = 2.0f / 7.0f;
    EXPECT_TRUE (runUntil (
        [&]
        {
            const auto value = heard.valueOf (patternIndex);
            return value.has_value() && std::abs (*value - patternThree) < 1.0e-4f;
        }))
        << "the host never heard pattern 3";
    EXPECT_NEAR (instance->getParameters()[patternIndex]->getValue(), patternThree, 1.0e-4f);

    // The scale-up button in the bottom-right corner.
    server.clickAt (window, 870, 376);
    EXPECT_TRUE (runUntil ([&] { return server.getWindowArea (window).getWidth() == 968; }))
        << "the window stayed " << server.getWindowArea (window).toString();
    EXPECT_EQ (editor->getWidth(), 968);
    EXPECT_EQ (editor->getHeight(), 424);
    EXPECT_EQ (server.getWindowArea (window).getHeight(), 424);
    // The plug-in repaints at the new scale within a few timer ticks.
    testsupport::runMessageLoopFor (300);
    testsupport::writePng (server.capture (window), "HostedWindowAtScaleOnePointOne");

    instance->removeListener (&heard);
    editor.reset();
    instance.reset();
}
} // namespace
