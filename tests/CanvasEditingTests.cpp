/*
 * Sends mouse presses, drags, releases and wheel moves straight to the step canvas and checks what
 * ends up in the pattern store. Results are read back as stored step values and lengths, not as
 * pixels. A press decides which zone the following drags work on, and that choice lasts until the
 * release, so the order of the calls within a test matters. Modifier keys are passed with each
 * single event, which lets one gesture change them on the way.
 */
#include "PatternEditingFixture.h"

#include "editor/Quellwort_Canvas.h"

#include <cmath>
#include <set>

namespace
{
using namespace patterntests;
using Mods = juce::ModifierKeys;

// Kept as plain ints so that they can be joined with | and stored in the tables of cases.
constexpr int shift = Mods::shiftModifier;
constexpr int ctrl = Mods::ctrlModifier;
constexpr int alt = Mods::altModifier;

// Lane centres in canvas coordinates, and the x of a step's middle.
constexpr float polarityY = 204.0f, divisionsY = 230.0f, typeY = 256.0f;
// Steps are 24 pixels wide and start at x 84: step 4 covers 180 to 204, and its middle is 84 + 96
// + 12 = 192.
float stepX (int step)
{
    return 84.0f + 24.0f * (float) step + 12.0f;
}

// Calls the canvas's mouse handlers directly, with no window in between, so a test can also send a
// drag that has no press before it or leave a press unreleased.
struct CanvasEditing : public CanvasFixture
{
    // The left button is part of every event, and mods only adds keys to it. The click count stays
    // 1 unless a test imitates a double click.
    juce::MouseEvent event (float x, float y, int mods = 0, int clicks = 1)
    {
        return testsupport::makeMouseEvent (canvas, x, y, Mods (Mods::leftButtonModifier | mods), clicks);
    }
    void press (float x, float y, int mods = 0) { canvas.mouseDown (event (x, y, mods)); }
    void drag (float x, float y, int mods = 0) { canvas.mouseDrag (event (x, y, mods)); }
    // The release carries no modifier keys, so those of a click reach the canvas through its press
    // alone.
    void release (float x, float y) { canvas.mouseUp (event (x, y)); }
    void click (float x, float y, int mods = 0)
    {
        press (x, y, mods);
        release (x, y);
    }
    void wheel (float x, float y, float deltaY, bool reversed = false)
    {
        canvas.mouseWheelMove (event (x, y), testsupport::makeWheel (deltaY, reversed));
    }

    // Reads the whole lane, including the steps beyond the pattern's length, because a fill is
    // expected to reach those too.
    std::vector<float> lane (int pattern, int laneIndex) const
    {
        std::vector<float> values;
        for (int s = 0; s < PatternData::stepsPerLane; ++s)
            values.push_back (value (pattern, laneIndex, s));
        return values;
    }
};

// A second canvas is built after the parameters were set, so its first values can only come from
// reading them during construction. The later change to 5 shows that it goes on listening, and
// that a new pattern number leaves the denominator as it was.
TEST_F (CanvasEditing, FollowsBothParametersFromConstruction)
{
    setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
    setParameter (quellwort::PluginConstants::sequencerRateDenomId, 12.0f);
    quellwort::Quellwort_Canvas fresh (state, quellwort::PluginConstants::patternNumberId,
                                       quellwort::PluginConstants::sequencerRateDenomId);
    EXPECT_EQ (fresh.getPatternNumber(), 3.0f);
    EXPECT_EQ (fresh.getDenominator(), 12.0f);

    setParameter (quellwort::PluginConstants::patternNumberId, 5.0f);
    EXPECT_EQ (fresh.getPatternNumber(), 5.0f);
    EXPECT_EQ (fresh.getDenominator(), 12.0f);
}

// The parameter counts patterns from 1 and the store from 0, so number 3 edits index 2. The other
// patterns checked include both neighbours of that index, where a slip by one would show.
TEST_F (CanvasEditing, EditsOnlyTheSelectedPattern)
{
    setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
    click (stepX (0), 114.0f);
    click (stepX (4), 20.0f);
    EXPECT_EQ (value (2, levelLane, 0), 0.5f);
    EXPECT_EQ (length (2), 5.0f);
    for (int p : {0, 1, 3, 7})
    {
        EXPECT_EQ (value (p, levelLane, 0), 1.0f);
        EXPECT_EQ (length (p), 32.0f);
    }
}

struct LengthPress
{
    float x, y, expectedLength;
};

// The length is the number of the step under the pointer, counted from 1: x 180 gives (180 - 84) /
// 24 = 4, hence 5, and 203.9 is still the same step. The row includes both y 0 and y 40. Each case
// starts again from 32, which the last four, lying just outside, must leave as it is.
TEST_F (CanvasEditing, PressInTheNumberRowSetsTheLength)
{
    const LengthPress cases[] = {
        {180.0f, 0.0f, 5.0f},   {203.9f, 40.0f, 5.0f}, {84.0f, 20.0f, 1.0f},   {851.9f, 20.0f, 32.0f},
        {852.0f, 20.0f, 32.0f}, {83.9f, 20.0f, 32.0f}, {190.0f, 40.5f, 32.0f}, {190.0f, -0.1f, 32.0f},
    };
    for (const auto& c : cases)
    {
        setLength (0, 32.0f);
        click (c.x, c.y);
        EXPECT_EQ (length (0), c.expectedLength) << "x " << c.x << " y " << c.y;
    }
}

// After a press in the number row only x counts, so y 300 and y -50 still set the length. x 204 is
// where the next step begins and gives 6. From x 852 on there is no step under the pointer, and
// the length keeps its last value, 7, instead of jumping to 32.
TEST_F (CanvasEditing, LengthDragFollowsThePointerAtAnyHeight)
{
    press (190.0f, 20.0f);
    EXPECT_EQ (length (0), 5.0f);
    drag (204.0f, 300.0f);
    EXPECT_EQ (length (0), 6.0f);
    drag (230.0f, -50.0f);
    EXPECT_EQ (length (0), 7.0f);
    drag (852.0f, 20.0f);
    EXPECT_EQ (length (0), 7.0f);
    drag (900.0f, 20.0f);
    EXPECT_EQ (length (0), 7.0f);
    release (900.0f, 20.0f);
    drag (100.0f, 20.0f);
    EXPECT_EQ (length (0), 7.0f) << "a drag after the release changes nothing";
}

// x 852 is just past the last step, so the press has no step to take a length from and 9 stays. It
// still starts the drag: moving to x 190 gives 4 whole steps from the left edge, hence 5.
TEST_F (CanvasEditing, PressAtTheGridsRightEdgeEntersTheLengthDragWithoutAChange)
{
    setLength (0, 9.0f);
    press (852.0f, 20.0f);
    EXPECT_EQ (length (0), 9.0f);
    drag (190.0f, 20.0f);
    EXPECT_EQ (length (0), 5.0f);
}

// y 40 is both the last line of the number row and the first of the level lane's zone, which
// begins four pixels above the lane's top at 44. One press sets length and level, and the drag
// after it goes on setting both.
TEST_F (CanvasEditing, PressAtTheTopEdgeActsInBothZones)
{
    // Moves the step away from its default level of 1, which is also the value the press writes,
    // so that the write can be seen.
    setValue (0, levelLane, 4, 0.3f);
    press (stepX (4), 40.0f);
    EXPECT_EQ (length (0), 5.0f);
    EXPECT_EQ (value (0, levelLane, 4), 1.0f);

    drag (stepX (6), 114.0f);
    EXPECT_EQ (length (0), 7.0f);
    EXPECT_EQ (value (0, levelLane, 6), 0.5f);
}

struct LevelPress
{
    float y;
    int mods;
    float expected;
};

// The level falls evenly from 1 at y 44 to 0 at y 184 and is clamped beyond: y 100 gives 84 / 140
// = 0.6. Shift cuts it down to a whole twelfth and does not round to the nearest: y 150 gives 34 /
// 140 * 12 = 2.91, which becomes 2 / 12.
TEST_F (CanvasEditing, LevelFollowsTheHeightAndShiftQuantisesToTwelfths)
{
    const LevelPress cases[] = {
        {44.0f, 0, 1.0f},
        {114.0f, 0, 0.5f},
        {100.0f, 0, 0.6f},
        {100.0f, shift, 7.0f / 12.0f},
        {184.0f, 0, 0.0f},
        {186.0f, 0, 0.0f},
        {187.9f, 0, 0.0f},
        {40.0f, 0, 1.0f},
        {43.0f, shift, 1.0f},
        {44.0f, shift, 1.0f},
        {150.0f, shift, 2.0f / 12.0f},
        {183.0f, shift, 0.0f},
    };
    for (const auto& c : cases)
    {
        // No case expects 0.25, so a press that is ignored fails the check.
        setValue (0, levelLane, 10, 0.25f);
        click (stepX (10), c.y, c.mods);
        EXPECT_NEAR (value (0, levelLane, 10), c.expected, 1.0e-6f) << "y " << c.y << " mods " << c.mods;
    }
}

struct CycleCase
{
    int lane;
    float before, after;
};

// A press takes the whole part of the stored value, adds one and returns to 0 beyond the lane's
// top value: 1 for polarity, 3 for divisions, 5 for type. So 2.6 counts as 2 and becomes 3, while
// 5.9 counts as 5 and wraps. Numbers above the range and NaN also give 0, but -3 just climbs to
// -2.
TEST_F (CanvasEditing, PressCyclesTheSwitchLanes)
{
    const CycleCase cases[] = {
        {polarityLane, 1.0f, 0.0f},  {polarityLane, 0.0f, 1.0f},   {polarityLane, 0.7f, 1.0f},
        {divisionsLane, 0.0f, 1.0f}, {divisionsLane, 2.0f, 3.0f},  {divisionsLane, 3.0f, 0.0f},
        {divisionsLane, 2.6f, 3.0f}, {typeLane, 0.0f, 1.0f},       {typeLane, 4.0f, 5.0f},
        {typeLane, 5.0f, 0.0f},      {typeLane, 5.9f, 0.0f},       {typeLane, 7.0f, 0.0f},
        {typeLane, 1.0e30f, 0.0f},   {typeLane, notANumber, 0.0f}, {divisionsLane, -3.0f, -2.0f},
    };
    // Indexed by lane number. The first entry stands for the level lane, which has no case here.
    const float laneY[] = {0.0f, polarityY, divisionsY, typeY};
    for (const auto& c : cases)
    {
        setValue (0, c.lane, 7, c.before);
        click (stepX (7), laneY[c.lane]);
        EXPECT_EQ (value (0, c.lane, 7), c.after) << "lane " << c.lane << " from " << c.before;
    }
}

// The type starts at its default 5. The first press wraps it to 0 and the second, reported with a
// click count of 2, moves it on to 1; if the second were swallowed, 0 would remain.
TEST_F (CanvasEditing, EveryClickOfADoubleClickCycles)
{
    canvas.mouseDown (event (stepX (3), typeY, 0, 1));
    canvas.mouseUp (event (stepX (3), typeY));
    canvas.mouseDown (event (stepX (3), typeY, 0, 2));
    canvas.mouseUp (event (stepX (3), typeY));
    EXPECT_EQ (value (0, typeLane, 3), 1.0f);
}

// The cases sit on both sides of each border. A zone includes its upper edge and excludes its
// lower one: 192.0 belongs to polarity, 216.0 to nothing. A hit may change its own lane only, and
// a press in a gap must not start a drag either.
TEST_F (CanvasEditing, LaneZonesReachFourPixelsBeyondEachLaneAndTheGapsAreDead)
{
    struct Zone
    {
        float y;
        int lane; // -1: no zone
    };
    const Zone cases[] = {
        {187.9f, levelLane},     {188.0f, -1}, {191.9f, -1}, {192.0f, polarityLane},
        {215.9f, polarityLane},  {216.0f, -1}, {217.9f, -1}, {218.0f, divisionsLane},
        {241.9f, divisionsLane}, {242.0f, -1}, {243.9f, -1}, {244.0f, typeLane},
        {267.9f, typeLane},      {268.0f, -1}, {271.0f, -1},
    };
    for (const auto& c : cases)
    {
        data.fillWithDefaults();
        setValue (0, levelLane, 5, 0.5f);
        press (stepX (5), c.y);
        drag (stepX (6), c.y);
        release (stepX (6), c.y);

        // What step 5 holds before the press, by lane number: the level set above, then the
        // defaults of polarity, divisions and type.
        const float defaults[] = {0.5f, 1.0f, 0.0f, 5.0f};
        for (int laneIndex = 0; laneIndex < 4; ++laneIndex)
        {
            const auto changed = value (0, laneIndex, 5) != defaults[laneIndex];
            EXPECT_EQ (changed, laneIndex == c.lane) << "y " << c.y << " lane " << laneIndex;
            if (c.lane < 0)
            {
                // Step 6 was not lowered to 0.5 like step 5, so its untouched level is 1.
                EXPECT_EQ (value (0, laneIndex, 6), laneIndex == 0 ? 1.0f : defaults[laneIndex])
                    << "no drag after a press in a gap, y " << c.y;
            }
        }
    }
}

// 83.9 is just left of the first step and 852 just right of the last. All steps are checked, so a
// press wrongly pulled in to the nearest step would be noticed.
TEST_F (CanvasEditing, LanesEndAtTheGridsEdges)
{
    for (const float x : {83.9f, 852.0f, 870.0f})
    {
        data.fillWithDefaults();
        click (x, 114.0f);
        click (x, polarityY);
        for (int s = 0; s < PatternData::stepsPerLane; ++s)
        {
            EXPECT_EQ (value (0, levelLane, s), 1.0f) << "x " << x;
            EXPECT_EQ (value (0, polarityLane, s), 1.0f) << "x " << x;
        }
    }
}

TEST_F (CanvasEditing, CtrlFillsTheWholeLaneWithThePressedValueBeyondTheLength)
{
    setLength (0, 4.0f);
    click (stepX (2), 114.0f, ctrl);
    for (const auto level : lane (0, levelLane))
        EXPECT_EQ (level, 0.5f);

    // The filled value comes from the pressed step alone: step 9 goes from 2 to 3 and all others
    // take that 3. If each step cycled by itself, the rest would wrap from 5 to 0.
    setValue (0, typeLane, 9, 2.0f);
    click (stepX (9), typeY, ctrl);
    for (const auto type : lane (0, typeLane))
        EXPECT_EQ (type, 3.0f);
}

// The two keys together cancel both fills, and the press works like one without modifiers.
TEST_F (CanvasEditing, CtrlWithAltChangesOnlyThePressedStep)
{
    click (stepX (2), 114.0f, ctrl | alt);
    click (stepX (3), polarityY, ctrl | alt);
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        EXPECT_EQ (value (0, levelLane, s), s == 2 ? 0.5f : 1.0f);
        EXPECT_EQ (value (0, polarityLane, s), s == 3 ? 0.0f : 1.0f);
    }
}

TEST_F (CanvasEditing, AltFillsTheWholeLaneWithRandomValuesOfItsRange)
{
    const float laneY[] = {114.0f, polarityY, divisionsY, typeY};
    const float maximum[] = {1.0f, 1.0f, 3.0f, 5.0f};
    for (int laneIndex = 0; laneIndex < 4; ++laneIndex)
    {
        click (stepX (0), laneY[laneIndex], alt);
        const auto values = lane (0, laneIndex);
        std::set<float> distinct (values.begin(), values.end());
        // Two different values are enough to tell this from a ctrl fill, which leaves the same
        // value everywhere.
        EXPECT_GT (distinct.size(), 1u) << "lane " << laneIndex;
        for (const auto v : values)
        {
            EXPECT_GE (v, 0.0f);
            EXPECT_LE (v, maximum[laneIndex]);
            if (laneIndex > 0)
            {
                EXPECT_EQ (v, std::floor (v)) << "lane " << laneIndex;
            }
        }
    }
}

// The press turns step 2 from 1 to 0, and the drag carries that 0 to steps 3 to 6, although y 400
// is far below the lane. Drags with ctrl or alt, or right of the grid, write nothing, so steps 8
// and 9 keep 1.
TEST_F (CanvasEditing, DragPaintsThePressedValueAcrossSteps)
{
    press (stepX (2), polarityY);
    EXPECT_EQ (value (0, polarityLane, 2), 0.0f);
    for (int s = 3; s <= 6; ++s)
        drag (stepX (s), 400.0f);
    drag (stepX (8), polarityY, ctrl);
    drag (stepX (9), polarityY, alt);
    drag (870.0f, polarityY);
    release (stepX (9), polarityY);

    for (int s = 0; s < PatternData::stepsPerLane; ++s)
        EXPECT_EQ (value (0, polarityLane, s), s >= 2 && s <= 6 ? 0.0f : 1.0f) << "step " << s;

    drag (stepX (12), polarityY);
    EXPECT_EQ (value (0, polarityLane, 12), 1.0f) << "a drag after the release writes nothing";
}

// Unlike the switch lanes, a level drag takes a new value from the pointer's height at every move.
// With ctrl it needs no step under the pointer, so x 10 and x 870, on either side of the grid,
// still set the whole lane.
TEST_F (CanvasEditing, LevelDragClampsOutsideTheLaneAndCtrlMovesAllLevels)
{
    press (stepX (1), 114.0f);
    drag (stepX (2), -50.0f);
    drag (stepX (3), 400.0f);
    drag (stepX (4), 100.0f, shift);
    drag (stepX (5), 100.0f, alt);
    EXPECT_EQ (value (0, levelLane, 2), 1.0f);
    EXPECT_EQ (value (0, levelLane, 3), 0.0f);
    EXPECT_NEAR (value (0, levelLane, 4), 7.0f / 12.0f, 1.0e-6f);
    EXPECT_EQ (value (0, levelLane, 5), 1.0f) << "alt stops a level drag";

    drag (10.0f, 114.0f, ctrl);
    for (const auto level : lane (0, levelLane))
        EXPECT_EQ (level, 0.5f);
    drag (870.0f, 184.0f, ctrl);
    for (const auto level : lane (0, levelLane))
        EXPECT_EQ (level, 0.0f);
}

struct WheelCase
{
    int lane;
    float before, deltaY;
    bool reversed;
    float after;
};

TEST_F (CanvasEditing, WheelMovesTheValueWithinItsLane)
{
    const WheelCase cases[] = {
        {levelLane, 0.9f, 0.25f, false, 1.0f},       {levelLane, 0.5f, -0.25f, false, 0.25f},
        {levelLane, 0.5f, 0.25f, true, 0.25f},       {levelLane, 0.1f, -0.25f, false, 0.0f},
        {typeLane, 5.0f, 0.25f, false, 5.0f},        {typeLane, 5.0f, -0.25f, false, 4.375f},
        {divisionsLane, 0.0f, 0.25f, false, 0.625f}, {divisionsLane, 0.0f, -0.25f, true, 0.625f},
        {divisionsLane, 2.6f, 1.0f, false, 3.0f},    {polarityLane, 1.0f, -0.25f, false, 0.375f},
        {typeLane, 7.0f, 0.0f, false, 5.0f},         {divisionsLane, -2.0f, 0.0f, false, 0.0f},
    };
    const float laneY[] = {114.0f, polarityY, divisionsY, typeY};
    for (const auto& c : cases)
    {
        setValue (0, c.lane, 11, c.before);
        wheel (stepX (11), laneY[c.lane], c.deltaY, c.reversed);
        EXPECT_FLOAT_EQ (value (0, c.lane, 11), c.after)
            << "lane " << c.lane << " from " << c.before << " by " << c.deltaY
            << (c.reversed ? " reversed" : "");
    }
}

// The four places are the number row, the gap below the level lane, the right of the grid and the
// strip below the type lane's zone. The level starts at 0.5 because an increase from the default 1
// would be clamped and go unseen.
TEST_F (CanvasEditing, WheelDoesNothingInTheNumberRowOrOutsideTheLanes)
{
    setValue (0, levelLane, 11, 0.5f);
    for (const auto& position :
         {juce::Point<float> (stepX (11), 20.0f), juce::Point<float> (stepX (11), 190.0f),
          juce::Point<float> (870.0f, 114.0f), juce::Point<float> (stepX (11), 270.0f)})
        wheel (position.x, position.y, 0.25f);
    EXPECT_EQ (length (0), 32.0f);
    EXPECT_EQ (value (0, levelLane, 11), 0.5f);
}

// The pointer to the store may be null, so the mouse handlers and the painting each have to cope
// with that. The fixture keeps its own store, which is read at the end to show that nothing was
// written.
TEST_F (CanvasEditing, WithoutAPatternStoreNothingHappens)
{
    canvas.patternData = nullptr;
    press (stepX (1), 20.0f);
    press (stepX (1), 114.0f, ctrl);
    drag (stepX (2), 114.0f);
    wheel (stepX (1), typeY, 1.0f);
    release (stepX (2), 114.0f);
    auto image = testsupport::renderComponent (canvas);
    EXPECT_EQ (length (0), 32.0f);
    EXPECT_EQ (value (0, levelLane, 1), 1.0f);
}

// setPatternNumber is called directly, so the numbers do not pass through the parameter. 100 is
// held to the last pattern, index 7, and NaN falls back to the first.
TEST_F (CanvasEditing, PatternNumbersOutsideTheStoreEditTheNearestPattern)
{
    canvas.setPatternNumber (100.0f);
    click (stepX (1), 114.0f);
    EXPECT_EQ (value (7, levelLane, 1), 0.5f);

    canvas.setPatternNumber (notANumber);
    click (stepX (2), 114.0f);
    EXPECT_EQ (value (0, levelLane, 2), 0.5f);
}
} // namespace
