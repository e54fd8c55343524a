/*
 * Opens the plug-in window with different stored scales, clicks its two scale buttons and checks
 * the window's size, its pixels and the scale written back. The main component keeps its base size
 * of 880 by 386 and is enlarged by a transform, while the window itself takes the scaled size. A
 * stored scale has to be in the settings file before the window opens, and a window has to be open
 * before anything is clicked. Each test has its own temporary home, so no scale carries over to
 * the next.
 */
#include "EditorWindowFixture.h"
#include "editor/EditorColours.h"

#include <gtest/gtest.h>

namespace
{
class EditorWindowTest : public windowtests::EditorWindowFixture
{
protected:
    // Presses and releases the mouse at a point of the window, given in base-layout pixels: the
    // press goes to whatever the window's hit test finds there through the scale transform.
    void clickAtBasePoint (juce::Point<float> basePoint)
    {
        // Hit testing works in real window pixels, so the base point has to be scaled first: (870,
        // 376) at scale 1.5 is (1305, 564).
        const auto windowPoint = basePoint * window->getScaler().scale;
        auto* target = window->getComponentAt (windowPoint.roundToInt());
        ASSERT_NE (target, nullptr);
        // getComponentAt returns the window itself where no child is hit, so this result means a
        // missed button just as null does.
        ASSERT_NE (target, window.get()) << "no button at " << basePoint.toString();

        // Converting through the component tree undoes the scale transform, so the button gets the
        // press in its own unscaled coordinates.
        const auto local = target->getLocalPoint (window.get(), windowPoint);
        const auto event = testsupport::makeMouseEvent (*target, local.x, local.y);
        target->mouseDown (event);
        target->mouseUp (event.withNewPosition (local));
    }

    void clickScaleDown() { clickAtBasePoint ({10.0f, 10.0f}); }
    void clickScaleUp() { clickAtBasePoint ({870.0f, 376.0f}); }
};

// Sizes are the base size times the scale with the fraction cut off: 386 * 0.8 = 308.8 gives 308.
// The scale is kept between 0.8 and 2. Text without a number, NaN and minus infinity all end at
// the lower limit; only a missing file means scale 1.
TEST_F (EditorWindowTest, OpensAtTheStoredScaleClampedToItsLimits)
{
    struct Case
    {
        const char* stored; // nullptr: no settings file
        int width, height;
    };

    for (const auto& c :
         {Case{nullptr, 880, 386}, Case{"1.5", 1320, 579}, Case{"5.0", 1760, 772}, Case{"0.5", 704, 308},
          Case{"2", 1760, 772}, Case{"0.8", 704, 308}, Case{"not a number", 704, 308}, Case{"", 704, 308},
          Case{"nan", 704, 308}, Case{"inf", 1760, 772}, Case{"-inf", 704, 308}})
    {
        SCOPED_TRACE (c.stored == nullptr ? "no file" : c.stored);
        // All cases share one home, so the file of the case before has to go, or the case without
        // a file would find it.
        home.getSettingsFile().deleteFile();
        if (c.stored != nullptr)
            storeScaleText (c.stored);

        // Each processor opens its settings once, so each case needs a fresh one.
        QuellwortTemplateAudioProcessor freshProcessor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (freshProcessor.createEditor());
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_FALSE (editor->isResizable());
    }
}

// A broken file is treated differently from a bad value in a good file, which opens at 0.8. Here a
// click still enlarges the window to 880 * 1.1 = 968, but the new scale is not saved, so the file
// keeps its text.
TEST_F (EditorWindowTest, ASettingsFileThatIsNotAPropertiesFileOpensAtScaleOneAndIsLeftAlone)
{
    writeSettingsFile ("this is not XML");
    openWindow();
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 880, 386));

    clickScaleUp();
    EXPECT_EQ (window->getWidth(), 968) << "the buttons still resize the window";
    EXPECT_EQ (home.getSettingsFile().loadFileAsString(), "this is not XML") << "nothing is stored";
}

TEST_F (EditorWindowTest, TheMainComponentKeepsItsBaseBoundsAndIsDrawnScaled)
{
    storeScaleText ("1.5");
    openWindow();
    auto& layout = main();

    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1320, 579));
    EXPECT_EQ (layout.getBounds(), juce::Rectangle<int> (0, 0, 880, 386));
    EXPECT_EQ (layout.getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_EQ (layout.getBoundsInParent(), juce::Rectangle<int> (0, 0, 1320, 579));

    const auto image = testsupport::renderComponent (*window);
    testsupport::writePng (image, "editor-window-scale-1.5");
    ASSERT_EQ (image.getWidth(), 1320);

    // The enlarge icon's vertical arm runs along x 13 of the button at (860, 366): at 1.5 it
    // is 3 pixels wide around x 1309.5, from y 12 to 19.5 below the button's top at 549.
    const juce::Colour icon = quellwort::paletteDim;
    for (int x = 1308; x <= 1310; ++x)
        EXPECT_EQ (image.getPixelAt (x, 549 + 16), icon) << x;
    // On both sides of the arm there is plain background, so scaling has not smeared it wider.
    EXPECT_EQ (image.getPixelAt (1306, 549 + 16), quellwort::paletteBackground);
    EXPECT_EQ (image.getPixelAt (1313, 549 + 16), quellwort::paletteBackground);
}

TEST_F (EditorWindowTest, PaintsTheBackgroundAndTheScaleButtonsAtScaleOne)
{
    openWindow();
    const auto image = testsupport::renderComponent (*window);
    testsupport::writePng (image, "editor-window");
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 880, 386));

    for (auto p : {juce::Point<int> (440, 5), juce::Point<int> (440, 375), juce::Point<int> (5, 380),
                   juce::Point<int> (875, 5)})
        EXPECT_EQ (image.getPixelAt (p.x, p.y), quellwort::paletteBackground) << p.toString();

    // Shrink icon in the top-left corner, enlarge icon in the bottom-right corner, both dim.
    // Dim on the background differs by only 40 per channel, hence the small tolerance.
    const auto inkIn = [&image] (juce::Rectangle<int> area)
    { return testsupport::findInkBounds (image.getClippedImage (area), quellwort::paletteBackground, 4); };
    // The title label overlaps the shrink button from (15, 15) on.
    EXPECT_EQ (inkIn ({0, 0, 15, 15}), juce::Rectangle<int> (6, 6, 7, 7));
    // The bounds are relative to the clipped area, so (7, 7) stands for (867, 373) in the window.
    EXPECT_EQ (inkIn ({860, 366, 20, 20}), juce::Rectangle<int> (7, 7, 7, 7));
    EXPECT_EQ (image.getPixelAt (6, 10), quellwort::paletteDim);
    EXPECT_EQ (image.getPixelAt (860 + 13, 366 + 10), quellwort::paletteDim);
}

// The press alone changes the scale and stores it. That is why the width is checked between press
// and release, and again afterwards to show that one click counts once.
TEST_F (EditorWindowTest, TheScaleButtonsActWhenTheMouseGoesDown)
{
    openWindow();
    auto* button = window->getComponentAt (870, 376);
    ASSERT_NE (button, window.get());
    const auto event = testsupport::makeMouseEvent (*button, 10.0f, 10.0f);

    button->mouseDown (event);
    EXPECT_EQ (window->getWidth(), 968) << "before the release";
    // The scale is a float, and writing 1.1 out with a double's digits shows the value the float
    // really holds.
    EXPECT_EQ (storedScaleText(), "1.100000023841858");

    button->mouseUp (event);
    EXPECT_EQ (window->getWidth(), 968) << "the release is no second step";
}

// Each click adds 0.1 and fractions of a pixel are cut off: 386 * 1.1 = 424.6 gives 424. The tenth
// click reaches the limit of 2, so the eleventh changes neither the window nor the stored text.
TEST_F (EditorWindowTest, ClicksUpFromOneGiveTheWindowSizesOfEachScale)
{
    const std::vector<std::pair<int, int>> sizes{{968, 424},  {1056, 463}, {1144, 501}, {1232, 540},
                                                 {1320, 579}, {1408, 617}, {1496, 656}, {1584, 694},
                                                 {1672, 733}, {1760, 772}};
    openWindow();

    for (const auto& [width, height] : sizes)
    {
        clickScaleUp();
        EXPECT_EQ (window->getWidth(), width);
        EXPECT_EQ (window->getHeight(), height);
        EXPECT_EQ (window->getMainEditor().getTransform(),
                   juce::AffineTransform::scale (window->getScaler().scale));
    }

    EXPECT_EQ (storedScaleText(), "2.0");
    clickScaleUp();
    EXPECT_EQ (window->getScaler().scale, 2.0f);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1760, 772));
    EXPECT_EQ (storedScaleText(), "2.0");
}

TEST_F (EditorWindowTest, ClicksDownFromTwoAccumulateInFloatAndStopAtTheLimit)
{
    storeScaleText ("2.0");
    openWindow();
    ASSERT_EQ (window->getWidth(), 1760);

    for (int click = 0; click < 10; ++click)
        clickScaleDown();
    EXPECT_EQ (window->getScaler().scale, 0.99999976f) << "not 1.0";
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 879, 385));
    EXPECT_EQ (storedScaleText(), "0.9999997615814209");

    clickScaleDown();
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 791, 347));

    clickScaleDown();
    EXPECT_EQ (window->getScaler().scale, 0.8f);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 704, 308));

    clickScaleDown();
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 704, 308));
    EXPECT_EQ (storedScaleText(), "0.800000011920929");
}

// The processor stays while its window is replaced, so the scale has to outlive the window that
// set it. Opening does not write: the file still says 0.3 while the window shows 0.8. The two
// clicks then lead to a scale that is neither the limit nor the default, so falling back to either
// would be noticed.
TEST_F (EditorWindowTest, ANewWindowStartsFromTheStoredScale)
{
    storeScaleText ("0.3");
    openWindow();
    EXPECT_EQ (window->getWidth(), 704);
    EXPECT_EQ (storedScaleText(), "0.3") << "the clamped value is written only by a click";

    clickScaleUp();
    clickScaleUp();
    const auto scale = window->getScaler().scale;
    const auto size = window->getBounds();
    // The first window has to be gone before the second is opened, so that the second is built
    // anew.
    window.reset();

    openWindow();
    EXPECT_EQ (window->getScaler().scale, scale);
    EXPECT_EQ (window->getBounds(), size);
}
} // namespace
