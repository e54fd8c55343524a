#include "PatternEditingFixture.h"

#include "editor/EditorColours.h"
#include "editor/Quellwort_Menu.h"
#include "editor/Quellwort_MenuButton.h"
#include "editor/RandomPatternValues.h"

#include <cmath>

namespace
{
using namespace patterntests;
using Menu = quellwort::Quellwort_Menu;
namespace Random = quellwort::RandomPatternValues;

constexpr int slots = PatternData::laneSlots;
constexpr int steps = PatternData::stepsPerLane;

struct PatternMenu : public ProcessorFixture
{
    Menu menu{state, quellwort::PluginConstants::patternNumberId};

    PatternMenu()
    {
        menu.setPatternData (&data);
        menu.setBounds (259, 327, 594, 34);
        render(); // lays the items out, as the editor's first paint does
    }

    juce::Image render() { return renderOnBackground (menu); }

    void pressAt (float x, int mods = juce::ModifierKeys::leftButtonModifier)
    {
        menu.mouseDown (testsupport::makeMouseEvent (menu, x, 17.0f, juce::ModifierKeys (mods)));
    }
    void releaseAt (float x) { menu.mouseUp (testsupport::makeMouseEvent (menu, x, 17.0f)); }
    void click (int item, int mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto x = menu.getItemRange (item).getStart() + menu.getItemRange (item).getLength() * 0.5f;
        pressAt (x, mods);
        releaseAt (x);
    }

    // A pattern whose every slot value tells its slot and step apart.
    void fillDistinct (int pattern)
    {
        for (int slot = 0; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                setValue (pattern, slot, s, (float) (100 * slot + s));
    }
    void expectUnchangedBy (int item)
    {
        const auto before = snapshot (0);
        click (item);
        EXPECT_EQ (snapshot (0), before) << "item " << item;
    }
    std::vector<float> snapshot (int pattern) const
    {
        std::vector<float> values{length (pattern)};
        for (int slot = 0; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                values.push_back (value (pattern, slot, s));
        return values;
    }
};

TEST_F (PatternMenu, ItemsTouchAndAreCentredFromTheirMeasuredWidths)
{
    // Each item is its text's width in the embedded Inter at 11 points, rounded up, with 11
    // pixels on either side.
    const std::pair<const char*, float> items[]{
        {"Copy", 29.0f + 22.0f},   {"Paste", 31.0f + 22.0f},     {"Reset", 31.0f + 22.0f},
        {"Trim", 25.0f + 22.0f},   {"Invert", 31.0f + 22.0f},    {"Reverse", 44.0f + 22.0f},
        {"Evolve", 36.0f + 22.0f}, {"Randomize", 60.0f + 22.0f}, {"Left", 22.0f + 22.0f},
        {"Right", 28.0f + 22.0f},  {"Loop", 27.0f + 22.0f},
    };
    ASSERT_EQ ((int) std::size (items), Menu::numItems);

    for (int i = 0; i < Menu::numItems; ++i)
    {
        const auto& [text, width] = items[i];
        EXPECT_EQ (menu.getItemRange (i).getLength(), width) << text;
        if (i > 0)
        {
            EXPECT_EQ (menu.getItemRange (i).getStart(), menu.getItemRange (i - 1).getEnd()) << text;
        }
    }

    // 606 pixels in all, so the row overhangs the 594-pixel menu by 6 on each side.
    EXPECT_FLOAT_EQ (menu.getItemRange (0).getStart(), -6.0f);
    EXPECT_FLOAT_EQ (594.0f - menu.getItemRange (Menu::loopItem).getEnd(), menu.getItemRange (0).getStart());
}

TEST_F (PatternMenu, SharedBorderBelongsToTheLeftItemAndTheMarginsToNone)
{
    setValue (0, polarityLane, 0, 0.0f);
    const auto border = menu.getItemRange (Menu::invertItem).getEnd();
    pressAt (border);
    EXPECT_EQ (menu.getPressedItem(), Menu::invertItem);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f) << "the press ran Invert";
    releaseAt (border);
    EXPECT_EQ (menu.getPressedItem(), -1);

    // The embedded font's row is wider than the editor's 594-pixel menu; a wider menu shows the
    // panel's margins beside it.
    menu.setSize (700, 34);
    render();
    const auto before = snapshot (0);
    for (const float x : {1.0f, menu.getItemRange (0).getStart() - 0.1f,
                          menu.getItemRange (Menu::loopItem).getEnd() + 0.1f, 699.0f})
    {
        pressAt (x);
        EXPECT_EQ (menu.getPressedItem(), -1) << "x " << x;
        releaseAt (x);
    }
    EXPECT_EQ (snapshot (0), before);
}

TEST_F (PatternMenu, PressedItemStaysPressedUntilTheReleaseAndAnyButtonRunsIt)
{
    setValue (0, polarityLane, 0, 0.0f);
    const auto range = menu.getItemRange (Menu::invertItem);
    pressAt (range.getStart() + 5.0f,
             juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f);
    menu.mouseDrag (testsupport::makeMouseEvent (menu, 1.0f, 30.0f));
    EXPECT_EQ (menu.getPressedItem(), Menu::invertItem);

    const auto image = render();
    testsupport::writePng (image, "pattern-menu-invert-pressed");
    const juce::Rectangle<int> invertArea ((int) range.getStart() + 259 - 259, 8, (int) range.getLength(),
                                           18);
    EXPECT_LE (brightestIn (image, invertArea), 0x50) << "pressed text in the dim colour";
    const auto copy = menu.getItemRange (Menu::copyItem);
    EXPECT_GT (brightestIn (image, {(int) copy.getStart(), 8, (int) copy.getLength(), 18}), 0x90);

    releaseAt (1.0f);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f) << "the release runs nothing";
    EXPECT_GT (brightestIn (render(), invertArea), 0x90);
}

TEST_F (PatternMenu, MenuImage)
{
    const auto image = render();
    testsupport::writePng (image, "pattern-menu");
    EXPECT_TRUE (isNear (image.getPixelAt (0, 0), paletteBackground, 2))
        << "corner outside the rounded panel";
    EXPECT_TRUE (isNear (image.getPixelAt (297, 2), palettePanel, 2));
}

TEST_F (PatternMenu, PasteBeforeAnyCopyChangesNothing)
{
    fillDistinct (0);
    setLength (0, 9.0f);
    expectUnchangedBy (Menu::pasteItem);
}

TEST_F (PatternMenu, CopyThenPasteCarriesLengthAndAllSlotsToAnotherPattern)
{
    fillDistinct (0);
    setLength (0, 11.0f);
    const auto original = snapshot (0);
    click (Menu::copyItem);
    setParameter (quellwort::PluginConstants::patternNumberId, 2.0f);
    click (Menu::pasteItem);
    EXPECT_EQ (snapshot (1), original);
    EXPECT_EQ (snapshot (0), original);

    fillDistinct (0); // a later edit of pattern 1 does not reach the clipboard
    setValue (0, levelLane, 0, 0.25f);
    setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
    click (Menu::pasteItem);
    EXPECT_EQ (snapshot (2), original);
}

TEST_F (PatternMenu, ResetRestoresTheFourLanesAndKeepsLengthAndReservedSlots)
{
    fillDistinct (0);
    setLength (0, 8.0f);
    click (Menu::resetItem);
    EXPECT_EQ (length (0), 8.0f);
    for (int s = 0; s < steps; ++s)
    {
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ (value (0, lane, s), PatternData::defaultLaneValues[(size_t) lane]);
        for (int slot = 4; slot < slots; ++slot)
            EXPECT_EQ (value (0, slot, s), (float) (100 * slot + s));
    }
}

TEST_F (PatternMenu, TrimSilencesTheStepsBeyondTheLength)
{
    fillDistinct (0);
    setLength (0, 8.0f);
    click (Menu::trimItem);
    const float trimmed[] = {0.0f, 1.0f, 0.0f, 5.0f};
    for (int s = 0; s < steps; ++s)
        for (int slot = 0; slot < slots; ++slot)
            EXPECT_EQ (value (0, slot, s), s >= 8 && slot < 4 ? trimmed[slot] : (float) (100 * slot + s))
                << "slot " << slot << " step " << s;
    EXPECT_EQ (length (0), 8.0f);

    fillDistinct (0);
    setLength (0, 32.0f);
    expectUnchangedBy (Menu::trimItem);
}

TEST_F (PatternMenu, InvertFlipsTruncatedPolaritiesWithinTheLength)
{
    const float before[] = {0.3f, 0.7f, 0.0f, 1.0f, 0.0f};
    const float after[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    setLength (0, 4.0f);
    for (int s = 0; s < 5; ++s)
        setValue (0, polarityLane, s, before[s]);
    click (Menu::invertItem);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ (value (0, polarityLane, s), after[s]) << "step " << s;
    EXPECT_EQ (value (0, levelLane, 0), 1.0f);
}

struct Rearrangement
{
    int item;
    std::array<float, 4> levels;
};

TEST_F (PatternMenu, LeftRightAndReverseRearrangeTheStepsWithinTheLength)
{
    const float a = 0.1f, b = 0.2f, c = 0.3f, d = 0.4f;
    const Rearrangement cases[] = {
        {Menu::leftItem, {b, c, d, a}}, {Menu::rightItem, {d, a, b, c}}, {Menu::reverseItem, {d, c, b, a}}};
    for (const auto& rearrangement : cases)
    {
        fillDistinct (0);
        setLength (0, 4.0f);
        const float levels[] = {a, b, c, d};
        for (int s = 0; s < 4; ++s)
            setValue (0, levelLane, s, levels[s]);
        click (rearrangement.item);

        for (int s = 0; s < 4; ++s)
            EXPECT_EQ (value (0, levelLane, s), rearrangement.levels[(size_t) s])
                << "item " << rearrangement.item;
        // Every slot moves alike, the reserved ones too; steps from the length on stay.
        const auto source = [&] (int s)
        {
            for (int k = 0; k < 4; ++k)
                if (levels[k] == rearrangement.levels[(size_t) s])
                    return k;
            return -1;
        };
        for (int slot = 1; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                EXPECT_EQ (value (0, slot, s),
                           s < 4 ? (float) (100 * slot + source (s)) : (float) (100 * slot + s))
                    << "item " << rearrangement.item << " slot " << slot << " step " << s;
        EXPECT_EQ (length (0), 4.0f);
    }
}

struct LoopCase
{
    float storedLength;
    int usedLength;
    float loopedLength;
};

TEST_F (PatternMenu, LoopRepeatsTheFirstStepsAndSetsTheLargestMultiple)
{
    const LoopCase cases[] = {
        {5.0f, 5, 30.0f},   {7.0f, 7, 28.0f}, {12.0f, 12, 24.0f},     {17.0f, 17, 17.0f},
        {32.0f, 32, 32.0f}, {1.0f, 1, 32.0f}, {0.0f, 1, 32.0f},       {-3.0f, 1, 32.0f},
        {40.0f, 32, 32.0f}, {2.5f, 2, 32.0f}, {notANumber, 1, 32.0f}, {31.0f, 31, 31.0f},
        {16.0f, 16, 32.0f},
    };
    for (const auto& c : cases)
    {
        fillDistinct (0);
        setLength (0, c.storedLength);
        click (Menu::loopItem);
        EXPECT_EQ (length (0), c.loopedLength) << "length " << c.storedLength;
        for (int slot = 0; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                ASSERT_EQ (value (0, slot, s), (float) (100 * slot + s % c.usedLength))
                    << "length " << c.storedLength << " slot " << slot << " step " << s;
    }
}

TEST_F (PatternMenu, OperationsOnStoredLengthsOutOfRangeStayWithinThePattern)
{
    for (const float stored : {0.0f, -1.0f, 33.0f, 1.0e9f, notANumber})
        for (int item = 0; item < Menu::numItems; ++item)
        {
            fillDistinct (0);
            fillDistinct (1);
            setLength (0, stored);
            const auto neighbour = snapshot (1);
            click (item);
            EXPECT_EQ (snapshot (1), neighbour) << "item " << item << " length " << stored;
        }
}

TEST_F (PatternMenu, PatternNumberOutsideTheStoreWorksOnTheNearestPattern)
{
    menu.parameterChanged (*state.getParameter (quellwort::PluginConstants::patternNumberId), 12.0f);
    click (Menu::trimItem);
    setLength (7, 4.0f);
    click (Menu::trimItem);
    EXPECT_EQ (value (7, levelLane, 4), 0.0f);
}

TEST_F (PatternMenu, WithoutAPatternStoreAPressRunsNothing)
{
    menu.setPatternData (nullptr);
    for (int item = 0; item < Menu::numItems; ++item)
        click (item);
    render();
    EXPECT_EQ (value (0, levelLane, 0), 1.0f);
}

TEST_F (PatternMenu, APressBeforeTheFirstPaintHitsTheLayoutPaintWouldMake)
{
    Menu fresh (state, quellwort::PluginConstants::patternNumberId);
    fresh.setPatternData (&data);
    fresh.setBounds (0, 0, 594, 34);
    setValue (0, polarityLane, 0, 0.0f);
    const auto range = menu.getItemRange (Menu::invertItem);
    fresh.mouseDown (testsupport::makeMouseEvent (fresh, range.getStart() + 3.0f, 17.0f));
    EXPECT_EQ (fresh.getPressedItem(), Menu::invertItem);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f);
}

// Values no random draw produces, to count what an operation replaced.
void fillSentinels (PatternMenu& fixture)
{
    for (int s = 0; s < steps; ++s)
    {
        fixture.setValue (0, levelLane, s, -1.0f);
        fixture.setValue (0, polarityLane, s, 0.5f);
        fixture.setValue (0, divisionsLane, s, 0.5f);
        fixture.setValue (0, typeLane, s, 0.5f);
    }
}

TEST_F (PatternMenu, EvolveRedrawsAboutATenthOfTheValuesAndATwentiethOfTheDivisions)
{
    constexpr int presses = 400;
    std::array<int, 4> replaced{};
    for (int press = 0; press < presses; ++press)
    {
        fillSentinels (*this);
        click (Menu::evolveItem);
        const float sentinels[] = {-1.0f, 0.5f, 0.5f, 0.5f};
        for (int lane = 0; lane < 4; ++lane)
            for (int s = 0; s < steps; ++s)
                replaced[(size_t) lane] += value (0, lane, s) != sentinels[lane] ? 1 : 0;
    }
    const auto total = (float) (presses * steps);
    EXPECT_NEAR ((float) replaced[0] / total, 0.1f, 0.015f);
    EXPECT_NEAR ((float) replaced[1] / total, 0.1f, 0.015f);
    EXPECT_NEAR ((float) replaced[2] / total, 0.05f, 0.01f);
    EXPECT_NEAR ((float) replaced[3] / total, 0.1f, 0.015f);
}

TEST_F (PatternMenu, RandomizeDrawsEveryStepWithFourInFiveDivisionsAtZero)
{
    constexpr int presses = 400;
    int zeroDivisions = 0, polarityOne = 0;
    std::array<int, 6> types{};
    double levelSum = 0.0;
    setLength (0, 3.0f);
    fillDistinct (0);
    for (int press = 0; press < presses; ++press)
    {
        click (Menu::randomizeItem);
        for (int s = 0; s < steps; ++s)
        {
            const auto level = value (0, levelLane, s);
            ASSERT_TRUE (level >= 0.0f && level <= 1.0f);
            levelSum += level;
            const auto polarity = value (0, polarityLane, s);
            ASSERT_TRUE (polarity == 0.0f || polarity == 1.0f);
            polarityOne += polarity == 1.0f ? 1 : 0;
            const auto divisions = value (0, divisionsLane, s);
            ASSERT_TRUE (divisions == std::floor (divisions) && divisions >= 0.0f && divisions <= 3.0f);
            zeroDivisions += divisions == 0.0f ? 1 : 0;
            const auto type = value (0, typeLane, s);
            ASSERT_TRUE (type == std::floor (type) && type >= 0.0f && type <= 5.0f);
            ++types[(size_t) type];
        }
    }
    const auto total = (float) (presses * steps);
    EXPECT_NEAR ((float) zeroDivisions / total, 0.75f + 0.25f * 0.25f, 0.015f);
    EXPECT_NEAR ((float) polarityOne / total, 0.5f, 0.02f);
    EXPECT_NEAR (levelSum / total, 0.5, 0.02);
    for (const auto count : types)
        EXPECT_NEAR ((float) count / total, 1.0f / 6.0f, 0.02f);
    EXPECT_EQ (length (0), 3.0f);
    for (int slot = 4; slot < slots; ++slot)
        EXPECT_EQ (value (0, slot, 31), (float) (100 * slot + 31)) << "reserved slots untouched";
}

struct Formula
{
    int r;
    float level, polarity, divisions, type;
};

TEST (RandomPatternValues, FormulasMapEachDrawInSinglePrecision)
{
    const Formula cases[] = {
        {0, 0.0f, 0.0f, 0.0f, 0.0f},
        {32767, 1.0f, 1.0f, 3.0f, 5.0f},
        {16383, 16383.0f / 32767.0f, 0.0f, 1.0f, 2.0f},
        {16384, 16384.0f / 32767.0f, 1.0f, 1.0f, 2.0f},
        {8212, 8212.0f / 32767.0f, 0.0f, 0.0f, 1.0f}, // 32767 / 3.99 = 8212.3
        {8213, 8213.0f / 32767.0f, 0.0f, 1.0f, 1.0f},
        {5470, 5470.0f / 32767.0f, 0.0f, 0.0f, 0.0f}, // 32767 / 5.99 = 5470.3
        {5471, 5471.0f / 32767.0f, 0.0f, 0.0f, 1.0f},
        {27351, 27351.0f / 32767.0f, 1.0f, 3.0f, 4.0f}, // 5 · 32767 / 5.99 = 27351.6
        {27352, 27352.0f / 32767.0f, 1.0f, 3.0f, 5.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Random::levelFrom (c.r), c.level) << c.r;
        EXPECT_EQ (Random::polarityFrom (c.r), c.polarity) << c.r;
        EXPECT_EQ (Random::divisionsFrom (c.r), c.divisions) << c.r;
        EXPECT_EQ (Random::typeFrom (c.r), c.type) << c.r;
    }
}

TEST (RandomPatternValues, DrawsCoverZeroTo32767)
{
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const auto r = Random::draw();
        ASSERT_GE (r, 0);
        ASSERT_LE (r, 32767);
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
    }
    EXPECT_LT (lowest, 10);
    EXPECT_GT (highest, 32757);
}

TEST (MenuButton, EachPressTogglesAndTheIconFollows)
{
    quellwort::Quellwort_MenuButton button;
    button.setBounds (212, 334, 35, 20);
    EXPECT_FALSE (button.isOpen);
    EXPECT_EQ (button.findColour (quellwort::menuFrontColourId), paletteText);

    const auto closed = renderOnBackground (button);
    testsupport::writePng (closed, "menu-button-closed");
    for (const int x : {12, 17, 22})
        EXPECT_GT (brightest (closed.getPixelAt (x, 10)), 0x90) << "dot at " << x;
    EXPECT_LE (brightest (closed.getPixelAt (14, 7)), 0x28);

    button.mouseDown (testsupport::makeMouseEvent (
        button, 3.0f, 3.0f,
        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::altModifier)));
    EXPECT_TRUE (button.isOpen);
    const auto open = renderOnBackground (button);
    testsupport::writePng (open, "menu-button-open");
    EXPECT_GT (brightest (open.getPixelAt (14, 7)), 0x90) << "the X's arm";
    EXPECT_GT (brightest (open.getPixelAt (17, 10)), 0x90) << "the X's centre";
    EXPECT_LE (brightest (open.getPixelAt (12, 10)), 0x28) << "no dot";

    button.mouseDown (testsupport::makeMouseEvent (button, 3.0f, 3.0f));
    EXPECT_FALSE (button.isOpen);
}
} // namespace
