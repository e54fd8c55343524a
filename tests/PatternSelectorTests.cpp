/*
 * Drives the pattern selector as the mouse and the host would and checks the parameter's value,
 * the gesture events recorded for the host and the pixels drawn. The fixture ties one selector to
 * the processor's parameter, the pattern store and the event recorder; tests that count events
 * clear the recorder after their set-up, so only the press in question is seen. Parameter values
 * run from 1 to 8 while cells and stored patterns count from 0, so parameter 3 lights cell 2.
 */
#include "PatternEditingFixture.h"

#include "editor/EditorColours.h"
#include "editor/Quellwort_PatternSelector.h"

namespace
{
using namespace patterntests;
using Kind = testsupport::HostRecording::Kind;
using Selector = quellwort::Quellwort_PatternSelector;

constexpr int patternParameterIndex = 0; // PatternNumber is the host's first parameter

struct PatternSelector : public ProcessorFixture
{
    Selector selector{state, quellwort::PluginConstants::patternNumberId};
    testsupport::HostRecording host{processor};

    PatternSelector()
    {
        selector.setPatternData (&data);
        selector.setBounds (28, 334, 176, 20);
        // The accent starts out as the dim colour. The bright text colour makes the selected
        // outline measurable, above 0x70 where the others stay at or below 0x50.
        selector.setColour (quellwort::accentColourId, paletteText);
    }

    void click (float x, int mods = juce::ModifierKeys::leftButtonModifier)
    {
        selector.mouseDown (testsupport::makeMouseEvent (selector, x, 10.0f, juce::ModifierKeys (mods)));
        selector.mouseUp (testsupport::makeMouseEvent (selector, x, 10.0f, juce::ModifierKeys (mods)));
    }

    float selectedPattern() const
    {
        return testsupport::realValueOf (*state.getParameter (quellwort::PluginConstants::patternNumberId));
    }

    juce::Image render() { return renderOnBackground (selector); }
};

struct Hit
{
    float x;
    int pattern; // 0: no cell
};

TEST_F (PatternSelector, PressSelectsTheCellUnderXAsOneGesture)
{
    // Cells are 21.5 wide from x = 2 to x = 174, both ends included, and a shared edge belongs to
    // the cell on its left: 2 + 4 * 21.5 = 88 is still pattern 4, while 88.1 is pattern 5.
    const Hit cases[] = {{2.0f, 1},   {23.5f, 1}, {23.6f, 2},  {45.0f, 2},  {45.1f, 3},
                         {88.0f, 4},  {88.1f, 5}, {174.0f, 8}, {160.0f, 8}, {1.0f, 0},
                         {175.0f, 0}, {1.99f, 0}, {174.01f, 0}};
    for (const auto& c : cases)
    {
        // Going back to 3 each time lets a miss be recognised by the value staying there.
        setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
        host.clear();
        click (c.x);
        const auto events = host.forParameter (patternParameterIndex);
        if (c.pattern == 0)
        {
            EXPECT_TRUE (events.empty()) << "x " << c.x;
            EXPECT_EQ (selectedPattern(), 3.0f);
            continue;
        }
        EXPECT_EQ (selectedPattern(), (float) c.pattern) << "x " << c.x;
        ASSERT_FALSE (events.empty()) << "x " << c.x;
        EXPECT_EQ (events.front().kind, Kind::begin);
        EXPECT_EQ (events.back().kind, Kind::end);
        // Begin, value, end; a press on pattern 3, already selected, sends no value and leaves two
        // events.
        EXPECT_EQ (events.size(), c.pattern == 3 ? 2u : 3u) << "x " << c.x;
    }
}

TEST_F (PatternSelector, PressOnTheSelectedCellBeginsAndEndsWithoutAValue)
{
    setParameter (quellwort::PluginConstants::patternNumberId, 2.0f);
    host.clear();
    click (30.0f);
    const auto events = host.forParameter (patternParameterIndex);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].kind, Kind::begin);
    EXPECT_EQ (events[1].kind, Kind::end);
}

TEST_F (PatternSelector, AnyButtonAndModifierSelects)
{
    click (100.0f, juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (selectedPattern(), 5.0f);
}

TEST_F (PatternSelector, ReleaseAfterAMissEndsNoGesture)
{
    selector.mouseDown (testsupport::makeMouseEvent (selector, 100.0f, 10.0f));
    selector.mouseUp (testsupport::makeMouseEvent (selector, 100.0f, 10.0f));
    host.clear();
    // The press misses but the release lies over the third cell, so the release must go by its own
    // press, neither by where it happens nor by the finished gesture before it.
    selector.mouseDown (testsupport::makeMouseEvent (selector, 175.0f, 10.0f));
    selector.mouseUp (testsupport::makeMouseEvent (selector, 50.0f, 10.0f));
    EXPECT_TRUE (host.events.empty());
}

struct EditedCase
{
    const char* what;
    int lane; // -1: the length; 4 to 7: a reserved slot
    int step;
    float value;
    bool edited;
};

TEST_F (PatternSelector, EditedCheckLooksAtTheFourLanesAfterTruncation)
{
    // Values are cut to whole numbers and then compared with the defaults 1, 1, 0 and 5: 0.999
    // becomes 0 and counts as edited, while 1.5, 0.7 and 5.9 become 1, 0 and 5 and do not.
    const EditedCase cases[] = {
        {"fresh", levelLane, 0, 1.0f, false},
        {"length only", -1, 0, 5.0f, false},
        {"reserved slot", 5, 3, 0.7f, false},
        {"level 0.999", levelLane, 12, 0.999f, true},
        {"level 1.5", levelLane, 12, 1.5f, false},
        {"divisions 0.7 from the wheel", divisionsLane, 2, 0.7f, false},
        {"divisions 1", divisionsLane, 2, 1.0f, true},
        {"type 5.9", typeLane, 31, 5.9f, false},
        {"type 4 beyond the length", typeLane, 31, 4.0f, true},
        {"polarity 0", polarityLane, 0, 0.0f, true},
        {"polarity not a number", polarityLane, 7, notANumber, true},
    };
    for (const auto& c : cases)
    {
        data.fillWithDefaults();
        if (c.lane < 0)
            setLength (4, c.value);
        else
            setValue (4, c.lane, c.step, c.value);
        EXPECT_EQ (Selector::isEdited (data, 4), c.edited) << c.what;
        // The neighbouring pattern keeps its defaults, so an edit must not be reported for it.
        EXPECT_FALSE (Selector::isEdited (data, 3)) << c.what;
    }
}

// The rows of the cell's inside that hold any text ink.
int inkRows (const juce::Image& image, int cell)
{
    // Starting two pixels inside the rounded-up edge keeps the outline out of the count. Cell 1
    // begins at 25.5, so columns 28 to 40 are read.
    const auto left = (int) std::ceil (4.0f + 21.5f * (float) cell) + 2;
    int rows = 0;
    for (int y = 4; y < 16; ++y)
        rows += brightestIn (image, {left, y, 13, 1}) > 0x40 ? 1 : 0;
    return rows;
}

TEST_F (PatternSelector, CellsShowNumberOrDashAndTheSelectionInTheAccentColour)
{
    setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
    setValue (1, levelLane, 0, 0.5f);
    setValue (5, typeLane, 20, 0.0f);
    const auto image = render();
    testsupport::writePng (image, "pattern-selector");

    for (int j = 0; j < 8; ++j)
    {
        const auto edited = j == 1 || j == 5;
        // A digit inks at least five rows and a dash fewer; the next check keeps a blank cell from
        // passing as a dash.
        EXPECT_EQ (inkRows (image, j) >= 5, edited) << "cell " << j;
        EXPECT_GE (inkRows (image, j), 1) << "cell " << j;

        // The cell's left outline, half-way down.
        const auto outline = brightestIn (image, {(int) (4.0f + 21.5f * (float) j) - 1, 8, 3, 4});
        // The strip is three pixels wide because every other cell edge falls on a half pixel: 25.5
        // for cell 1 is cut to 25 and columns 24 to 26 are read.
        if (j == 2)
            EXPECT_GT (outline, 0x70) << "selected cell " << j;
        else
            EXPECT_LE (outline, 0x50) << "cell " << j;
    }
}

TEST_F (PatternSelector, HostChangeMovesTheHighlightWithoutAPress)
{
    setParameter (quellwort::PluginConstants::patternNumberId, 7.0f);
    const auto image = render();
    EXPECT_GT (brightestIn (image, {(int) (4.0f + 21.5f * 6.0f) - 1, 8, 3, 4}), 0x70);
    EXPECT_LE (brightestIn (image, {3, 8, 3, 4}), 0x50);
}

TEST_F (PatternSelector, ConstructorDefaultsPaintWithoutTheLookAndFeel)
{
    Selector fresh (state, quellwort::PluginConstants::patternNumberId);
    fresh.setBounds (0, 0, 176, 20);
    EXPECT_EQ (fresh.findColour (quellwort::accentColourId), paletteDim);
    const auto image = renderOnBackground (fresh);
    // The brightest pixel of the whole component is taken, so the selected cell must be dim too.
    // The row count after it proves that something was drawn at all.
    EXPECT_LE (brightestIn (image, {0, 0, 176, 20}), 0x50) << "no store: every cell a dim dash";
    EXPECT_GE (inkRows (image, 0), 1);
}
} // namespace
