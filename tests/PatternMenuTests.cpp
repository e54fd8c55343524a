/*
 * Drives the pattern menu and its open/close button with synthetic mouse events and checks the
 * result in the pattern store, in the pressed state and in rendered pixels. The fixture joins a
 * menu to a real processor, so a click travels from the pixel position to an item, then to an
 * operation on the pattern chosen by the pattern number parameter. Parameter numbers start at 1
 * and store indices at 0, so parameter value 6 means index 5. The random draws come from the C
 * library's global generator, which is why tests that compare draws seed it again before each
 * side.
 */
#include "PatternEditingFixture.h"

#include "editor/EditorColours.h"
#include "editor/PatternOperations.h"
#include "editor/Quellwort_Menu.h"
#include "editor/Quellwort_MenuButton.h"
#include "editor/RandomPatternValues.h"

#include <cstdlib>

namespace
{
using namespace patterntests;
using Menu = quellwort::Quellwort_Menu;
namespace Random = quellwort::RandomPatternValues;

constexpr int slots = PatternData::laneSlots;
constexpr int steps = PatternData::stepsPerLane;

// The store and the processor belong to the base class, so they are built before the menu that
// refers to them and destroyed after it.
struct PatternMenu : public ProcessorFixture
{
    Menu menu{state, quellwort::PluginConstants::patternNumberId};

    PatternMenu()
    {
        menu.setPatternData (&data);
        menu.setBounds (259, 327, 594, 34);
        // Item ranges are read by the tests, so the layout has to exist before the first one runs.
        render(); // lays the items out, as the editor's first paint does
    }

    // The helper puts the menu at the origin of a temporary parent and then takes it out again, so
    // images use the menu's own coordinates and not the position set in the constructor.
    juce::Image render() { return renderOnBackground (menu); }

    // Presses at half the menu's height of 34 pixels, so only x decides which item is hit.
    void pressAt (float x, int mods = juce::ModifierKeys::leftButtonModifier)
    {
        menu.mouseDown (testsupport::makeMouseEvent (menu, x, 17.0f, juce::ModifierKeys (mods)));
    }
    void releaseAt (float x) { menu.mouseUp (testsupport::makeMouseEvent (menu, x, 17.0f)); }
    void click (int item, int mods = juce::ModifierKeys::leftButtonModifier)
    {
        // The middle of the item stays on the menu even for the ends of the row that overhang it:
        // the first item runs from -6 to 45, so its middle is 19.5.
        const auto x = menu.getItemRange (item).getStart() + menu.getItemRange (item).getLength() * 0.5f;
        pressAt (x, mods);
        releaseAt (x);
    }

    // A pattern whose every slot value tells its slot and step apart.
    void fillDistinct (int pattern)
    {
        // Slot 2, step 3 holds 203, for example, so a value moved to a wrong step or slot can be
        // recognised. The pattern's length is left as it was.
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
        // The braces matter: they make a vector with one element, the length. Parentheses would
        // turn the length into an element count. With the length in front, comparing two snapshots
        // covers it as well.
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
    // The loop reads the table by item index, so the test must not go on if the counts differ.
    ASSERT_EQ ((int) std::size (items), Menu::numItems);

    for (int i = 0; i < Menu::numItems; ++i)
    {
        const auto& [text, width] = items[i];
        EXPECT_EQ (menu.getItemRange (i).getLength(), width) << text;
        if (i > 0)
        {
            // Exact equality, so there is neither a gap nor an overlap between neighbours.
            EXPECT_EQ (menu.getItemRange (i).getStart(), menu.getItemRange (i - 1).getEnd()) << text;
        }
    }

    // 606 pixels in all, so the row overhangs the 594-pixel menu by 6 on each side.
    EXPECT_FLOAT_EQ (menu.getItemRange (0).getStart(), -6.0f);
    EXPECT_FLOAT_EQ (594.0f - menu.getItemRange (Menu::loopItem).getEnd(), menu.getItemRange (0).getStart());
}

TEST_F (PatternMenu, SharedBorderBelongsToTheLeftItemAndTheMarginsToNone)
{
    // Starting from 0 makes a single Invert visible as 1.
    setValue (0, polarityLane, 0, 0.0f);
    // This x is both the end of Invert and the start of the item to its right, so the press has
    // two candidates.
    const auto border = menu.getItemRange (Menu::invertItem).getEnd();
    pressAt (border);
    EXPECT_EQ (menu.getPressedItem(), Menu::invertItem);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f) << "the press ran Invert";
    releaseAt (border);
    EXPECT_EQ (menu.getPressedItem(), -1);

    // The embedded font's row is wider than the editor's 594-pixel menu; a wider menu shows the
    // panel's margins beside it.
    menu.setSize (700, 34);
    // Lays the items out again for the new width. The row of 606 pixels now leaves (700 - 606) / 2
    // = 47 pixels free on each side.
    render();
    const auto before = snapshot (0);
    for (const float x : {1.0f, menu.getItemRange (0).getStart() - 0.1f,
                          menu.getItemRange (Menu::loopItem).getEnd() + 0.1f, 699.0f})
    {
        pressAt (x);
        EXPECT_EQ (menu.getPressedItem(), -1) << "x " << x;
        releaseAt (x);
    }
    // Compares after all four presses, so none of them may have run an operation on this pattern.
    EXPECT_EQ (snapshot (0), before);
}

TEST_F (PatternMenu, PressedItemStaysPressedUntilTheReleaseAndAnyButtonRunsIt)
{
    setValue (0, polarityLane, 0, 0.0f);
    const auto range = menu.getItemRange (Menu::invertItem);
    // A right click with the control key held has to run the item just as a plain left click does.
    pressAt (range.getStart() + 5.0f,
             juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f);
    // This point lies over Copy, so the press must neither move to the item under the mouse nor be
    // dropped.
    menu.mouseDrag (testsupport::makeMouseEvent (menu, 1.0f, 30.0f));
    EXPECT_EQ (menu.getPressedItem(), Menu::invertItem);

    const auto image = render();
    testsupport::writePng (image, "pattern-menu-invert-pressed");
    const juce::Rectangle<int> invertArea ((int) range.getStart() + 259 - 259, 8, (int) range.getLength(),
                                           18);
    // Takes the brightest pixel in the item's area, so one letter left in the normal colour is
    // enough to fail.
    EXPECT_LE (brightestIn (image, invertArea), 0x50) << "pressed text in the dim colour";
    const auto copy = menu.getItemRange (Menu::copyItem);
    EXPECT_GT (brightestIn (image, {(int) copy.getStart(), 8, (int) copy.getLength(), 18}), 0x90);

    releaseAt (1.0f);
    // Running Invert a second time on release would have turned the value back to 0.
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f) << "the release runs nothing";
    EXPECT_GT (brightestIn (render(), invertArea), 0x90);
}

TEST_F (PatternMenu, MenuImage)
{
    const auto image = render();
    testsupport::writePng (image, "pattern-menu");
    EXPECT_TRUE (isNear (image.getPixelAt (0, 0), paletteBackground, 2))
        << "corner outside the rounded panel";
    // The horizontal middle of the menu, two pixels from the top and so above the text, where only
    // the panel shows.
    EXPECT_TRUE (isNear (image.getPixelAt (297, 2), palettePanel, 2));
}

TEST_F (PatternMenu, PasteBeforeAnyCopyChangesNothing)
{
    fillDistinct (0);
    // The length is set as well, because an empty clipboard must not change it either.
    setLength (0, 9.0f);
    expectUnchangedBy (Menu::pasteItem);
}

TEST_F (PatternMenu, CopyThenPasteCarriesLengthAndAllSlotsToAnotherPattern)
{
    fillDistinct (0);
    setLength (0, 11.0f);
    const auto original = snapshot (0);
    click (Menu::copyItem);
    // Moves the menu from index 0 to index 1 between copying and pasting.
    setParameter (quellwort::PluginConstants::patternNumberId, 2.0f);
    click (Menu::pasteItem);
    EXPECT_EQ (snapshot (1), original);
    EXPECT_EQ (snapshot (0), original);

    fillDistinct (0); // a later edit of pattern 1 does not reach the clipboard
    // The refill above writes the same numbers again, so this value is the one that differs from
    // the copied pattern.
    setValue (0, levelLane, 0, 0.25f);
    setParameter (quellwort::PluginConstants::patternNumberId, 3.0f);
    // A second paste from one copy also shows that pasting does not empty the clipboard.
    click (Menu::pasteItem);
    EXPECT_EQ (snapshot (2), original);
}

TEST_F (PatternMenu, EachItemRunsItsOperationOnTheCurrentPattern)
{
    // The store after a press against the same store after the operation itself, both from the
    // same draws of the runtime's generator. The operations' own tests say what each one does.
    namespace Operations = quellwort::PatternOperations;
    using Operation = void (*) (PatternData&, int);
    // Copy and Paste are absent because they depend on the clipboard and have tests of their own.
    const std::pair<int, Operation> items[] = {
        {Menu::resetItem, Operations::reset},
        {Menu::trimItem, Operations::trim},
        {Menu::invertItem, Operations::invert},
        {Menu::reverseItem, Operations::reverse},
        {Menu::evolveItem, [] (PatternData& patterns, int pattern)
         { Operations::evolve (patterns, pattern, Random::runtimeDraws()); }},
        {Menu::randomizeItem, [] (PatternData& patterns, int pattern)
         { Operations::randomize (patterns, pattern, Random::runtimeDraws()); }},
        {Menu::leftItem, Operations::shiftLeft},
        {Menu::rightItem, Operations::shiftRight},
        {Menu::loopItem, Operations::loop},
    };
    setParameter (quellwort::PluginConstants::patternNumberId, 6.0f);
    for (const auto& [item, operation] : items)
    {
        // Refilled for each item, so an operation never starts from what the previous one left
        // behind.
        fillDistinct (5);
        setLength (5, 5.0f);
        const auto before = testsupport::storeContents (data);
        PatternData expected;
        testsupport::copyStore (data, expected);

        // Seeding with the same number before the click and before the direct call gives both the
        // same draws. Without the second seeding, Evolve and Randomize would go on from where the
        // click stopped.
        std::srand ((unsigned) item + 1u);
        click (item);
        std::srand ((unsigned) item + 1u);
        operation (expected, 5);

        // Compares the contents of the two stores and not just the chosen pattern, so an item that
        // also touched another pattern would fail.
        EXPECT_EQ (testsupport::storeContents (data), testsupport::storeContents (expected))
            << "item " << item;
        // Guards against a pass in which neither side did anything.
        EXPECT_NE (testsupport::storeContents (data), before) << "item " << item;
    }
}

TEST_F (PatternMenu, PatternNumberOutsideTheStoreWorksOnTheNearestPattern)
{
    // Calls the listener directly, since a value of 12 could be limited on its way through the
    // parameter. Taken literally it would mean index 11; the menu has to work on index 7.
    menu.parameterChanged (*state.getParameter (quellwort::PluginConstants::patternNumberId), 12.0f);
    click (Menu::trimItem);
    setLength (7, 4.0f);
    click (Menu::trimItem);
    // With a length of 4 the steps in use are 0 to 3, so step 4 is the first one Trim clears.
    EXPECT_EQ (value (7, levelLane, 4), 0.0f);
}

TEST_F (PatternMenu, WithoutAPatternStoreAPressRunsNothing)
{
    menu.setPatternData (nullptr);
    for (int item = 0; item < Menu::numItems; ++item)
        click (item);
    // Painting must cope without a store as well.
    render();
    EXPECT_EQ (value (0, levelLane, 0), 1.0f);
}

TEST_F (PatternMenu, APressBeforeTheFirstPaintHitsTheLayoutPaintWouldMake)
{
    Menu fresh (state, quellwort::PluginConstants::patternNumberId);
    fresh.setPatternData (&data);
    fresh.setBounds (0, 0, 594, 34);
    setValue (0, polarityLane, 0, 0.0f);
    // The range comes from the fixture's menu, which has been painted and has the same width of
    // 594. The new menu has no layout yet, so the press itself must create one.
    const auto range = menu.getItemRange (Menu::invertItem);
    fresh.mouseDown (testsupport::makeMouseEvent (fresh, range.getStart() + 3.0f, 17.0f));
    EXPECT_EQ (fresh.getPressedItem(), Menu::invertItem);
    EXPECT_EQ (value (0, polarityLane, 0), 1.0f);
}

// One draw and the four lane values expected from it.
struct Formula
{
    int r;
    float level, polarity, divisions, type;
};

TEST (RandomPatternValues, FormulasMapEachDrawInSinglePrecision)
{
    // The rows sit on both sides of each step. Divisions are the whole part of r / 32767 * 3.99:
    // 8212 gives 0.99996 and so 0, 8213 gives 1.00008 and so 1. Type does the same with 5.99.
    // Because the factors are just under 4 and 6, the highest draw gives 3 and 5, not one more.
    // Polarity changes at one half, between 16383 and 16384.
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
    // Both start at the opposite end, so the first draw replaces them unless it is that very end.
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const auto r = Random::draw();
        ASSERT_GE (r, 0);
        ASSERT_LE (r, 32767);
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
    }
    // The ten lowest values should come up about 30 times in 100000 even draws, so missing all of
    // them points to a narrowed range. The check on the highest values works the same way.
    EXPECT_LT (lowest, 10);
    EXPECT_GT (highest, 32757);
}

TEST (RandomPatternValues, TheRuntimeSourceDrawsWhatDrawDoes)
{
    // The menu's operations and the canvas's fills take their draws from the same generator.
    std::vector<int> fromDraw, fromSource;
    std::srand (7u);
    for (int i = 0; i < 8; ++i)
        fromDraw.push_back (Random::draw());
    // Starts the sequence again, so both lists begin with the same draw.
    std::srand (7u);
    for (int i = 0; i < 8; ++i)
        fromSource.push_back (Random::runtimeDraws().next());
    EXPECT_EQ (fromSource, fromDraw);
}

TEST (MenuButton, EachPressTogglesAndTheIconFollows)
{
    quellwort::Quellwort_MenuButton button;
    button.setBounds (212, 334, 35, 20);
    EXPECT_FALSE (button.isOpen);
    // No colour has been set here, so this is the default the button brings along.
    EXPECT_EQ (button.findColour (quellwort::menuFrontColourId), paletteText);

    const auto closed = renderOnBackground (button);
    testsupport::writePng (closed, "menu-button-closed");
    for (const int x : {12, 17, 22})
        EXPECT_GT (brightest (closed.getPixelAt (x, 10)), 0x90) << "dot at " << x;
    // This pixel lies between the dots and is dark now, but the X's arm crosses it once the button
    // is open, so it tells the two icons apart.
    EXPECT_LE (brightest (closed.getPixelAt (14, 7)), 0x28);

    // Any button and modifier has to toggle, so the first press uses unusual ones and the second
    // is plain.
    button.mouseDown (testsupport::makeMouseEvent (
        button, 3.0f, 3.0f,
        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::altModifier)));
    EXPECT_TRUE (button.isOpen);
    const auto open = renderOnBackground (button);
    testsupport::writePng (open, "menu-button-open");
    // Three pixels left of and three above the centre at (17, 10), so it lies on the diagonal.
    EXPECT_GT (brightest (open.getPixelAt (14, 7)), 0x90) << "the X's arm";
    EXPECT_GT (brightest (open.getPixelAt (17, 10)), 0x90) << "the X's centre";
    EXPECT_LE (brightest (open.getPixelAt (12, 10)), 0x28) << "no dot";

    button.mouseDown (testsupport::makeMouseEvent (button, 3.0f, 3.0f));
    EXPECT_FALSE (button.isOpen);
}
} // namespace
