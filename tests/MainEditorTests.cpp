/*
 * Checks the whole plug-in window on a real processor: where its children lie, their texts and
 * colours, which of two overlapping children a click reaches, and how the window scales. Each test
 * opens a window and then reads component state or sends clicks through PeerMouse in window
 * coordinates, which match the layout's own numbers only at scale 1. Menu visibility and the
 * playing step reach the screen through the editor's 16 ms timer, so those tests tick it by hand
 * or run the message loop before they look. The scale passes through the settings file, so the
 * scaling tests compare both the file and the window size.
 */
#include "EditorWindowFixture.h"
#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "engine/PluginConstants.h"
#include "support/MessageLoop.h"
#include "support/PeerMouse.h"

namespace
{
namespace ids = quellwort::PluginConstants;
using quellwort::paletteBackground;
using quellwort::paletteDim;
using quellwort::paletteLime;
using quellwort::paletteLimeFill;
using quellwort::paletteText;
using quellwort::paletteTextFill;
using MainEditorTest = windowtests::EditorWindowFixture;

// The click points in the tests below are taken from these same numbers, so a layout change has to
// be carried through to them too. The four rows repeat every 132 pixels (slider x 345, 477, 609,
// 741), with the name label 4 pixels left of its slider and the value label 4 pixels right of it.
TEST_F (MainEditorTest, EveryChildHasItsPlaceAtScaleOne)
{
    openWindow();
    auto& editor = main();
    auto& presets = editor.getPresetController();
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 880, 386));

    struct Case
    {
        const char* name;
        // Held by reference because a component cannot be copied, and because the loop compares
        // addresses to pick out the menu.
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        {"scale down", editor.getScaleDownButton(), {0, 0, 20, 20}},
        {"scale up", editor.getScaleUpButton(), {860, 366, 20, 20}},
        {"title", editor.getTitleLabel(), {15, 15, 200, 20}},
        {"preset name", presets.getPresetNameButton(), {200, 15, 480, 20}},
        {"previous", presets.getPreviousButton(), {769, 16, 20, 20}},
        {"next", presets.getNextButton(), {794, 16, 20, 20}},
        {"load", presets.getLoadButton(), {819, 16, 20, 20}},
        {"save", presets.getSaveButton(), {846, 16, 20, 20}},
        {"canvas", editor.getCanvas(), {0, 42, 880, 272}},
        {"pattern selector", editor.getPatternSelector(), {28, 334, 176, 20}},
        {"menu button", editor.getMenuButton(), {212, 334, 35, 20}},
        {"rate selector", editor.getRateSelector(), {259, 333, 64, 23}},
        {"Swing slider", editor.getParameterRow (0).slider, {345, 341, 110, 20}},
        {"Swing name", editor.getParameterRow (0).nameLabel, {341, 329, 110, 20}},
        {"Swing value", editor.getParameterRow (0).valueLabel, {349, 329, 110, 20}},
        {"Shape slider", editor.getParameterRow (1).slider, {477, 341, 110, 20}},
        {"Shape name", editor.getParameterRow (1).nameLabel, {473, 329, 110, 20}},
        {"Shape value", editor.getParameterRow (1).valueLabel, {481, 329, 110, 20}},
        {"Lag slider", editor.getParameterRow (2).slider, {609, 341, 110, 20}},
        {"Lag name", editor.getParameterRow (2).nameLabel, {605, 329, 110, 20}},
        {"Lag value", editor.getParameterRow (2).valueLabel, {613, 329, 110, 20}},
        {"Depth slider", editor.getParameterRow (3).slider, {741, 341, 110, 20}},
        {"Depth name", editor.getParameterRow (3).nameLabel, {737, 329, 110, 20}},
        {"Depth value", editor.getParameterRow (3).valueLabel, {745, 329, 110, 20}},
        {"menu", editor.getMenu(), {259, 327, 594, 34}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.child.getBounds(), c.bounds);
        // Bounds are relative to the parent, so the table holds only if every child, the preset
        // controls included, sits directly in the editor.
        EXPECT_EQ (c.child.getParentComponent(), &editor);
        // Everything is visible on opening except the menu, which shares its area with the rate
        // selector and the rows.
        EXPECT_EQ (c.child.isVisible(), &c.child != &editor.getMenu());
    }

    // The preset bar lies below everything, the menu above everything.
    EXPECT_EQ (editor.getIndexOfChildComponent (&presets.getPresetNameButton()), 0);
    // JUCE draws later children over earlier ones and offers them the mouse first, so the last
    // index puts the menu on top.
    EXPECT_EQ (editor.getIndexOfChildComponent (&editor.getMenu()), editor.getNumChildComponents() - 1);
}

TEST_F (MainEditorTest, TextsFontsAndColours)
{
    openWindow();
    auto& editor = main();
    auto& title = editor.getTitleLabel();
    // The whole caption is compared, version number included, so a new number in the label needs a
    // new text here.
    EXPECT_EQ (title.getText(), "Tolvane 3.0.2 envelope sequencer");
    EXPECT_EQ (title.getFont(), quellwort::EditorFonts::titleFont());
    EXPECT_EQ (title.getJustificationType(), juce::Justification (juce::Justification::left));
    EXPECT_EQ (title.findColour (juce::Label::textColourId), paletteDim);

    struct Row
    {
        const char* name;
        juce::Colour front;
        juce::Colour back;
        bool centreMark;
    };
    // The order matters: entry i is compared with getParameterRow (i). Swing alone uses the text
    // colours, and Lag alone has no centre mark.
    const Row rows[] = {{"Swing", paletteText, paletteTextFill, true},
                        {"Shape", paletteLime, paletteLimeFill, true},
                        {"Lag", paletteLime, paletteLimeFill, false},
                        {"Depth", paletteLime, paletteLimeFill, true}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (rows[i].name);
        auto& row = editor.getParameterRow (i);
        EXPECT_EQ (row.nameLabel.getText(), rows[i].name);
        EXPECT_EQ (row.nameLabel.getFont(), quellwort::EditorFonts::labelFont());
        EXPECT_EQ (row.valueLabel.getFont(), quellwort::EditorFonts::labelFont());
        EXPECT_EQ (row.nameLabel.getJustificationType(), juce::Justification (juce::Justification::left));
        EXPECT_EQ (row.valueLabel.getJustificationType(), juce::Justification (juce::Justification::right));
        EXPECT_EQ (row.nameLabel.findColour (juce::Label::textColourId), rows[i].front);
        EXPECT_EQ (row.valueLabel.findColour (juce::Label::textColourId), rows[i].front);
        EXPECT_EQ (row.slider.findColour (quellwort::controlFrontColourId), rows[i].front);
        EXPECT_EQ (row.slider.findColour (quellwort::controlBackColourId), rows[i].back);
        EXPECT_EQ (row.slider.isShowingCentreMark(), rows[i].centreMark);
    }
    // Nothing has been edited yet, so the value labels must be filled, unit included, by opening
    // the window alone.
    EXPECT_EQ (editor.getParameterRow (2).valueLabel.getText(), "5.0 ms");
    EXPECT_EQ (editor.getRateSelector().findColour (quellwort::controlFrontColourId), paletteText);
    EXPECT_EQ (editor.getCanvas().findColour (quellwort::secondAccentColourId), paletteLime);
    EXPECT_EQ (editor.getPatternSelector().findColour (quellwort::accentColourId), paletteText);
    EXPECT_EQ (editor.getMenuButton().findColour (quellwort::menuFrontColourId), paletteText);
    EXPECT_EQ (editor.getMenu().findColour (quellwort::menuFrontColourId), paletteText);
    EXPECT_EQ (editor.getMenu().findColour (quellwort::menuBackColourId), paletteDim);
    EXPECT_EQ (editor.getScaleUpButton().findColour (quellwort::buttonNormalColourId), paletteDim);
    EXPECT_EQ (editor.getScaleUpButton().findColour (quellwort::buttonDownColourId), paletteText);
    // Comparing addresses shows that the canvas works on the processor's own pattern data and not
    // on a copy.
    EXPECT_EQ (editor.getCanvas().patternData, &processor->patternData);
}

TEST_F (MainEditorTest, LabelsOverSlidersTakeNoClicks)
{
    openWindow();
    auto& editor = main();
    auto& swing = *processor->getValueTreeState().getParameter (ids::sequencerSwingId);

    // The labels cover the top 8 pixels of each slider, y 341 to 348.
    for (int i = 0; i < 4; ++i)
    {
        // An x 50 pixels into the slider lies under both labels, since they are as wide as the
        // slider and shifted by only 4 pixels. The y values are the slider's first row (341) and
        // the labels' last (329 + 20 - 1 = 348).
        auto& slider = editor.getParameterRow (i).slider;
        for (const auto y : {341, 348})
            EXPECT_EQ (editor.getComponentAt (slider.getX() + 50, y), &slider);
    }

    testsupport::PeerMouse mouse (*window);
    // Over the Swing slider's left end, under its name label: the thumb jumps to the minimum.
    mouse.click ({345.0f + 5.5f, 343.0f});
    // getValue() is normalised, so 0 and 1 are the ends of the range whatever its real units. The
    // two clicks mirror each other: 5.5 pixels from the left edge, and 110 - 104.5 = 5.5 from the
    // right.
    EXPECT_EQ (swing.getValue(), 0.0f);
    // Under the value label at the right end: the maximum.
    mouse.click ({345.0f + 104.5f, 343.0f});
    EXPECT_EQ (swing.getValue(), 1.0f);
}

TEST_F (MainEditorTest, TheTitleLiesOverTheFirstPixelsOfThePresetName)
{
    openWindow();
    auto& editor = main();
    auto& presets = editor.getPresetController();
    int dialogsOpened = 0;
    // The replacement launcher counts the requests and returns an empty pointer, so no real dialog
    // opens during the test.
    presets.setDialogLauncher (
        [&dialogsOpened] (const auto&, auto)
        { return ++dialogsOpened, std::unique_ptr<quellwort::PresetController::Dialog>(); });

    // The title spans x 15 to 214 and the preset name starts at 200, so they share 15 pixels. The
    // title wins there, and 215 is the first pixel that belongs to the button.
    EXPECT_EQ (editor.getComponentAt (200, 25), &editor.getTitleLabel());
    EXPECT_EQ (editor.getComponentAt (214, 25), &editor.getTitleLabel());
    EXPECT_EQ (editor.getComponentAt (215, 25), &presets.getPresetNameButton());

    testsupport::PeerMouse mouse (*window);
    // Unlike a label over a slider, the title keeps the click: x 207 is inside the button's
    // bounds, yet no dialog is asked for. The second click, at the button's middle, shows that the
    // launcher does work.
    mouse.click ({207.0f, 25.0f});
    EXPECT_EQ (dialogsOpened, 0);
    mouse.click ({440.0f, 25.0f});
    EXPECT_EQ (dialogsOpened, 1);
}

TEST_F (MainEditorTest, TheMenuFollowsTheMenuButtonWithinOneTick)
{
    openWindow();
    auto& editor = main();
    auto& menu = editor.getMenu();
    testsupport::PeerMouse mouse (*window);
    const auto menuButton = editor.getMenuButton().getBounds().getCentre().toFloat();

    mouse.click (menuButton);
    // The click alone does not show the menu; the timer callback does, so the state has to be
    // checked on both sides of the tick.
    EXPECT_FALSE (menu.isVisible());
    oneTimerTick();
    ASSERT_TRUE (menu.isVisible());

    // It covers x 259 to 852 and y 327 to 360, over the rate selector and the four rows.
    for (const auto& corner :
         {juce::Point<int> (259, 327), juce::Point<int> (852, 327), juce::Point<int> (259, 360),
          juce::Point<int> (852, 360), juce::Point<int> (290, 344), juce::Point<int> (400, 350)})
    {
        // The first four points are the menu's outermost pixels (259 + 594 - 1 = 852, 327 + 34 - 1
        // = 360); the last two lie over the rate selector and the Swing slider. A hit on a child
        // of the menu counts as well as one on the menu itself.
        SCOPED_TRACE (corner.toString());
        auto* hit = editor.getComponentAt (corner);
        EXPECT_TRUE (hit == &menu || menu.isParentOf (hit));
    }
    EXPECT_NE (editor.getComponentAt (258, 344), &menu);
    EXPECT_NE (editor.getComponentAt (853, 344), &menu);

    // A press there reaches the menu, not the slider below it.
    const auto swingBefore = processor->getValueTreeState().getParameter (ids::sequencerSwingId)->getValue();
    // This point is 5 pixels into the Swing slider, near its left end, so a click that fell
    // through would move the value away from where it was.
    mouse.click ({350.0f, 350.0f});
    EXPECT_EQ (processor->getValueTreeState().getParameter (ids::sequencerSwingId)->getValue(), swingBefore);

    // The same button closes the menu again, also on the next tick.
    mouse.click (menuButton);
    oneTimerTick();
    EXPECT_FALSE (menu.isVisible());
}

TEST_F (MainEditorTest, TheTimerBringsThePlayingStepToTheCanvas)
{
    openWindow();
    EXPECT_TRUE (main().isTimerRunning());
    EXPECT_EQ (main().getTimerInterval(), 16);

    // The running timer, not a tick made by hand; the bound leaves room for a busy machine.
    processor->currentStep.store (7);
    // The deadline ends the loop even if the step never arrives; the check after the loop then
    // reports the failure instead of hanging.
    const auto end = juce::Time::currentTimeMillis() + 2000;
    while (main().getCanvas().currentStep != 7 && juce::Time::currentTimeMillis() < end)
        testsupport::runMessageLoopFor (5);
    EXPECT_EQ (main().getCanvas().currentStep, 7);
}

TEST_F (MainEditorTest, ScaleButtonsResizeTheWindowAndStoreTheScale)
{
    openWindow();
    testsupport::PeerMouse mouse (*window);
    EXPECT_EQ (window->getBounds().getWidth(), 880);

    // The scale-up button sits at the bottom-right corner, which moves as the window grows.
    auto clickScaleUp = [&]
    {
        // The scale is read afresh on every call, because each click changes it. At 1.0 the click
        // lands at (870, 376), at 1.1 at about (957, 413.6), which is the button's centre both
        // times.
        const auto scale = window->getScaler().scale;
        mouse.click (juce::Point<float> (870.0f, 376.0f) * scale);
    };
    clickScaleUp();
    // The size is the base size times the scale with the fraction dropped: 880 x 1.1 = 968, and
    // 386 x 1.1 = 424.6 gives 424.
    EXPECT_EQ (window->getWidth(), 968);
    EXPECT_EQ (window->getHeight(), 424);
    // The scale is a float widened to double when stored, so the exact comparison needs 1.1f and
    // not 1.1.
    EXPECT_DOUBLE_EQ (storedScale(), (double) 1.1f);
    EXPECT_EQ (main().getTransform(), juce::AffineTransform::scale (1.1f));
    // The layout keeps its base-size coordinates; only the transform scales it.
    EXPECT_EQ (main().getBounds(), juce::Rectangle<int> (0, 0, 880, 386));
    EXPECT_EQ (main().getRateSelector().getBounds(), juce::Rectangle<int> (259, 333, 64, 23));

    // The scale-down button starts at the origin, so (10, 10) stays inside it at 1.1 and at 1.0
    // and needs no scaling. Two steps lead from 1.1 to 0.9: 880 x 0.9 = 792, and 386 x 0.9 = 347.4
    // gives 347.
    mouse.click ({10.0f, 10.0f});
    mouse.click ({10.0f, 10.0f});
    EXPECT_EQ (window->getWidth(), 792);
    EXPECT_EQ (window->getHeight(), 347);
    // Repeated float steps do not land exactly on 0.9, hence the tolerance.
    EXPECT_NEAR (storedScale(), 0.9, 1.0e-6);

    // A new window opens at the stored scale.
    window.reset();
    openWindow();
    EXPECT_EQ (window->getWidth(), 792);
}

TEST_F (MainEditorTest, AtTheLargestScaleTheEnlargeButtonStoresTheLimitAgain)
{
    // The value must be stored before the window opens, since the window takes its scale from the
    // settings then.
    processor->getSettings().storeSetting ("EditorScale", 5.0);
    openWindow();
    EXPECT_EQ (window->getWidth(), 1760);
    // Opening limits the scale in use to 2.0 (880 x 2 = 1760) but leaves the stored 5.0 alone;
    // only the button press below writes the limit back.
    EXPECT_EQ (storedScale(), 5.0);

    main().buttonClicked (&main().getScaleUpButton());
    EXPECT_EQ (window->getWidth(), 1760);
    EXPECT_EQ (window->getHeight(), 772);
    EXPECT_EQ (storedScale(), 2.0);
}

TEST_F (MainEditorTest, AnInvalidSettingsFileStillLetsTheScaleButtonsResize)
{
    const auto settingsFile = home.getSettingsFile();
    writeSettingsFile ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=");
    // The processor is replaced after the file is written, so that the new one starts with the
    // broken file. No window is open yet, so no editor still refers to the old processor.
    processor = std::make_unique<QuellwortTemplateAudioProcessor>();
    openWindow();
    EXPECT_EQ (window->getWidth(), 880);

    main().buttonClicked (&main().getScaleUpButton());
    main().buttonClicked (&main().getScaleUpButton());
    // Two steps up from 1.0 give 1.2: 880 x 1.2 = 1056, and 386 x 1.2 = 463.2 gives 463.
    EXPECT_EQ (window->getWidth(), 1056);
    EXPECT_EQ (window->getHeight(), 463);
    // The window resizes, but the unreadable file must keep its exact contents and not be
    // overwritten with the new scale.
    EXPECT_EQ (settingsFile.loadFileAsString(), "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=");
}

TEST_F (MainEditorTest, WritesAPictureOfTheWholeWindow)
{
    openWindow();
    const auto image = testsupport::renderComponent (*window);
    const auto file = testsupport::writePng (image, "MainEditor");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (image.getWidth(), 880);
    EXPECT_EQ (image.getHeight(), 386);
    // The background shows where no child draws.
    EXPECT_EQ (image.getPixelAt (440, 320), paletteBackground);
}
} // namespace
