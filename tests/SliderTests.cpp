/*
 * Checks how a parameter slider turns mouse input into parameter values and host notifications,
 * how it is painted, and how a value label follows its parameter. The interaction tests share a
 * fixture with a real processor: a synthetic mouse event goes to the slider, the slider changes
 * the parameter, and a recording keeps the begin, value and end events the host receives. Each
 * test then compares the value, the thumb position and the order of those events. The painting
 * tests render a slider to an image and read single pixels, so they depend on the 110 by 20 size.
 */
#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/Quellwort_Label.h"
#include "editor/Quellwort_Slider.h"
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

// kinds() filters the recording by this index, so it must stay the one under which the host hears
// Swing.
constexpr int swingIndex = 3;

// A point on the slider's middle row.
juce::Point<float> at (float x)
{
    return {x, 10.0f};
}

// The Swing slider at the editor's size on a real processor, with what the host hears recorded.
class SliderTest : public ::testing::Test
{
protected:
    // The pixel numbers in the tests rest on this size: an 11-pixel thumb leaves 110 - 11 = 99
    // pixels of travel, starting at x 5.5.
    SliderTest() { slider.setSize (110, 20); }

    // Clears the recording after the change, so that kinds() afterwards tells only what the mouse
    // caused.
    void setSwingFromHost (float realValue)
    {
        testsupport::setFromHost (*swing, realValue);
        recording.clear();
    }

    float swingValue() const { return testsupport::realValueOf (*swing); }

    std::vector<Kind> kinds() const { return recording.kindsFor (swingIndex); }

    // Members are built from top to bottom and destroyed in reverse, so the temporary home exists
    // before the processor and outlasts it. The slider, mouse and recording each use an object
    // declared above them; keep this order.
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    juce::RangedAudioParameter* swing = processor.getValueTreeState().getParameter (ids::sequencerSwingId);
    quellwort::Quellwort_Slider slider{processor.getValueTreeState(), ids::sequencerSwingId};
    testsupport::DirectMouse mouse{slider};
    HostRecording recording{processor};
};

TEST_F (SliderTest, APressJumpsTheThumbUnderThePointer)
{
    struct Case
    {
        // The position is (x - 5.5) / 99, clamped to 0 to 1. For x 30.25 that is 24.75 / 99 =
        // 0.25, and 20 + 0.25 * 60 gives 35 %.
        float x;
        float expectedValue, expectedPosition;
    };
    // The track starts half a thumb in and is 99 pixels long; 20 to 80 % is 0 to 1.
    for (const auto& c : {Case{5.5f, 20.0f, 0.0f}, Case{104.5f, 80.0f, 1.0f}, Case{55.0f, 50.0f, 0.5f},
                          Case{-30.0f, 20.0f, 0.0f}, Case{200.0f, 80.0f, 1.0f}, Case{30.25f, 35.0f, 0.25f}})
    {
        SCOPED_TRACE (c.x);
        // The start value must differ from the expected one, or the press would have no change to
        // report and the value event below would be missing.
        setSwingFromHost (c.expectedValue == 50.0f ? 20.0f : 50.0f);
        mouse.press (at (c.x));
        EXPECT_FLOAT_EQ (swingValue(), c.expectedValue);
        mouse.release (at (c.x));
        EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
        EXPECT_FLOAT_EQ (slider.getPosition(), c.expectedPosition);
    }
}

TEST_F (SliderTest, ADragFollowsThePointerAndTheReleaseSetsItsPosition)
{
    mouse.press (at (5.5f));
    mouse.drag (at (55.0f));
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    mouse.release (at (104.5f));
    EXPECT_FLOAT_EQ (swingValue(), 80.0f);
    // One value each for the press (20), the drag (50) and the release (80), all inside a single
    // gesture.
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::value, Kind::end}));
}

TEST_F (SliderTest, TheSecondPressOfADoubleClickResetsInsideItsOwnGesture)
{
    mouse.press (at (20.0f), left, 1);
    mouse.release (at (20.0f));
    EXPECT_NE (swingValue(), 50.0f);
    recording.clear();

    // The last argument is the click count. After the reset the rest of this gesture is ignored:
    // the drag to x 90 neither moves the value off 50 nor sends another value event.
    mouse.press (at (20.0f), left, 2);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    mouse.drag (at (90.0f));
    mouse.release (at (90.0f));
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AnAltPressResetsToo)
{
    setSwingFromHost (70.0f);
    // Without the modifier, x 10 would give about 22.7 %, so a result of 50 can only come from the
    // reset.
    mouse.press (at (10.0f), altLeft);
    mouse.release (at (10.0f), juce::ModifierKeys::altModifier);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AShiftDragOfEightyPixelsRaisesTheValueByAHundredth)
{
    mouse.press (at (55.0f), shiftLeft);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    mouse.drag (at (95.0f), shiftLeft);
    mouse.drag (at (135.0f), shiftLeft);
    mouse.release (at (135.0f), shiftKey);

    // 80 pixels make 0.01 of the range, so 0.5 becomes 0.51 and 20 + 0.51 * 60 = 50.6 %. The drags
    // end 40 and 80 pixels from the press; adding both distances up would give 0.515 instead.
    EXPECT_NEAR (swingValue(), 50.6f, 1.0e-4f);
    EXPECT_NEAR (slider.getPosition(), 0.51f, 1.0e-6f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AFineStepAfterAnUnshiftedStretchIsMeasuredFromThePress)
{
    mouse.press (at (55.0f));
    mouse.drag (at (75.0f));
    // 80 pixels right of the press, with shift: a hundredth above the value the plain drag left.
    const auto afterPlainDrag = slider.getPosition();
    // The plain drag left the thumb at 69.5 / 99, about 0.702. Measured from x 75 instead of the
    // press, the step would be 60 pixels or 0.0075, well outside the tolerance.
    mouse.drag (at (135.0f), shiftLeft);
    mouse.release (at (135.0f), shiftKey);
    EXPECT_NEAR (slider.getPosition(), afterPlainDrag + 0.01f, 1.0e-6f);
}

TEST_F (SliderTest, ReleasingShiftBeforeTheButtonJumpsToThePointer)
{
    mouse.press (at (55.0f), shiftLeft);
    mouse.drag (at (135.0f), shiftLeft);
    // This release carries no shift, so it counts as a plain one: x 104.5 is the right end of the
    // travel, hence 80 %.
    mouse.release (at (104.5f));
    EXPECT_FLOAT_EQ (swingValue(), 80.0f);
}

TEST_F (SliderTest, WheelStepsAreAQuarterOrWithShiftAFortiethOfTheRange)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        float deltaY;
        float expectedValue;
    };
    // The range is 60 wide: a quarter is 15, a fortieth 1.5.
    for (const auto& c :
         {Case{"plain up", {}, 1.0f, 65.0f}, Case{"plain down", {}, -1.0f, 35.0f},
          Case{"shift up", shiftKey, 1.0f, 51.5f}, Case{"shift down", shiftKey, -1.0f, 48.5f}})
    {
        SCOPED_TRACE (c.name);
        setSwingFromHost (50.0f);
        mouse.wheel (at (50.0f), c.deltaY, c.mods);
        EXPECT_NEAR (swingValue(), c.expectedValue, 1.0e-4f);
        EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
    }
}

TEST_F (SliderTest, AWheelPastAnEndSendsOnlyTheGesture)
{
    for (const auto& [start, deltaY] : {std::pair{80.0f, 1.0f}, std::pair{20.0f, -1.0f}})
    {
        SCOPED_TRACE (start);
        setSwingFromHost (start);
        mouse.wheel (at (50.0f), deltaY);
        EXPECT_FLOAT_EQ (swingValue(), start);
        // 80 + 15 is held at 80 and 20 - 15 at 20. The unchanged value is not sent, yet the
        // gesture is still opened and closed.
        EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::end}));
    }
}

TEST_F (SliderTest, TheThumbFollowsTheLagParametersCubeLawRange)
{
    quellwort::Quellwort_Slider lag{processor.getValueTreeState(), ids::envelopeLagId};
    lag.setSize (110, 20);
    testsupport::DirectMouse lagMouse (lag);
    lagMouse.press (at (55.0f));
    lagMouse.release (at (55.0f));

    auto* parameter = processor.getValueTreeState().getParameter (ids::envelopeLagId);
    // The thumb follows the normalised value, not the milliseconds. A linear range would give
    // 150.5 ms at 0.5; the cube law gives 1 + 299 * 0.125, about 38 ms.
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.5f);
    // The middle of the track is far below the middle of 1 to 300 ms.
    EXPECT_LT (parameter->convertFrom0to1 (0.5f), 100.0f);
    EXPECT_FLOAT_EQ (lag.getPosition(), 0.5f);
}

// Renders a slider with a transparent track, so only the thumb and the centre mark show.
juce::Image renderMarks (quellwort::Quellwort_Slider& slider, const juce::String& name)
{
    slider.setSize (110, 20);
    slider.setColour (quellwort::controlBackColourId, juce::Colours::transparentBlack);
    slider.setColour (quellwort::controlFrontColourId, juce::Colours::white);
    auto image = testsupport::renderComponent (slider);
    testsupport::writePng (image, name);
    return image;
}

TEST (SliderPainting, TheCentreMarkShowsOnSwingAndNotOnLag)
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    // At its default of 50 % the thumb would cover the centre mark, so Swing is moved to the left
    // end first.
    state.getParameter (ids::sequencerSwingId)->setValueNotifyingHost (0.0f);

    quellwort::Quellwort_Slider swing{state, ids::sequencerSwingId};
    swing.setShowCentreMark();
    quellwort::Quellwort_Slider lag{state, ids::envelopeLagId};

    const auto withMark = renderMarks (swing, "SliderWithCentreMark");
    const auto withoutMark = renderMarks (lag, "SliderWithoutCentreMark");

    // The 2 by 2 mark is rounded, so its pixels are partly covered.
    EXPECT_GT (withMark.getPixelAt (55, 9).getAlpha(), 128);
    EXPECT_GT (withMark.getPixelAt (56, 10).getAlpha(), 128);
    EXPECT_EQ (withMark.getPixelAt (54, 10).getAlpha(), 0);
    EXPECT_EQ (withMark.getPixelAt (58, 10).getAlpha(), 0);
    EXPECT_EQ (withoutMark.getPixelAt (56, 10).getAlpha(), 0);

    // The Swing thumb sits at the left end, 11 by 8 from y 6; the Lag thumb at its default, whose
    // position 0.2374 puts its left edge 23.5 pixels along the 99-pixel track.
    EXPECT_EQ (withMark.getPixelAt (5, 10), juce::Colours::white);
    EXPECT_EQ (withMark.getPixelAt (5, 4).getAlpha(), 0);
    EXPECT_EQ (withMark.getPixelAt (14, 10).getAlpha(), 0);
    // The default of 5 ms is 1 + 299 * 0.2374 cubed. The thumb then spans x 23.5 to 34.5, which
    // includes this pixel and stays clear of the centre checked above.
    EXPECT_EQ (withoutMark.getPixelAt (28, 10), juce::Colours::white);
}

TEST (SliderPainting, TheTrackIsTwoPixelsHighAcrossTheWholeWidth)
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    quellwort::Quellwort_Slider slider{processor.getValueTreeState(), ids::envelopeDepthId};
    slider.setSize (110, 20);
    slider.setColour (quellwort::controlBackColourId, juce::Colours::red);
    // A transparent thumb cannot hide the track at x 30, wherever the depth's default puts it.
    slider.setColour (quellwort::controlFrontColourId, juce::Colours::transparentBlack);
    const auto image = testsupport::renderComponent (slider);

    EXPECT_EQ (image.getPixelAt (30, 9), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (30, 10), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (30, 8).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 11).getAlpha(), 0);
}

TEST (ValueLabel, FollowsHostAutomationAndIgnoresClicks)
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    quellwort::Quellwort_Label label{processor.getValueTreeState(), ids::envelopeLagId};
    label.setSize (110, 20);
    EXPECT_EQ (label.getText(), "5.0 ms");

    // Host automation from the audio thread arrives through the message loop.
    testsupport::setFromAnotherThread (*processor.getValueTreeState().getParameter (ids::envelopeLagId),
                                       {120.0f});
    // The label's text changes only once the message loop has run, so the check below needs this
    // wait.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (label.getText(), "120 ms");

    // Even a label made editable by a single click opens no text editor.
    label.setEditable (true);
    // The click goes to the label itself, after editing was switched on, so the missing editor is
    // due to the label's own handling of the mouse.
    testsupport::DirectMouse mouse (label);
    mouse.press ({50.0f, 10.0f});
    mouse.release ({50.0f, 10.0f});
    EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label.getText(), "120 ms");
    EXPECT_EQ (label.getFont().getHeightInPoints(), quellwort::EditorFonts::labelFont().getHeightInPoints());
}
} // namespace
