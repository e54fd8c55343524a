/*
 * Checks the two flat buttons from outside, through the pixels they paint and the clicks they
 * report. The make helpers build a visible button of known size, which the tests render to an
 * image and measure by ink bounds, single pixels or colour. A table of expected geometry drives
 * the icon test, and a simulated mouse takes buttons through hover, press and release. For text,
 * the image is split into runs of inked columns, so that letters and ellipsis dots can be told
 * apart without knowing the glyphs.
 */
#include "editor/EditorColours.h"
#include "editor/Quellwort_ShapeButton.h"
#include "editor/Quellwort_TextButton.h"
#include "support/PeerMouse.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using quellwort::Quellwort_ShapeButton;
using quellwort::Quellwort_TextButton;
using testsupport::findInkBounds;
using testsupport::inkHasColour;
using testsupport::renderComponent;

// Written out as literals rather than read from the buttons, so a changed constructor default
// makes the tests fail.
const juce::Colour shapeNormal{0xffffffff}, shapeHeld{0xff808080};
const juce::Colour textNormal{0xffdcdcdc}, textHeld{0xff505050};

struct ClickCounter final : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// The 20 by 20 size is part of the contract: the coordinates in iconCases hold only for it. A JUCE
// component starts invisible, hence setVisible.
std::unique_ptr<Quellwort_ShapeButton> makeShapeButton (int shape)
{
    auto button = std::make_unique<Quellwort_ShapeButton>();
    button->setBounds (0, 0, 20, 20);
    button->setShape (shape);
    button->setVisible (true);
    return button;
}

std::unique_ptr<Quellwort_TextButton> makeTextButton (int width, const juce::String& text)
{
    auto button = std::make_unique<Quellwort_TextButton>();
    button->setBounds (0, 0, width, 20);
    button->setText (text);
    button->setVisible (true);
    return button;
}

// Pixels that the stroke covers completely, and pixels it must leave untouched.
struct IconCase
{
    int shape;
    // Given as x, y, width, height. For shape 0 the path spans 7 to 12 both ways; one pixel more
    // at each end gives 6 to 13, hence {6, 6, 7, 7}.
    juce::Rectangle<int> ink;
    // Solid pixels must have exactly the normal colour and clear ones an alpha of 0, so partly
    // covered edge pixels belong in neither list.
    std::vector<juce::Point<int>> solid, clear;
};

// The stroke is 2 pixels wide with round ends, so the ink reaches 1 pixel past every end point
// of the icon's path (a pixel (x, y) covers x to x + 1).
const std::vector<IconCase> iconCases{
    // top-left corner (7, 12) - (7, 7) - (12, 7)
    {0, {6, 6, 7, 7}, {{6, 10}, {7, 10}, {10, 6}, {10, 7}}, {{9, 9}, {10, 10}, {5, 10}}},
    // bottom-right corner (8, 13) - (13, 13) - (13, 8)
    {1, {7, 7, 7, 7}, {{12, 10}, {13, 10}, {10, 12}, {10, 13}}, {{10, 10}, {9, 9}, {14, 10}}},
    // chevron left (12, 6) - (8, 10) - (12, 14)
    {2, {7, 5, 6, 10}, {{9, 8}, {10, 7}, {9, 11}, {10, 12}}, {{11, 10}, {12, 10}}},
    // chevron right (8, 6) - (12, 10) - (8, 14)
    {3, {7, 5, 6, 10}, {{9, 7}, {10, 8}, {9, 12}, {10, 11}}, {{8, 10}, {7, 10}}},
    // plus centred on (8, 10)
    {4, {3, 5, 10, 10}, {{7, 8}, {8, 8}, {7, 12}, {5, 9}, {5, 10}, {11, 9}}, {{10, 7}, {5, 7}, {10, 12}}},
    // rounded box at (5, 6), 10 by 8
    {5,
     {4, 5, 12, 10},
     {{4, 10}, {5, 10}, {14, 10}, {15, 10}, {10, 5}, {10, 6}, {10, 13}, {10, 14}},
     {{10, 10}, {8, 9}, {12, 11}}},
};

// Bounds alone are not enough: the two chevrons share {7, 5, 6, 10}, and only the solid and clear
// pixels tell left from right.
TEST (ShapeButton, DrawsEachIconAtItsPlaceInA20By20Button)
{
    for (const auto& icon : iconCases)
    {
        SCOPED_TRACE ("shape " + juce::String (icon.shape));
        auto button = makeShapeButton (icon.shape);
        const auto image = renderComponent (*button);
        testsupport::writePng (image, "shape-button-" + juce::String (icon.shape));

        EXPECT_EQ (findInkBounds (image), icon.ink);
        for (auto p : icon.solid)
            EXPECT_EQ (image.getPixelAt (p.x, p.y), shapeNormal) << p.toString();
        for (auto p : icon.clear)
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();
    }
}

TEST (ShapeButton, ThePlusSitsLeftOfCentreWhileChevronsAndBoxAreCentred)
{
    for (auto [shape, centreX] : {std::pair{2, 10}, std::pair{3, 10}, std::pair{4, 8}, std::pair{5, 10}})
    {
        auto button = makeShapeButton (shape);
        const auto ink = findInkBounds (renderComponent (*button));
        // Left plus right edge is compared with twice the centre, which avoids rounding a half:
        // the plus spans 3 to 13, so 16 = 2 * 8, and the box 4 to 16, so 20 = 2 * 10.
        EXPECT_EQ (ink.getX() + ink.getRight(), 2 * centreX) << "shape " << shape;
    }
}

TEST (ShapeButton, ShapesOutsideZeroToFiveLeaveTheButtonBlank)
{
    // -1 and 6 are the values just outside the valid range.
    for (int shape : {-1, 6, 7, 100})
    {
        auto button = makeShapeButton (shape);
        EXPECT_TRUE (findInkBounds (renderComponent (*button), {}, 0).isEmpty()) << "shape " << shape;
    }
}

// The button's own colours decide; a look-and-feel with other values for the same IDs is never
// asked, as for any widget built outside the editor.
TEST (FlatButtons, PaintWithTheirConstructorDefaultsOutsideTheEditor)
{
    juce::LookAndFeel_V4 otherLook;
    // Red is neither button's default, so a colour taken from this look would make the checks
    // below fail.
    for (auto id : {quellwort::buttonNormalColourId, quellwort::buttonDownColourId})
        otherLook.setColour (id, juce::Colours::red);

    auto shapeButton = makeShapeButton (5);
    shapeButton->setLookAndFeel (&otherLook);
    EXPECT_TRUE (inkHasColour (renderComponent (*shapeButton), shapeNormal));
    // Detached while both objects exist, since JUCE expects a look-and-feel to be out of use
    // before it is deleted.
    shapeButton->setLookAndFeel (nullptr);

    auto textButton = makeTextButton (120, "Default");
    textButton->setLookAndFeel (&otherLook);
    EXPECT_TRUE (inkHasColour (renderComponent (*textButton), textNormal));
    textButton->setLookAndFeel (nullptr);
}

// A press and release over a button on the desktop, its colour and clicks checked at each stage:
// hovering changes nothing, the held colour lasts only while the button is down, and the one
// click comes at the press.
TEST (FlatButtons, ShowTheHeldColourOnlyWhilePressedAndClickOnMouseDown)
{
    struct Case
    {
        const char* name;
        // A factory rather than a finished button, so each case starts with a fresh one that no
        // earlier mouse event has touched.
        std::function<std::unique_ptr<juce::Button>()> make;
        juce::Colour normal, held;
    };

    const Case cases[]{
        {"shape button", [] { return makeShapeButton (1); }, shapeNormal, shapeHeld},
        {"text button", [] { return makeTextButton (160, "Factory Default"); }, textNormal, textHeld},
        {"shape button in its owner's colours",
         []
         {
             // Colours set on the button itself must replace its constructor defaults in both
             // states.
             auto button = makeShapeButton (0);
             button->setColour (quellwort::buttonNormalColourId, quellwort::paletteDim);
             button->setColour (quellwort::buttonDownColourId, quellwort::paletteText);
             return button;
         },
         quellwort::paletteDim, quellwort::paletteText},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto button = c.make();
        ClickCounter counter;
        button->addListener (&counter);
        {
            testsupport::PeerMouse mouse (*button);
            const auto centre = button->getLocalBounds().getCentre().toFloat();

            mouse.drag (centre, {}); // a move with no button down
            EXPECT_FALSE (button->isMouseButtonDown());
            EXPECT_TRUE (inkHasColour (renderComponent (*button), c.normal)) << "hovering";

            mouse.press (centre);
            EXPECT_TRUE (button->isMouseButtonDown());
            // Checked between press and release, the only moment that tells a click on mouse-down
            // from one on mouse-up.
            EXPECT_EQ (counter.clicks, 1) << "the click comes before the release";
            EXPECT_TRUE (inkHasColour (renderComponent (*button), c.held)) << "held";

            mouse.release (centre);
            EXPECT_EQ (counter.clicks, 1) << "releasing is no second click";
            EXPECT_TRUE (inkHasColour (renderComponent (*button), c.normal)) << "released";
            mouse.drag ({-50.0f, -50.0f}, {});
        }
        // The counter is declared after the button and so is destroyed first; without this the
        // button would be left holding a pointer to a dead listener.
        button->removeListener (&counter);
    }
}

// Column runs of ink from left to right, each with the rows it covers.
std::vector<juce::Rectangle<int>> inkRuns (const juce::Image& image)
{
    // Ink in columns 3, 4 and 6 gives two runs, 2 and 1 pixels wide, because the empty column 5
    // ends the first. Marks that touch or overlap horizontally merge into one run. A blank image
    // gives an empty list.
    std::vector<juce::Rectangle<int>> runs;
    bool inRun = false;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto column = findInkBounds (image.getClippedImage ({x, 0, 1, image.getHeight()}), {}, 96);
        if (column.isEmpty())
        {
            inRun = false;
            continue;
        }
        // The clipped column has its own origin, so x comes from the loop; y carries over
        // unchanged because the clip starts at row 0.
        const juce::Rectangle<int> ink (x, column.getY(), 1, column.getHeight());
        // The flag is true only after a run has been added, so back() is valid here. The union
        // widens the run and stretches it over the rows of both.
        if (inRun)
            runs.back() = runs.back().getUnion (ink);
        else
            runs.push_back (ink);
        inRun = true;
    }
    return runs;
}

TEST (TextButton, ALongNameIsCutWithAnEllipsisOnOneLine)
{
    auto button = makeTextButton (150, "A preset name far too long for the preset bar");
    const auto image = renderComponent (*button);
    testsupport::writePng (image, "text-button-ellipsis");

    const auto ink = findInkBounds (image);
    EXPECT_LE (ink.getHeight(), 14) << "one line of 13 point text";
    EXPECT_NEAR (ink.getCentreY(), 10, 2);
    EXPECT_GE (ink.getX(), 0);
    EXPECT_LE (ink.getRight(), 150);

    // The last three marks are dots: small, side by side on the baseline.
    const auto runs = inkRuns (image);
    // Has to be an ASSERT: the code below steps back four runs from the end, three dots and the
    // letter before them, and must not run with fewer.
    ASSERT_GE (runs.size(), 4u);
    const auto baseline = runs.back().getBottom();
    for (auto it = runs.end() - 3; it != runs.end(); ++it)
    {
        EXPECT_LE (it->getWidth(), 3) << it->toString();
        EXPECT_LE (it->getHeight(), 3) << it->toString();
        EXPECT_EQ (it->getBottom(), baseline) << it->toString();
    }
    EXPECT_GT ((runs.end() - 4)->getHeight(), 3) << "a letter comes before the dots";
}

TEST (TextButton, AShortNameIsDrawnWholeAndCentred)
{
    auto button = makeTextButton (150, "Init");
    const auto ink = findInkBounds (renderComponent (*button));
    EXPECT_NEAR (ink.getCentreX(), 75, 2);
    EXPECT_NEAR (ink.getCentreY(), 10, 2);
    // The last run must be taller than the 3 pixels allowed for a dot in the test above, so the
    // text ends in a letter.
    EXPECT_GT (inkRuns (renderComponent (*button)).back().getHeight(), 3) << "no ellipsis";
}
} // namespace
