// The plug-in's window as a user sees it: the built VST3 module loaded through the framework's
// VST3 hosting, its editor opened in a real X window, and real pointer clicks made by the X
// server, with what the host hears and what the server shows checked from outside.
#include "BuiltModuleTest.h"
#include "HostedWindow.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace
{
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

// The built module loaded through the framework's VST3 hosting, with its editor opened in a real
// X window in the bottom-right corner of the screen, clear of the windows that other tests
// running at the same time open at the top left, with room to grow by a scale step.
class WindowAsAUserSeesIt : public testsupport::BuiltModuleTest
{
protected:
    void SetUp() override
    {
        if (! server.isOpen())
            GTEST_SKIP() << "No X display with the XTest extension could be opened (DISPLAY is \""
                         << juce::SystemStats::getEnvironmentVariable ("DISPLAY", {})
                         << "\"); scripts/test.sh runs the "
                         << "suite under xvfb-run when there is none";
        ASSERT_TRUE (screenTurn.enter (60000)) << "another window test kept the screen for a minute";
        BuiltModuleTest::SetUp();
    }

    void TearDown() override
    {
        editor.reset();
        instance.reset();
    }

    // A new instance whose window opens at the scale the user's settings hold; returns once the
    // plug-in has drawn its background and every widget its first paint.
    void openWindowAt (double scale)
    {
        ASSERT_TRUE (testsupport::storeEditorScale (home, scale));

        editor.reset();
        ASSERT_TRUE (createInstance (instance));
        editor.reset (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        // Wholly on the screen, or the server cannot show all of it.
        const auto screen = server.getScreenArea();
        window = testsupport::showOnScreen (
            *editor,
            {juce::jmax (0, screen.getRight() - juce::jmax (1000, editor->getWidth())),
             juce::jmax (0, screen.getBottom() - juce::jmax (460, editor->getHeight()))},
            server, (int) (320 * scale));
        ASSERT_NE (window, 0ul) << "the plug-in's window never showed its background";
        testsupport::runMessageLoopFor (200);
    }

    // Each test's window lies in the same corner of the screen that the tests ctest runs side by
    // side share, so one test at a time holds it: none clicks or captures another's window.
    juce::InterProcessLock screenTurn{"tolvane-window-tests-" +
                                      juce::SystemStats::getEnvironmentVariable ("DISPLAY", {})};
    testsupport::XDisplayDriver server;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    unsigned long window = 0;
};

TEST_F (WindowAsAUserSeesIt, RealClicksOnAPatternCellAndTheScaleUpButton)
{
    openWindowAt (1.0);
    HeardValues heard;
    instance->addListener (&heard);
    const auto* pattern = testsupport::parameterNamed (*instance, "Pattern");
    ASSERT_NE (pattern, nullptr);
    const auto patternIndex = pattern->getParameterIndex();

    // The window at scale 1.0 as the server shows it.
    EXPECT_EQ (server.getWindowArea (window).getWidth(), 880);
    EXPECT_EQ (server.getWindowArea (window).getHeight(), 386);
    testsupport::writePng (server.capture (window), "HostedWindowAtScaleOne");

    // The third pattern cell: the selector starts at x 28 and its cells are 21.5 pixels apart.
    server.clickAt (window, 28 + 2 + 43 + 10, 344);
    const auto patternThree = 2.0f / 7.0f;
    EXPECT_TRUE (testsupport::runUntil (
        [&]
        {
            const auto value = heard.valueOf (patternIndex);
            return value.has_value() && std::abs (*value - patternThree) < 1.0e-4f;
        }))
        << "the host never heard pattern 3";
    EXPECT_NEAR (instance->getParameters()[patternIndex]->getValue(), patternThree, 1.0e-4f);

    // The scale-up button in the bottom-right corner.
    server.clickAt (window, 870, 376);
    EXPECT_TRUE (testsupport::runUntil ([&] { return server.getWindowArea (window).getWidth() == 968; }))
        << "the window stayed " << server.getWindowArea (window).toString();
    EXPECT_EQ (editor->getWidth(), 968);
    EXPECT_EQ (editor->getHeight(), 424);
    EXPECT_EQ (server.getWindowArea (window).getHeight(), 424);
    // The plug-in repaints at the new scale within a few timer ticks.
    testsupport::runMessageLoopFor (300);
    testsupport::writePng (server.capture (window), "HostedWindowAtScaleOnePointOne");

    instance->removeListener (&heard);
}

bool isLime (juce::Colour c)
{
    const auto lime = juce::Colour (0xffd9e360);
    return std::abs (c.getRed() - lime.getRed()) <= 40 && std::abs (c.getGreen() - lime.getGreen()) <= 40 &&
           std::abs (c.getBlue() - lime.getBlue()) <= 40;
}

// The default pattern draws its outline along the top of the level lane (y 86 in the window at
// scale 1). A click half-way down step 5's lane sets its level to 0.5, which only the window's
// repaint after the next tick can show: the step's line drops to y 156 while its neighbours stay,
// and the first pattern cell changes from a dash to its number.
TEST_F (WindowAsAUserSeesIt, ARealClickInTheLevelLaneIsRedrawnInPlace)
{
    for (const auto scale : {1.0, 2.0})
    {
        SCOPED_TRACE (scale);
        openWindowAt (scale);
        const auto at = [scale] (int x, int y) { return juce::Point<int> (x, y) * scale; };
        const auto stepFive = at (84 + 24 * 5 + 12, 0).x, stepSix = at (84 + 24 * 6 + 12, 0).x;
        const auto top = at (0, 86).y, half = at (0, 156).y;
        const auto firstCell = juce::Rectangle<int> (28 + 4, 334 + 2, 17, 16) * scale;

        const auto before = server.capture (window);
        ASSERT_TRUE (isLime (before.getPixelAt (stepFive, top)));
        ASSERT_FALSE (isLime (before.getPixelAt (stepFive, half)));

        server.clickAt (window, stepFive, half);
        juce::Image after;
        EXPECT_TRUE (testsupport::runUntil (
            [&]
            {
                after = server.capture (window);
                return isLime (after.getPixelAt (stepFive, half)) &&
                       ! isLime (after.getPixelAt (stepFive, top));
            }))
            << "the edited step was not redrawn";
        EXPECT_TRUE (isLime (after.getPixelAt (stepSix, top))) << "the next step keeps its level";
        EXPECT_FALSE (isLime (after.getPixelAt (stepSix, half)));

        bool cellChanged = false;
        for (int y = firstCell.getY(); y < firstCell.getBottom(); ++y)
            for (int x = firstCell.getX(); x < firstCell.getRight(); ++x)
                cellChanged = cellChanged || before.getPixelAt (x, y) != after.getPixelAt (x, y);
        EXPECT_TRUE (cellChanged) << "the first pattern cell still shows a dash";
        testsupport::writePng (after, "HostedWindowAfterALevelClickAtScale" + juce::String (scale, 1));
    }
}
} // namespace
