/*
 * Renders the canvas to an image and probes single pixels and small areas for the colours and
 * shapes expected there. A test first sets up the stored steps, the parameters or the playing step
 * and renders afterwards, because an image shows only the state at that moment. Flat areas are
 * compared with a small tolerance, lines and text by brightness or a wide one, since their
 * smoothed edges mix with what lies behind. Two cells with the same content can also be compared
 * pixel by pixel.
 */
#include "PatternEditingFixture.h"

#include "editor/EditorColours.h"
#include "editor/Quellwort_Canvas.h"

namespace
{
using namespace patterntests;

// x of step s's left grid line, and of its number box / lane cell.
int lineX (int s)
{
    return 83 + 24 * s;
}
// One pixel right of the grid line: step 5 has its line at x 203 and its cell from x 204.
int cellX (int s)
{
    return 84 + 24 * s;
}

struct CanvasPainting : public CanvasFixture
{
    juce::Image render() { return renderOnBackground (canvas); }

    // Writes into pattern 0 of the store without going through the canvas. The four values are
    // level, polarity, divisions and type, in this order.
    void setStep (int s, testsupport::StepValues values) { testsupport::storeStep (data, 0, s, values); }
};

// The wide tolerance of 40 lets line pixels pass that smoothing has mixed a little with the
// backdrop.
bool isLime (const juce::Image& image, int x, int y)
{
    return isNear (image.getPixelAt (x, y), paletteLime, 40);
}

// All steps are flat at level 1, so their outlines join into one shape: up the left edge, along y
// 44 and down the right edge, with no line along the bottom at y 184.
TEST_F (CanvasPainting, DefaultPatternDrawsOneFlatOutlineAndTheDefaultMarks)
{
    const auto image = render();
    testsupport::writePng (image, "canvas-default-pattern");
    ASSERT_EQ (image.getWidth(), 880);
    ASSERT_EQ (image.getHeight(), 272);

    for (const int y : {60, 114, 170})
    {
        EXPECT_TRUE (isLime (image, 83, y)) << "left edge at y " << y;
        EXPECT_TRUE (isLime (image, 851, y)) << "right edge at y " << y;
        EXPECT_FALSE (isLime (image, 400, y)) << "inside the lane at y " << y;
    }
    for (const int x : {90, 400, 845})
    {
        EXPECT_TRUE (isLime (image, x, 44)) << "top at x " << x;
        EXPECT_TRUE (isNear (image.getPixelAt (x, 100), palettePanel, 2)) << "backdrop at x " << x;
        EXPECT_FALSE (isLime (image, x, 184)) << "no bottom line at x " << x;
    }
    EXPECT_TRUE (isNear (image.getPixelAt (40, 100), paletteBackground, 2)) << "no background of its own";

    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        const auto xs = cellX (s);
        // The upright is probed above the bar, at a point that a minus sign leaves empty, so the
        // two signs cannot be mistaken for each other.
        EXPECT_TRUE (isLime (image, xs + 10, 203)) << "plus sign's upright, step " << s;
        EXPECT_TRUE (isLime (image, xs + 8, 205)) << "plus sign's bar, step " << s;
        EXPECT_GT (brightestIn (image, {xs, 222, 22, 16}), 0x90) << "divisions mark, step " << s;
        EXPECT_TRUE (isLime (image, xs + 5 + 7, 252)) << "flat icon's top, step " << s;
        EXPECT_TRUE (isLime (image, xs + 5, 256)) << "flat icon's left side, step " << s;
        EXPECT_TRUE (isLime (image, xs + 5 + 14 - 1, 256)) << "flat icon's right side, step " << s;
        if (s > 0)
        {
            // The first cell serves as the pattern for the others, which shows a mark that is
            // shifted or cut off in one cell without knowing the font's shapes.
            EXPECT_TRUE (sameArea (image, {cellX (0), 222, 22, 16}, {xs, 222}))
                << "1x in every cell, step " << s;
        }
    }
}

// Looks for any lime pixel within each name's area instead of fixed points, since the exact shape
// of the letters depends on the font. All areas end at x 72, left of the grid, so no outline can
// be taken for a name.
TEST_F (CanvasPainting, LaneNamesAreDrawnInTheAccentColour)
{
    const auto image = render();
    for (const auto& area : {juce::Rectangle<int> (0, 44, 72, 140), juce::Rectangle<int> (0, 196, 72, 16),
                             juce::Rectangle<int> (0, 221, 72, 16), juce::Rectangle<int> (0, 247, 72, 16)})
    {
        bool foundLime = false;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                foundLime = foundLime || isLime (image, x, y);
        EXPECT_TRUE (foundLime) << area.toString();
    }
    EXPECT_LE (brightestIn (image, {0, 0, 72, 40}), 0x28) << "nothing above the lanes' names";
}

// The end marker stands above the last step within the length. For 8 its probe is at 24 * 8 + 68 +
// 3 = 263, inside the cell of step 7, which starts at x 252.
TEST_F (CanvasPainting, NumbersBeyondTheLengthAreDimmedAndTheEndMarkerMoves)
{
    setLength (0, 8.0f);
    const auto image = render();
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        const auto brightness = brightestIn (image, {cellX (s), 19, 22, 20});
        if (s < 8)
            EXPECT_GT (brightness, 0x90) << "number " << s + 1;
        else
            EXPECT_LE (brightness, 0x50) << "number " << s + 1;
    }
    EXPECT_GT (brightestIn (image, {91, 12, 9, 8}), 0x70) << "start marker above 1";
    EXPECT_GT (brightest (image.getPixelAt (24 * 8 + 68 + 3, 15)), 0x90) << "end marker above 8";
    // This is where the marker stands for the default length of 32; it has to move from there, not
    // be drawn a second time.
    EXPECT_LE (brightest (image.getPixelAt (24 * 32 + 68 + 3, 15)), 0x28) << "no marker above 32";
}

struct PlayBar
{
    int currentStep;
    float length;
    bool drawn;
};

// The bar needs a playing step below the length: step 7 of 8 has one, steps 8 and 12 have none,
// and with length 0 not even step 3 does.
TEST_F (CanvasPainting, PlayBarLiesUnderThePlayingStepWithinTheLength)
{
    const PlayBar cases[] = {{3, 8.0f, true},   {0, 8.0f, true},   {7, 8.0f, true}, {8, 8.0f, false},
                             {12, 8.0f, false}, {31, 32.0f, true}, {3, 0.0f, false}};
    for (const auto& c : cases)
    {
        setLength (0, c.length);
        canvas.currentStep = c.currentStep;
        const auto image = render();
        // The bar is twelve pixels wide and starts five pixels into the cell: 89 + 72 = 161 for
        // step 3. The loop leaves out the first and last pixel, which may be fainter than the
        // rest.
        const auto left = 89 + 24 * c.currentStep;
        for (int x = left + 1; x < left + 11; ++x)
            EXPECT_EQ (isNear (image.getPixelAt (x, 36), paletteText, 30), c.drawn)
                << "step " << c.currentStep << " length " << c.length << " x " << x;
        // Above, below, left and right of the bar the canvas stays dark, whether a bar is drawn or
        // not.
        EXPECT_LE (brightest (image.getPixelAt (left + 6, 35)), 0x28);
        EXPECT_LE (brightest (image.getPixelAt (left + 6, 38)), 0x28);
        EXPECT_LE (brightest (image.getPixelAt (left - 2, 36)), 0x28);
        EXPECT_LE (brightest (image.getPixelAt (left + 14, 36)), 0x28);
    }
}

// Pins down both ends: 161 and 172 are lit, 160 and 173 are not. The end pixels only have to
// exceed 0x60, which leaves room for smoothed corners.
TEST_F (CanvasPainting, PlayBarOfStepThreeSpansItsTwelvePixels)
{
    setLength (0, 8.0f);
    canvas.currentStep = 3;
    const auto image = render();
    EXPECT_TRUE (isNear (image.getPixelAt (167, 36), paletteText, 8));
    EXPECT_GT (brightest (image.getPixelAt (161, 36)), 0x60);
    EXPECT_GT (brightest (image.getPixelAt (172, 36)), 0x60);
    EXPECT_LE (brightest (image.getPixelAt (160, 36)), 0x28);
    EXPECT_LE (brightest (image.getPixelAt (173, 36)), 0x28);
}

// spacing is the number of steps from one beat line to the next.
struct BeatCase
{
    float denominator;
    int spacing;
};

// In these cases a denominator divisible by 3 gives a beat every three steps, one divisible by 5
// every five and one divisible by 7 every seven. 15 is divisible by both 3 and 5 and goes with 3.
// The remaining ones, such as 11 and 1, use four.
TEST_F (CanvasPainting, BeatLinesFollowTheDenominatorsFamily)
{
    const BeatCase cases[] = {{16.0f, 4}, {12.0f, 3}, {10.0f, 5}, {14.0f, 7}, {11.0f, 4},
                              {15.0f, 3}, {20.0f, 5}, {28.0f, 7}, {1.0f, 4},  {32.0f, 4}};
    for (const auto& c : cases)
    {
        setParameter (quellwort::PluginConstants::sequencerRateDenomId, c.denominator);
        const auto image = render();
        // Between the lanes, where only the vertical lines are drawn.
        for (int j = 0; j <= PatternData::stepsPerLane; ++j)
        {
            // The line that closes the grid is drawn as a beat line even where the spacing misses
            // it: 32 is not a multiple of 3, 5 or 7.
            const auto isBeat = j % c.spacing == 0 || j == PatternData::stepsPerLane;
            const auto brightness = brightest (image.getPixelAt (lineX (j), 190));
            // Two limits separate three states: above 0x3c is a beat line, from there down to just
            // over 0x29 a plain step line, and anything darker no line at all.
            EXPECT_EQ (brightness > 0x3c, isBeat) << "denominator " << c.denominator << " line " << j;
            EXPECT_GT (brightness, 0x29) << "a step line at every step";
        }
        EXPECT_LE (brightest (image.getPixelAt (lineX (0), 20)), 0x28) << "lines start at y 22";
        EXPECT_GT (brightest (image.getPixelAt (lineX (0), 271)), 0x29) << "lines reach the bottom";
    }
}

// The stored divisions are one less than the number of parts, so 1 splits the step into two ramps
// of 12 pixels. Level 0.5 is at y 114 and zero at y 184, so halfway through a ramp the outline is
// at y 149. A single ramp across the whole step would be at y 131.5 there.
TEST_F (CanvasPainting, RampWithTwoDivisionsFallsTwiceFromItsLevel)
{
    setStep (5, {0.5f, 1.0f, 1.0f, 0.0f});
    const auto image = render();
    const auto x0 = lineX (5);
    EXPECT_TRUE (isLime (image, x0, 120)) << "rise from the previous step's end to the level";
    EXPECT_TRUE (isLime (image, x0 + 6, 149)) << "first fall";
    EXPECT_TRUE (isLime (image, x0 + 12, 130)) << "jump back up";
    EXPECT_TRUE (isLime (image, x0 + 18, 149)) << "second fall";
    EXPECT_FALSE (isLime (image, x0 + 6, 114));
    EXPECT_FALSE (isLime (image, x0 + 18, 114));
    EXPECT_FALSE (isLime (image, x0 + 6, 60));
}

// Divisions 3 gives four pulses of 24 / 4 = 6 pixels. Polarity 0 turns the gate around, so each
// pulse spends three pixels at the bottom, y 184, and then three at y 114, the height of level
// 0.5.
TEST_F (CanvasPainting, GateOfTheOtherPolarityWithDivisionsThreeDrawsFourPulses)
{
    setStep (10, {0.5f, 0.0f, 3.0f, 4.0f});
    const auto image = render();
    // The crop takes in steps 9 to 11, which shows the pulses between their flat neighbours.
    testsupport::writePng (image.getClippedImage ({lineX (9), 100, 72, 100}), "canvas-gate-divisions-3");
    for (int k = 0; k < 4; ++k)
    {
        const auto xk = lineX (10) + 6 * k;
        EXPECT_TRUE (isLime (image, xk + 1, 184)) << "low first, pulse " << k;
        EXPECT_FALSE (isLime (image, xk + 1, 114)) << "pulse " << k;
        EXPECT_TRUE (isLime (image, xk + 4, 114)) << "then high, pulse " << k;
        EXPECT_FALSE (isLime (image, xk + 4, 184)) << "pulse " << k;
        EXPECT_TRUE (isLime (image, xk + 3, 150)) << "rising edge at half, pulse " << k;
    }
}

// The icon follows the whole part of the type, so 5.9 looks like 5, while 7 and -1 match no icon.
// Comparing every pair shows that the six differ, and the single pixels below then check that some
// of them have the right shape.
TEST_F (CanvasPainting, EachTypeHasItsOwnIconAndOtherValuesNone)
{
    for (int type = 0; type <= 5; ++type)
        setStep (type, {1.0f, 1.0f, 0.0f, (float) type});
    setStep (6, {1.0f, 1.0f, 0.0f, 5.9f});
    setStep (7, {1.0f, 1.0f, 0.0f, 7.0f});
    setStep (8, {1.0f, 1.0f, 0.0f, -1.0f});
    const auto image = render();

    for (int a = 0; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            EXPECT_FALSE (sameArea (image, {cellX (a), 248, 22, 16}, {cellX (b), 248})) << a << " and " << b;
    EXPECT_TRUE (sameArea (image, {cellX (5), 248, 22, 16}, {cellX (6), 248})) << "5.9 shows the flat icon";
    // The area is drawn in by two pixels at the sides and one at top and bottom, which keeps the
    // cell's edges out of the measurement.
    EXPECT_LE (brightestIn (image, {cellX (7) + 2, 249, 18, 14}), 0x70) << "no icon for 7";
    EXPECT_LE (brightestIn (image, {cellX (8) + 2, 249, 18, 14}), 0x70) << "no icon for -1";

    EXPECT_TRUE (isLime (image, cellX (0) + 5, 256)) << "ramp's upright";
    EXPECT_TRUE (isLime (image, cellX (0) + 5 + 7, 256)) << "ramp's diagonal";
    EXPECT_TRUE (isLime (image, cellX (3) + 5 + 7, 252)) << "triangle's peak";
    EXPECT_TRUE (isLime (image, cellX (4) + 5 + 3, 252)) << "gate's high half";
    EXPECT_TRUE (isLime (image, cellX (4) + 5 + 11, 260)) << "gate's low half";
}

// Only exactly 1 shows the plus: 0.5 is treated like 0. The mirrored ramp climbs 140 pixels within
// 24, nearly 6 for each pixel of x, so every column holds a tall piece of the line and the probes
// need not hit its exact middle.
TEST_F (CanvasPainting, PolarityOtherThanOneShowsAMinusAndMirrorsTheOutline)
{
    setStep (4, {1.0f, 0.0f, 0.0f, 0.0f});
    setStep (5, {1.0f, 0.5f, 0.0f, 5.0f});
    const auto image = render();
    for (const int s : {4, 5})
    {
        EXPECT_FALSE (isLime (image, cellX (s) + 10, 203)) << "no upright, step " << s;
        EXPECT_TRUE (isLime (image, cellX (s) + 8, 205)) << "bar, step " << s;
    }
    // A rising ramp: low at its start, high at its end.
    EXPECT_TRUE (isLime (image, lineX (4) + 12, 114));
    EXPECT_TRUE (isLime (image, lineX (4) + 2, 170));
    EXPECT_TRUE (isLime (image, lineX (4) + 21, 58));
}

// The nine values go to steps 4 to 12. Step 5 with 2.6 is compared with step 6 holding 2, and step
// 10 with 7 is compared with step 9 holding 0. The mark prints the whole part plus one whatever
// its size, while the outline falls back to a single part for 7.
TEST_F (CanvasPainting, FractionalDivisionsShowTheirIntegerPart)
{
    // Each compared step has neighbours of the same shape and no beat line beside it, so only its
    // own value can tell it apart.
    const float divisions[] = {2.0f, 2.6f, 2.0f, 2.0f, 0.0f, 0.0f, 7.0f, 0.0f, 0.0f};
    for (int i = 0; i < 9; ++i)
        setStep (4 + i, {1.0f, 1.0f, divisions[i], 0.0f});
    const auto image = render();
    // 26 pixels from one left of the step's line take in the lines on both sides, and y 42 to 187
    // the whole lane with a small margin. Whatever the neighbours draw at the borders is therefore
    // compared too.
    const auto outline = [] (int s) { return juce::Rectangle<int> (lineX (s) - 1, 42, 26, 146); };
    const auto mark = [] (int s) { return juce::Rectangle<int> (cellX (s), 222, 22, 16); };

    EXPECT_TRUE (sameArea (image, mark (5), mark (6).getPosition())) << "2.6 shows 3x";
    EXPECT_TRUE (sameArea (image, outline (5), outline (6).getPosition())) << "2.6 draws three sub-envelopes";
    EXPECT_FALSE (sameArea (image, mark (5), mark (9).getPosition()));
    EXPECT_FALSE (sameArea (image, outline (5), outline (9).getPosition()));

    EXPECT_TRUE (sameArea (image, outline (10), outline (9).getPosition())) << "7 draws one sub-envelope";
    EXPECT_FALSE (sameArea (image, mark (10), mark (9).getPosition())) << "7 shows 8x";
}

// Edits clamp a level, but painting shows what is stored. 1.2 is 0.2 * 140 = 28 pixels above the
// lane's top, at y 16, and -0.1 is 14 pixels below its bottom, at y 198.
TEST_F (CanvasPainting, LevelsOutsideTheLaneAreDrawnUnclamped)
{
    setStep (5, {1.2f, 1.0f, 0.0f, 5.0f});
    setStep (6, {-0.1f, 1.0f, 0.0f, 5.0f});
    const auto image = render();
    EXPECT_TRUE (isLime (image, lineX (5) + 12, 16));
    EXPECT_TRUE (isLime (image, lineX (6) + 12, 198));
}

// The store holds any float, so painting has to cope with NaN, infinity and numbers far too large
// for an int, in the length as well as in the steps.
TEST_F (CanvasPainting, StoredValuesOfAnyKindPaintWithoutHarm)
{
    for (const float length : {0.0f, -5.0f, 1000.0f, 2.5f, notANumber})
    {
        setLength (0, length);
        setStep (0, {notANumber, notANumber, notANumber, notANumber});
        setStep (1, {1.0e30f, -1.0e30f, 1.0e30f, -1.0e30f});
        setStep (2, {std::numeric_limits<float>::infinity(), 1.0f, -1.0e9f, 1.0e9f});
        // Beyond the last step, and with the length of 1000 still within the length, so the length
        // alone cannot keep the play bar inside the grid.
        canvas.currentStep = 40;
        const auto image = render();
        EXPECT_TRUE (isLime (image, lineX (20) + 12, 44))
            << "the untouched steps still draw, length " << length;
    }
    canvas.setPatternNumber (notANumber);
    canvas.setDenominator (notANumber);
    // The image is not looked at; the call only has to return with both numbers being NaN.
    render();
    canvas.patternData = nullptr;
    const auto empty = render();
    EXPECT_TRUE (isNear (empty.getPixelAt (400, 100), paletteBackground, 2)) << "nothing without a store";
}

// Brings a shorter length, another beat spacing, a playing step and edited steps together in one
// picture. Only the written file and the play bar are checked, the bar at x 89 + 120 + 6 = 215.
TEST_F (CanvasPainting, BusyEditedPatternImage)
{
    setLength (0, 12.0f);
    setParameter (quellwort::PluginConstants::sequencerRateDenomId, 12.0f);
    canvas.currentStep = 5;
    testsupport::storeBusyPattern (data, 0);
    const auto image = render();
    EXPECT_TRUE (testsupport::writePng (image, "canvas-busy-pattern").existsAsFile());
    EXPECT_TRUE (isNear (image.getPixelAt (89 + 24 * 5 + 6, 36), paletteText, 30));
}
} // namespace
