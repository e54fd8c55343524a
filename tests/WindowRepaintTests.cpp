// What the open window repaints and what it puts on screen: the canvas and the pattern selector
// painted from their cached layers give the pixels that drawing them straight into the window
// gives, a timer tick repaints only what changed, and a change made outside the window is on
// screen after one tick.
#include "EditorWindowFixture.h"
#include "engine/PluginConstants.h"
#include "engine/dsp/EnvelopeType.h"
#include "support/BusyPattern.h"
#include "support/HostParameters.h"
#include "support/PaintedScreen.h"
#include "support/PatternSteps.h"
#include "support/PixelComparison.h"
#include "support/StateSupport.h"

#include <functional>

namespace
{
namespace ids = quellwort::PluginConstants;
using quellwort::PatternData;
using testsupport::samePixels;

// Whether two areas cover the same pixels, however they are cut into rectangles.
bool sameArea (juce::RectangleList<int> a, const juce::RectangleList<int>& b)
{
    // Each area is subtracted from the other, and both remainders must be empty. The order
    // matters: rest is cut by a before a itself is reduced. With a covering x 0 to 10 and b
    // covering 0 to 6, rest ends empty but a keeps 6 to 10, so the answer is false. Two empty
    // lists count as the same area.
    auto rest = b;
    rest.subtract (a);
    a.subtract (b);
    return a.isEmpty() && rest.isEmpty();
}

// The window on a real processor together with what the screen shows of it.
struct WindowRepaint : public windowtests::EditorWindowFixture
{
    // The cases' set-up and changes reach the fixture from outside it.
    using EditorWindowFixture::main;
    using EditorWindowFixture::processor;

    void openAt (float scale, float newDisplayScale = 1.0f)
    {
        // The old screen is built on the old window, so it goes before openWindow. The new one is
        // made last, once the scale is set, so that it starts from the window as the test will see
        // it.
        screen.reset();
        openWindow();
        window->getScaler().setScale (scale);
        displayScale = newDisplayScale;
        screen = std::make_unique<testsupport::PaintedScreen> (*window, displayScale);
    }

    // Writes straight into the processor's store, past the window, which picks it up at its next
    // tick. Patterns count from 0 here, while the Pattern parameter counts from 1.
    void setStep (int pattern, int step, testsupport::StepValues values)
    {
        testsupport::storeStep (processor->patternData, pattern, step, values);
    }

    void makeBusy (int pattern) { testsupport::storeBusyPattern (processor->patternData, pattern); }

    // Takes the value in the parameter's own units, such as 4 for the fourth pattern, not the
    // host's 0 to 1 range.
    void setParameter (const juce::String& id, float realValue)
    {
        testsupport::setFromHost (processor->getValueTreeState(), id, realValue);
    }

    // The tick marks what has to be repainted and the update paints it, which leaves the pending
    // area empty. Tests that examine the pending area call oneTimerTick alone and update
    // afterwards.
    void tickAndShow()
    {
        oneTimerTick();
        screen->update();
    }

    void setLayersCached (bool cached)
    {
        main().getCanvas().setLayerCached (cached);
        main().getPatternSelector().setLayerCached (cached);
    }

    // The child as the window shows it after repainting just the child, as it does when the child
    // changes: the renderer rounds coordinates after adding the offset of the repainted area, so
    // that is the offset at which drawing straight into the window and copying the cached layer
    // must agree.
    juce::Image repaintedAlone (juce::Component& child)
    {
        const auto area = window->getLocalArea (&child, child.getLocalBounds());
        screen->paintArea (juce::RectangleList<int> (area));
        // The area is in window units and the image in display pixels. Rounding goes outwards so
        // that partly covered edge pixels are compared too: at display scale 1.25 a left edge at
        // 50 lies at 62.5 and is taken as 62, a right edge there as 63.
        const auto pixels = (area.toFloat() * displayScale).getSmallestIntegerContainer();
        // A clipped image still shares its pixels with the screen's image. Without the copy, the
        // next paint would overwrite the reference picture and the comparison would be of an image
        // with itself.
        return screen->getImage().getClippedImage (pixels).createCopy();
    }

    juce::Rectangle<int> boundsOf (juce::Component& child) { return child.getBoundsInParent(); }

    // Display pixels per window unit. It must stay the value the current screen was made with, as
    // repaintedAlone uses it to find the child in the image.
    float displayScale = 1.0f;
    // Null until openAt. As a member of the derived fixture it is destroyed before the base
    // fixture's members, the window among them.
    std::unique_ptr<testsupport::PaintedScreen> screen;
};

using Change = std::function<void (WindowRepaint&)>;

struct PictureCase
{
    const char* what;
    Change setUp;
};

struct Scales
{
    float window, display;
};

// Each picture is painted at each pair of scales, first uncached as the reference and then twice
// from the cached layer, separately for the canvas and the selector.
TEST_F (WindowRepaint, CachedLayersPaintThePixelsThatDrawingStraightIntoTheWindowPaints)
{
    const PictureCase pictures[] = {
        {"default pattern", [] (WindowRepaint&) {}},
        {"busy pattern", [] (WindowRepaint& t) { t.makeBusy (0); }},
        {"gate of the other polarity with divisions 3",
         [] (WindowRepaint& t) {
             t.setStep (0, 10, {0.5f, 0.0f, 3.0f, (float) quellwort::gate});
         }},
        {"busy pattern, step 5 playing, another pattern edited, length 12",
         [] (WindowRepaint& t)
         {
             t.makeBusy (0);
             t.makeBusy (3);
             t.processor->patternData.storeLength (0, 12.0f);
             t.processor->currentStep.store (5);
         }},
        {"levels above the lane crossing the play bar, step 5 playing",
         [] (WindowRepaint& t)
         {
             // Levels this high put envelope pixels where the play bar is drawn, so a cached layer
             // that stacked the two differently would show here.
             t.setStep (0, 5, {1.2f, 1.0f, 0.0f, (float) quellwort::triangle});
             t.setStep (0, 6, {3.0f, 0.0f, 1.0f, (float) quellwort::gate});
             t.processor->currentStep.store (5);
         }},
    };
    // The fractional scales put edges between pixels, where rounding can differ. Some pairs reach
    // the same total by different routes: 2 by 1 and 1 by 2 both give 2, and 1.2 by 1.25 gives
    // 1.5.
    const Scales scales[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {1.0f, 2.0f},  {1.5f, 1.0f},
                             {1.1f, 1.0f}, {1.3f, 1.0f}, {1.2f, 1.25f}, {0.8f, 1.0f}};

    for (const auto& picture : pictures)
        for (const auto& scale : scales)
        {
            SCOPED_TRACE (juce::String (picture.what) + ", window scale " + juce::String (scale.window) +
                          ", display scale " + juce::String (scale.display));
            // One processor serves all the combinations, so whatever the previous picture stored
            // is cleared first.
            processor->patternData.fillWithDefaults();
            processor->currentStep.store (0);
            openAt (scale.window, scale.display);
            picture.setUp (*this);
            oneTimerTick();

            for (auto* child :
                 {(juce::Component*) &main().getCanvas(), (juce::Component*) &main().getPatternSelector()})
            {
                SCOPED_TRACE (child == &main().getCanvas() ? "canvas" : "pattern selector");
                setLayersCached (false);
                const auto direct = repaintedAlone (*child);
                setLayersCached (true);
                // The first paint draws the layer into its image, the second only copies it.
                EXPECT_TRUE (samePixels (direct, repaintedAlone (*child)));
                EXPECT_TRUE (samePixels (direct, repaintedAlone (*child)));
            }
        }

    // The screen is still the one of the last combination, the last picture at window scale 0.8.
    // The file name describes that picture, so it depends on the order of the list.
    testsupport::writePng (screen->getImage(), "window-repaint-levels-above-the-lane");
}

// The screen's image is built up from partial repaints, so a bar left at an old step would make it
// differ from a complete fresh rendering.
TEST_F (WindowRepaint, TheMovingPlayBarLeavesNothingBehindWhereItWas)
{
    for (const float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE (scale);
        openAt (scale);
        makeBusy (0);
        tickAndShow();
        // Neighbouring steps, long jumps and the return from 31 to 0. Ending at 0 also makes the
        // second scale start with the bar at step 0.
        for (const int step : {1, 2, 3, 17, 31, 0})
        {
            processor->currentStep.store (step);
            tickAndShow();
            EXPECT_TRUE (samePixels (screen->renderAfresh(), screen->getImage())) << "step " << step;
        }
    }
}

struct OutsideChange
{
    const char* what;
    Change change;
};

TEST_F (WindowRepaint, AChangeMadeOutsideTheWindowIsOnScreenAfterOneTick)
{
    const OutsideChange changes[] = {
        {"a state loaded with a busy pattern",
         [] (WindowRepaint& t)
         {
             // A separate instance supplies the state, so the values reach the tested processor
             // through a state block and not through direct writes to its store.
             QuellwortTemplateAudioProcessor saved;
             for (int s = 0; s < PatternData::stepsPerLane; ++s)
             {
                 const auto busy = testsupport::busyStep (s);
                 saved.patternData.storeValue (0, quellwort::levelLane, s, busy.level);
                 saved.patternData.storeValue (0, quellwort::typeLane, s, busy.type);
             }
             saved.patternData.storeLength (0, 9.0f);
             testsupport::applyStateBlock (*t.processor, testsupport::stateBlockOf (saved));
         }},
        {"the host setting Pattern to 4",
         [] (WindowRepaint& t) { t.setParameter (ids::patternNumberId, 4.0f); }},
        {"a pattern edited through the store",
         [] (WindowRepaint& t)
         {
             t.processor->patternData.storeValue (0, quellwort::levelLane, 7, 0.25f);
             t.processor->patternData.storeValue (0, quellwort::polarityLane, 20, 0.0f);
         }},
        {"the shown pattern's length set through the store",
         [] (WindowRepaint& t) { t.processor->patternData.storeLength (0, 3.0f); }},
        {"the engine's playing step moved", [] (WindowRepaint& t) { t.processor->currentStep.store (9); }},
    };

    for (const auto& c : changes)
        for (const float scale : {1.0f, 2.0f})
        {
            SCOPED_TRACE (juce::String (c.what) + ", scale " + juce::String (scale));
            processor->patternData.fillWithDefaults();
            processor->currentStep.store (0);
            // The case that sets Pattern to 4 leaves it there, so it is put back before each run.
            setParameter (ids::patternNumberId, 1.0f);
            openAt (scale);
            // Index 3 is the pattern that host value 4 selects. Filling it makes that case switch
            // to a visibly different picture.
            makeBusy (3);
            tickAndShow();
            const auto before = screen->getImage().createCopy();

            c.change (*this);
            tickAndShow();
            const auto expected = screen->renderAfresh();
            // Guards the next check: if the change altered no pixels, a window that ignored it
            // would pass as well.
            EXPECT_FALSE (samePixels (before, expected)) << "the change shows at all";
            EXPECT_TRUE (samePixels (expected, screen->getImage()));
        }
}

struct TickCase
{
    const char* what;
    Change change;
    // What the tick (and the change itself) asks to repaint, in the window's coordinates at
    // scale 1, from the window's children.
    std::function<juce::RectangleList<int> (WindowRepaint&)> repainted;
};

// The play bar's place for a step, with the pixel around it, in the window: the canvas lies at
// y 42 and the bar at (89 + 24 step, 36, 12, 1) in the canvas.
juce::Rectangle<int> playBarPlace (int step)
{
    // The bar's rectangle grown by one pixel on each side: x 89 becomes 88, y 36 becomes 35, and
    // 12 by 1 becomes 14 by 3. Step 4 gives x 184, y 77. Step 3 ends at x 174, so neighbouring
    // places do not touch.
    return {88 + 24 * step, 42 + 35, 14, 3};
}

TEST_F (WindowRepaint, ATickRepaintsOnlyWhatChanged)
{
    const auto nothing = [] (WindowRepaint&) { return juce::RectangleList<int>(); };
    const auto canvas = [] (WindowRepaint& t)
    { return juce::RectangleList<int> (t.boundsOf (t.main().getCanvas())); };
    const auto selector = [] (WindowRepaint& t)
    { return juce::RectangleList<int> (t.boundsOf (t.main().getPatternSelector())); };
    const auto canvasAndSelector = [=] (WindowRepaint& t)
    {
        auto area = canvas (t);
        area.add (selector (t));
        return area;
    };

    const TickCase cases[] = {
        {"nothing", [] (WindowRepaint&) {}, nothing},
        {"the playing step from 3 to 4", [] (WindowRepaint& t) { t.processor->currentStep.store (4); },
         [] (WindowRepaint&)
         {
             juce::RectangleList<int> area (playBarPlace (3));
             area.add (playBarPlace (4));
             return area;
         }},
        {"the playing step from 3 to 30, beyond the length of 12",
         [] (WindowRepaint& t)
         {
             // The new length repaints the canvas, so that is shown first and only the bar's move
             // is left pending. The bar is expected at step 30 (x 808) although the pattern ends
             // at 12.
             t.processor->patternData.storeLength (0, 12.0f);
             t.tickAndShow();
             t.processor->currentStep.store (30);
         },
         [] (WindowRepaint&)
         {
             juce::RectangleList<int> area (playBarPlace (3));
             area.add (playBarPlace (30));
             return area;
         }},
        {"a level of the shown, edited pattern",
         [] (WindowRepaint& t) { t.processor->patternData.storeValue (0, quellwort::levelLane, 4, 0.3f); },
         canvas},
        {"the shown pattern's length",
         [] (WindowRepaint& t) { t.processor->patternData.storeLength (0, 5.0f); }, canvas},
        {"the shown pattern edited for the first time",
         [] (WindowRepaint& t)
         {
             // Switching patterns has its own repaint, which is painted before the edit. Value 3
             // shows index 2, still at its defaults, so its first edit changes the selector as
             // well as the canvas.
             t.setParameter (ids::patternNumberId, 3.0f);
             t.tickAndShow();
             t.processor->patternData.storeValue (2, quellwort::typeLane, 0, 0.0f);
         },
         canvasAndSelector},
        {"another pattern edited for the first time",
         [] (WindowRepaint& t)
         { t.processor->patternData.storeValue (6, quellwort::divisionsLane, 9, 2.0f); },
         selector},
        {"a reserved lane slot, which nothing shows",
         [] (WindowRepaint& t) { t.processor->patternData.storeValue (0, 5, 9, 0.7f); }, nothing},
        {"the host setting Pattern", [] (WindowRepaint& t) { t.setParameter (ids::patternNumberId, 2.0f); },
         canvasAndSelector},
        {"the menu opened", [] (WindowRepaint& t) { t.main().getMenuButton().isOpen = true; },
         [] (WindowRepaint& t) { return juce::RectangleList<int> (t.boundsOf (t.main().getMenu())); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor->patternData.fillWithDefaults();
        setParameter (ids::patternNumberId, 1.0f);
        openAt (1.0f);
        makeBusy (0);
        processor->currentStep.store (3);
        // Brings the screen up to date with the set-up, so that what is pending later comes from
        // the case alone.
        tickAndShow();

        c.change (*this);
        oneTimerTick();
        const auto expected = c.repainted (*this);
        // Only the bounding boxes are printed, so two differing areas can appear equal in the
        // message.
        EXPECT_TRUE (sameArea (screen->getPendingArea(), expected))
            << "repainted " << screen->getPendingArea().getBounds().toString() << ", expected "
            << expected.getBounds().toString();

        screen->update();
        // With nothing new changed, a second tick must find the window already in step with the
        // processor. One that failed to remember what it had shown would ask for the same repaint
        // again.
        oneTimerTick();
        EXPECT_TRUE (screen->getPendingArea().isEmpty()) << "the next tick repaints nothing";
    }
}

TEST_F (WindowRepaint, AtScaleTwoTheMovingStepRepaintsItsTwoPlacesScaled)
{
    openAt (2.0f);
    processor->currentStep.store (3);
    tickAndShow();
    processor->currentStep.store (4);
    oneTimerTick();

    // Position, size and the one-pixel margin all double: step 3's place (160, 77, 14, 3) becomes
    // (320, 154, 28, 6).
    juce::RectangleList<int> expected (playBarPlace (3) * 2);
    expected.add (playBarPlace (4) * 2);
    EXPECT_TRUE (sameArea (screen->getPendingArea(), expected))
        << screen->getPendingArea().getBounds().toString();
}
} // namespace
