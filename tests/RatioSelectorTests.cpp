/*
 * Drives a rate selector with simulated mouse input and outside parameter changes, then checks
 * what reaches the parameters, what the selector shows and what the host would record. Input goes
 * in through the mouse helper, the selector turns it into gestures and values on a real processor,
 * and the recording keeps those events for comparison. The fixture holds the processor, selector,
 * mouse and recording that a test works on. Tests that loop over cases clear the recording or set
 * a value from outside before each case, because the fixture is shared by the whole loop.
 */
#include "editor/EditorColours.h"
#include "editor/Quellwort_RatioSelector.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/DirectMouse.h"
#include "support/HostParameters.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using testsupport::HostRecording;
using Kind = HostRecording::Kind;
using namespace testsupport::modifiers;
namespace ids = quellwort::PluginConstants;

// The parameters' places in the processor's list, which is how the recording tells the two halves'
// events apart. They must follow the processor's parameter order.
constexpr int numeratorIndex = 1;
constexpr int denominatorIndex = 2;

// A rate selector at the editor's size on a real processor, with what the host hears recorded.
class RatioSelectorTest : public ::testing::Test
{
protected:
    // The width fixes the pointer positions used below: the halves meet at x = 32, so x = 10 is on
    // the numerator and x = 50 on the denominator.
    RatioSelectorTest() { selector.setSize (64, 23); }

    // Sets a parameter from outside, as host automation does, and forgets what it sent.
    void setFromHost (const juce::String& id, float realValue)
    {
        testsupport::setFromHost (processor.getValueTreeState(), id, realValue);
        // Without this, the outside change itself would count among the events that a test expects
        // from the mouse.
        recording.clear();
    }

    // Asks the processor's state, not the selector, so a test can tell a value that was really
    // sent from one that is only displayed.
    float valueOf (const juce::String& id)
    {
        return testsupport::rawValueOf (processor.getValueTreeState(), id);
    }

    std::vector<Kind> kindsFor (int index) const { return recording.kindsFor (index); }

    // The order of these members matters: each is built after the ones above it and destroyed
    // before them. The temporary home is in place before the processor starts and outlasts it, and
    // the selector, mouse and recording never outlive what they refer to.
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    quellwort::Quellwort_RatioSelector selector{processor.getValueTreeState(), ids::sequencerRateNumId,
                                                ids::sequencerRateDenomId};
    testsupport::DirectMouse mouse{selector};
    HostRecording recording{processor};
};

TEST_F (RatioSelectorTest, ShowsTheCurrentValuesFromConstruction)
{
    EXPECT_EQ (selector.getNumeratorText(), "1");
    EXPECT_EQ (selector.getDenominatorText(), "16");
    EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), 0.0f);
    // The denominator runs from 1 to 32, so 16 lies at (16 - 1) / (32 - 1).
    EXPECT_FLOAT_EQ (selector.getDenominatorPosition(), 15.0f / 31.0f);
}

TEST_F (RatioSelectorTest, APressOpensAGestureOnTheHalfUnderThePointer)
{
    struct Case
    {
        float x;
        int expectedIndex;
    };
    // The middle, x = w / 2, belongs to the denominator.
    for (const auto& c : {Case{0.0f, numeratorIndex}, Case{31.9f, numeratorIndex},
                          Case{32.0f, denominatorIndex}, Case{63.0f, denominatorIndex}})
    {
        recording.clear();
        mouse.press ({c.x, 10.0f});
        mouse.release ({c.x, 10.0f});
        SCOPED_TRACE (c.x);
        // A press without movement sends no value, yet its gesture must still be closed by the
        // release.
        EXPECT_EQ (kindsFor (c.expectedIndex), (std::vector<Kind>{Kind::begin, Kind::end}));
        // The total also rules out events for the other half.
        EXPECT_EQ (recording.events.size(), 2u);
    }
}

TEST_F (RatioSelectorTest, ADoubleOrAltPressResetsBothValuesWithoutAGesture)
{
    struct Case
    {
        const char* name;
        float x;
        juce::ModifierKeys mods;
        int clicks;
    };
    for (const auto& c :
         {Case{"double-click left", 10.0f, left, 2}, Case{"double-click right", 50.0f, left, 2},
          Case{"triple-click", 50.0f, left, 3}, Case{"alt-click left", 10.0f, altLeft, 1},
          Case{"alt-click right", 50.0f, altLeft, 1}})
    {
        SCOPED_TRACE (c.name);
        // Both start away from their defaults of 1 and 16, so each reset has a change to send,
        // whichever half is pressed.
        setFromHost (ids::sequencerRateNumId, 5.0f);
        setFromHost (ids::sequencerRateDenomId, 8.0f);

        mouse.press ({c.x, 10.0f}, c.mods, c.clicks);
        EXPECT_EQ (valueOf (ids::sequencerRateNumId), 1.0f);
        EXPECT_EQ (valueOf (ids::sequencerRateDenomId), 16.0f);
        EXPECT_EQ (kindsFor (numeratorIndex), (std::vector<Kind>{Kind::value}));
        EXPECT_EQ (kindsFor (denominatorIndex), (std::vector<Kind>{Kind::value}));

        // A drag in the same press changes nothing, and the release closes no gesture.
        mouse.drag ({c.x, -200.0f}, c.mods);
        mouse.release ({c.x, -200.0f});
        EXPECT_EQ (valueOf (ids::sequencerRateNumId), 1.0f);
        EXPECT_EQ (valueOf (ids::sequencerRateDenomId), 16.0f);
        // Still just the two values sent by the press.
        EXPECT_EQ (recording.events.size(), 2u);
        EXPECT_EQ (selector.getNumeratorText(), "1");
        EXPECT_EQ (selector.getDenominatorText(), "16");
    }
}

TEST_F (RatioSelectorTest, ADragOnTheLeftHalfEditsOnlyTheNumerator)
{
    mouse.press ({10.0f, 10.0f});
    mouse.drag ({10.0f, -65.0f});  // 75 pixels up: 0.15 of 1..16 is 2.25 steps, which snaps to 3
    mouse.drag ({10.0f, -140.0f}); // from the snapped 2 / 15, another 2.25 steps: 4.25 snaps to 5
    mouse.release ({10.0f, -140.0f});

    EXPECT_EQ (valueOf (ids::sequencerRateNumId), 5.0f);
    EXPECT_EQ (selector.getNumeratorText(), "5");
    EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), 4.0f / 15.0f);
    // Both moves belong to one gesture, with one value for each snapped change.
    EXPECT_EQ (kindsFor (numeratorIndex),
               (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::end}));
    EXPECT_TRUE (kindsFor (denominatorIndex).empty());
}

TEST_F (RatioSelectorTest, ADragKeepsItsHalfWhenThePointerCrossesToTheOther)
{
    mouse.press ({10.0f, 10.0f});
    // The same 75 pixels up as in the test above, plus 50 sideways. The result is still 3, so only
    // the vertical distance counts.
    mouse.drag ({60.0f, -65.0f});
    mouse.release ({60.0f, -65.0f});

    EXPECT_EQ (valueOf (ids::sequencerRateNumId), 3.0f);
    EXPECT_EQ (valueOf (ids::sequencerRateDenomId), 16.0f);
    EXPECT_TRUE (kindsFor (denominatorIndex).empty());
}

TEST_F (RatioSelectorTest, DragsStopAtTheEndsOfTheRange)
{
    struct Case
    {
        const char* name;
        float startValue;
        float dragToY;
        float expectedPosition;
    };
    // The drags ask for 310 pixels up and 290 down, more than half the range, from a value already
    // at that end. The position is held at the end and, as the value stays the same, none is sent
    // between begin and end.
    for (const auto& c : {Case{"up from the maximum", 16.0f, -300.0f, 1.0f},
                          Case{"down from the minimum", 1.0f, 300.0f, 0.0f}})
    {
        SCOPED_TRACE (c.name);
        setFromHost (ids::sequencerRateNumId, c.startValue);
        mouse.press ({10.0f, 10.0f});
        mouse.drag ({10.0f, c.dragToY});
        EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), c.expectedPosition);
        mouse.release ({10.0f, c.dragToY});

        EXPECT_EQ (valueOf (ids::sequencerRateNumId), c.startValue);
        EXPECT_EQ (kindsFor (numeratorIndex), (std::vector<Kind>{Kind::begin, Kind::end}));
    }
}

TEST_F (RatioSelectorTest, AWheelOverTheOtherHalfDuringADragIsAGestureOfItsOwn)
{
    mouse.press ({10.0f, 10.0f});
    mouse.drag ({10.0f, -65.0f});
    // This arrives while the numerator's gesture is still open. It must neither close that gesture
    // nor move the drag's starting point: the next drag still goes from 3 to 5.
    mouse.wheel ({50.0f, 10.0f}, 1.0f);
    mouse.drag ({10.0f, -140.0f});
    mouse.release ({10.0f, -140.0f});

    EXPECT_EQ (kindsFor (denominatorIndex), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
    EXPECT_EQ (kindsFor (numeratorIndex),
               (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::end}));
    EXPECT_EQ (valueOf (ids::sequencerRateNumId), 5.0f);
    // A quarter of the range up from 16: 1 + (15 / 31 + 0.25) * 31 = 23.75, which snaps to 24.
    EXPECT_EQ (valueOf (ids::sequencerRateDenomId), 24.0f);
}

TEST_F (RatioSelectorTest, ShiftMakesAWheelStepATenthAsLong)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        float deltaY;
        float expectedValue;
    };
    // From 16 of 1..32 (position 15 / 31): a quarter up is 23.75, a fortieth up 16.775.
    for (const auto& c : {Case{"plain up", {}, 1.0f, 24.0f}, Case{"shift up", shiftKey, 1.0f, 17.0f},
                          Case{"plain down", {}, -1.0f, 8.0f}, Case{"shift down", shiftKey, -1.0f, 15.0f}})
    {
        SCOPED_TRACE (c.name);
        // Puts every case back at position 15 / 31; otherwise the second would start from the 24
        // left by the first. Downwards, a quarter gives 8.25, which snaps to 8, and a fortieth
        // gives 15.225, which snaps to 15.
        setFromHost (ids::sequencerRateDenomId, 16.0f);
        mouse.wheel ({50.0f, 10.0f}, c.deltaY, c.mods);
        EXPECT_EQ (valueOf (ids::sequencerRateDenomId), c.expectedValue);
        EXPECT_EQ (kindsFor (denominatorIndex), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
    }
}

TEST_F (RatioSelectorTest, SmallStepsAccumulateUntilTheValueChanges)
{
    // A fortieth of 1..16 is 0.375 of a step: the first step sends nothing, the second does.
    mouse.wheel ({10.0f, 10.0f}, 1.0f, shiftKey);
    EXPECT_EQ (valueOf (ids::sequencerRateNumId), 1.0f);
    // The position keeps the unsnapped fraction while the value stays at 1. If it snapped back to
    // 0 here, small steps could never add up.
    EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), 0.025f);
    EXPECT_EQ (kindsFor (numeratorIndex), (std::vector<Kind>{Kind::begin, Kind::end}));

    mouse.wheel ({10.0f, 10.0f}, 1.0f, shiftKey);
    EXPECT_EQ (valueOf (ids::sequencerRateNumId), 2.0f);
    // Two steps make 0.05, or 0.75 of a step, which rounds to the value 2. Once the value changes,
    // the position snaps to it, from 0.05 to 1 / 15.
    EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), 1.0f / 15.0f);
}

TEST_F (RatioSelectorTest, AReversedWheelTurnsTheOtherWay)
{
    // The last argument marks the wheel as reversed, so a negative delta gives the same 24 as a
    // plain step up.
    mouse.wheel ({50.0f, 10.0f}, -1.0f, {}, true);
    EXPECT_EQ (valueOf (ids::sequencerRateDenomId), 24.0f);
}

TEST_F (RatioSelectorTest, HostAutomationUpdatesOnlyItsOwnHalf)
{
    // From another thread the change arrives through an asynchronous update.
    testsupport::setFromAnotherThread (
        *processor.getValueTreeState().getParameter (ids::sequencerRateDenomId), {32.0f});
    // The selector can't show the new value until the message loop has run and delivered the
    // update.
    testsupport::runMessageLoopFor (50);

    EXPECT_EQ (selector.getDenominatorText(), "32");
    EXPECT_FLOAT_EQ (selector.getDenominatorPosition(), 1.0f);
    EXPECT_EQ (selector.getNumeratorText(), "1");
    EXPECT_FLOAT_EQ (selector.getNumeratorPosition(), 0.0f);
}

TEST_F (RatioSelectorTest, PaintsTheBoxDotsAndBothNumbers)
{
    setFromHost (ids::sequencerRateNumId, 3.0f);
    selector.setColour (quellwort::controlFrontColourId, juce::Colours::white);
    // Drawn at four times the size, so the component coordinates below are multiplied by 4 to find
    // image pixels.
    const auto image = testsupport::renderComponent (selector, 4.0f);
    testsupport::writePng (image, "RatioSelector");

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    // The box at an eighth of the colour's strength, a divider dot at full strength, and
    // nothing above the box.
    EXPECT_NEAR (image.getPixelAt (4 * 4, 4 * 20).getAlpha(), 32, 2);
    // Halfway across the selector, at a height of 9.5.
    EXPECT_EQ (image.getPixelAt (4 * 32, 4 * 9 + 2).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (4 * 32, 4).getAlpha(), 0);

    // Text lies around x = 16 and x = 48, and not at the box's outer edges.
    auto brightColumns = [&image] (int from, int to)
    {
        // Counts image columns, not pixels: the inner loop stops at the first match. The alpha
        // test is needed because the faint box is drawn in the same white and could pass on
        // brightness alone.
        int count = 0;
        for (int x = from * 4; x < to * 4; ++x)
            for (int y = 4 * 4; y < 4 * 19; ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f &&
                    image.getPixelAt (x, y).getAlpha() > 200)
                {
                    ++count;
                    break;
                }
        return count;
    };
    EXPECT_GT (brightColumns (12, 21), 0);
    EXPECT_GT (brightColumns (40, 57), 0);
    EXPECT_EQ (brightColumns (0, 8), 0);
    // The gap between the numerator and the divider dots, which stand at x = 32.
    EXPECT_EQ (brightColumns (25, 30), 0);
}
} // namespace
