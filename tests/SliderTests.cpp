#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/Quellwort_Label.h"
#include "editor/Quellwort_Slider.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"
#include "support/WidgetChecks.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using testsupport::HostRecording;
using Kind = HostRecording::Kind;
namespace ids = quellwort::PluginConstants;

constexpr int swingIndex = 3;

const juce::ModifierKeys left{juce::ModifierKeys::leftButtonModifier};
const juce::ModifierKeys altLeft{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier};
const juce::ModifierKeys shiftLeft{juce::ModifierKeys::leftButtonModifier |
                                   juce::ModifierKeys::shiftModifier};
const juce::ModifierKeys shiftKey{juce::ModifierKeys::shiftModifier};

// The Swing slider at the editor's size on a real processor, with what the host hears recorded.
class SliderTest : public ::testing::Test
{
protected:
    SliderTest() { slider.setSize (110, 20); }

    void press (float x, juce::ModifierKeys mods = left, int clicks = 1)
    {
        slider.mouseDown (testsupport::makeMouseEvent (slider, x, 10.0f, mods, clicks));
    }
    void drag (float x, juce::ModifierKeys mods = left)
    {
        slider.mouseDrag (testsupport::makeMouseEvent (slider, x, 10.0f, mods));
    }
    void release (float x, juce::ModifierKeys mods = {})
    {
        slider.mouseUp (testsupport::makeMouseEvent (slider, x, 10.0f, mods));
    }
    void wheel (float deltaY, juce::ModifierKeys mods = {})
    {
        slider.mouseWheelMove (testsupport::makeMouseEvent (slider, 50.0f, 10.0f, mods),
                               testsupport::makeWheel (deltaY));
    }

    void setSwingFromHost (float realValue)
    {
        testsupport::setFromHost (*swing, realValue);
        recording.clear();
    }

    float swingValue() const { return swing->convertFrom0to1 (swing->getValue()); }

    std::vector<Kind> kinds() const { return testsupport::kindsFor (recording, swingIndex); }

    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    juce::RangedAudioParameter* swing = processor.getValueTreeState().getParameter (ids::sequencerSwingId);
    quellwort::Quellwort_Slider slider{processor.getValueTreeState(), ids::sequencerSwingId};
    HostRecording recording{processor};
};

TEST_F (SliderTest, APressJumpsTheThumbUnderThePointer)
{
    struct Case
    {
        float x;
        float expectedValue;
    };
    // The track starts half a thumb in and is 99 pixels long.
    for (const auto& c : {Case{5.5f, 20.0f}, Case{104.5f, 80.0f}, Case{55.0f, 50.0f}, Case{-30.0f, 20.0f},
                          Case{200.0f, 80.0f}, Case{30.25f, 35.0f}})
    {
        SCOPED_TRACE (c.x);
        setSwingFromHost (c.expectedValue == 50.0f ? 20.0f : 50.0f);
        press (c.x);
        EXPECT_FLOAT_EQ (swingValue(), c.expectedValue);
        release (c.x);
        EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
        EXPECT_FLOAT_EQ (slider.getPosition(), swing->convertTo0to1 (c.expectedValue));
    }
}

TEST_F (SliderTest, ADragFollowsThePointerAndTheReleaseSetsItsPosition)
{
    press (5.5f);
    drag (55.0f);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    release (104.5f);
    EXPECT_FLOAT_EQ (swingValue(), 80.0f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::value, Kind::end}));
}

TEST_F (SliderTest, TheSecondPressOfADoubleClickResetsInsideItsOwnGesture)
{
    press (20.0f, left, 1);
    release (20.0f);
    EXPECT_NE (swingValue(), 50.0f);
    recording.clear();

    press (20.0f, left, 2);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    drag (90.0f);
    release (90.0f);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AnAltPressResetsToo)
{
    setSwingFromHost (70.0f);
    press (10.0f, altLeft);
    release (10.0f, juce::ModifierKeys::altModifier);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AShiftDragOfEightyPixelsRaisesTheValueByAHundredth)
{
    press (55.0f, shiftLeft);
    EXPECT_FLOAT_EQ (swingValue(), 50.0f);
    drag (95.0f, shiftLeft);
    drag (135.0f, shiftLeft);
    release (135.0f, shiftKey);

    EXPECT_NEAR (swingValue(), 50.6f, 1.0e-4f);
    EXPECT_NEAR (slider.getPosition(), 0.51f, 1.0e-6f);
    EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::value, Kind::value, Kind::end}));
}

TEST_F (SliderTest, AFineStepAfterAnUnshiftedStretchIsMeasuredFromThePress)
{
    press (55.0f);
    drag (75.0f);
    // 80 pixels right of the press, with shift: a hundredth above the value the plain drag left.
    const auto afterPlainDrag = slider.getPosition();
    drag (135.0f, shiftLeft);
    release (135.0f, shiftKey);
    EXPECT_NEAR (slider.getPosition(), afterPlainDrag + 0.01f, 1.0e-6f);
}

TEST_F (SliderTest, ReleasingShiftBeforeTheButtonJumpsToThePointer)
{
    press (55.0f, shiftLeft);
    drag (135.0f, shiftLeft);
    release (104.5f);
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
    for (const auto& c :
         {Case{"plain up", {}, 1.0f, 65.0f}, Case{"plain down", {}, -1.0f, 35.0f},
          Case{"shift up", shiftKey, 1.0f, 51.5f}, Case{"shift down", shiftKey, -1.0f, 48.5f}})
    {
        SCOPED_TRACE (c.name);
        setSwingFromHost (50.0f);
        wheel (c.deltaY, c.mods);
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
        wheel (deltaY);
        EXPECT_FLOAT_EQ (swingValue(), start);
        EXPECT_EQ (kinds(), (std::vector<Kind>{Kind::begin, Kind::end}));
    }
}

TEST_F (SliderTest, TheThumbFollowsTheLagParametersCubeLawRange)
{
    quellwort::Quellwort_Slider lag{processor.getValueTreeState(), ids::envelopeLagId};
    lag.setSize (110, 20);
    lag.mouseDown (testsupport::makeMouseEvent (lag, 55.0f, 10.0f));
    lag.mouseUp (testsupport::makeMouseEvent (lag, 55.0f, 10.0f, {}));

    auto* parameter = processor.getValueTreeState().getParameter (ids::envelopeLagId);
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

    // The Swing thumb sits at the left end, 11 by 8 from y 6; the Lag thumb at its default.
    EXPECT_EQ (withMark.getPixelAt (5, 10), juce::Colours::white);
    EXPECT_EQ (withMark.getPixelAt (5, 4).getAlpha(), 0);
    EXPECT_EQ (withMark.getPixelAt (14, 10).getAlpha(), 0);
    const auto lagThumbLeft = 99.0f * lag.getPosition();
    EXPECT_EQ (withoutMark.getPixelAt ((int) lagThumbLeft + 5, 10), juce::Colours::white);
}

TEST (SliderPainting, TheTrackIsTwoPixelsHighAcrossTheWholeWidth)
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    quellwort::Quellwort_Slider slider{processor.getValueTreeState(), ids::envelopeDepthId};
    slider.setSize (110, 20);
    slider.setColour (quellwort::controlBackColourId, juce::Colours::red);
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
    auto* lag = processor.getValueTreeState().getParameter (ids::envelopeLagId);
    quellwort::Quellwort_Label label{processor.getValueTreeState(), ids::envelopeLagId};
    label.setSize (110, 20);
    EXPECT_EQ (label.getText(), lag->getText (lag->getValue(), 100));

    // Host automation from the audio thread arrives through the message loop.
    std::thread ([lag] { lag->setValueNotifyingHost (lag->convertTo0to1 (120.0f)); }).join();
    testsupport::runMessageLoopFor (50);
    const auto automated = lag->getText (lag->convertTo0to1 (120.0f), 100);
    EXPECT_EQ (label.getText(), automated);

    // Even a label made editable by a single click opens no text editor.
    label.setEditable (true);
    label.mouseDown (testsupport::makeMouseEvent (label, 50.0f, 10.0f));
    label.mouseUp (testsupport::makeMouseEvent (label, 50.0f, 10.0f, {}));
    EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label.getText(), automated);
    EXPECT_EQ (label.getFont().getHeightInPoints(), quellwort::EditorFonts::labelFont().getHeightInPoints());
}
} // namespace
