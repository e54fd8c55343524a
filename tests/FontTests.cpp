#include "FontData.h"
#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "editor/Quellwort_TextButton.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/PixelComparison.h"
#include "support/PluginWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
namespace fonts = quellwort::EditorFonts;
using testsupport::samePixels;

// Inter's vertical metrics, in font units: the em, the ascent and descent of its horizontal
// header, and the height of its capitals.
constexpr float interUnitsPerEm = 2816.0f, interAscent = 2728.0f, interDescent = 680.0f,
                interCapHeight = 2048.0f;

// A big-endian 16-bit field of an OpenType table, found through the font's table directory.
int readTableField (const unsigned char* data, int size, const char* tag, int offset)
{
    const auto read16 = [data] (int at) { return (data[at] << 8) | data[at + 1]; };
    const auto read32 = [&] (int at) { return (read16 (at) << 16) | read16 (at + 2); };

    for (int entry = 12; entry + 16 <= size && entry < 12 + 16 * read16 (4); entry += 16)
        if (std::memcmp (data + entry, tag, 4) == 0)
            return read16 (read32 (entry + 8) + offset);
    return -1;
}

TEST (Fonts, TheEmbeddedFilesAreInterBookAndSemiBoldWithCffOutlines)
{
    struct Case
    {
        const unsigned char* data;
        int size;
        int weightClass;
    };

    for (const auto& c : {Case{quellwort::bookFontData, quellwort::bookFontDataSize, 400},
                          Case{quellwort::boldFontData, quellwort::boldFontDataSize, 600}})
    {
        ASSERT_GT (c.size, 1000);
        EXPECT_EQ (std::memcmp (c.data, "OTTO", 4), 0);
        EXPECT_EQ (readTableField (c.data, c.size, "OS/2", 4), c.weightClass);
        EXPECT_EQ (readTableField (c.data, c.size, "head", 18), (int) interUnitsPerEm);
    }

    EXPECT_EQ (fonts::bookTypefaceFont().getTypefaceName(), "Inter");
    EXPECT_EQ (fonts::bookTypefaceFont().getTypefaceStyle(), "Regular");
    EXPECT_EQ (fonts::boldTypefaceFont().getTypefaceName(), "Inter");
    EXPECT_EQ (fonts::boldTypefaceFont().getTypefaceStyle(), "Semi Bold");
}

// Draws text in black on a transparent image and measures the rows its capitals cover.
float measureCapitalHeight (const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 200, 60, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawSingleLineText ("HHH", 10, 45);
    }
    return (float) testsupport::findInkBounds (image, {}, 127).getHeight();
}

TEST (Fonts, TheSevenFontsShareTheTwoEmbeddedTypefacesAtTheirPointHeights)
{
    struct Case
    {
        const char* name;
        const juce::Font& font;
        const juce::Font& source;
        float points;
    };

    const Case cases[]{
        {"stepNumberFont", fonts::stepNumberFont(), fonts::bookTypefaceFont(), 10.0f},
        {"labelFont", fonts::labelFont(), fonts::bookTypefaceFont(), 11.0f},
        {"laneMarkFont", fonts::laneMarkFont(), fonts::boldTypefaceFont(), 10.0f},
        {"menuFont", fonts::menuFont(), fonts::bookTypefaceFont(), 11.0f},
        {"patternNumberFont", fonts::patternNumberFont(), fonts::bookTypefaceFont(), 11.0f},
        {"ratioFont", fonts::ratioFont(), fonts::bookTypefaceFont(), 12.0f},
        {"titleFont", fonts::titleFont(), fonts::bookTypefaceFont(), 13.0f},
    };

    ASSERT_NE (fonts::bookTypefaceFont().getTypefacePtr(), fonts::boldTypefaceFont().getTypefacePtr());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The very typeface made from the embedded data, not one found by name on the system.
        EXPECT_EQ (c.font.getTypefacePtr(), c.source.getTypefacePtr());
        EXPECT_NEAR (c.font.getHeightInPoints(), c.points, 1.0e-4f);

        // Here a point is a pixel of ascent, so the em is a little larger than the points.
        EXPECT_NEAR (c.font.getAscent(), c.points, 1.0e-3f);
        EXPECT_NEAR (c.font.getHeight(), c.points * (interAscent + interDescent) / interAscent, 1.0e-3f);
        EXPECT_NEAR (measureCapitalHeight (c.font), c.points * interCapHeight / interAscent, 1.0f);
    }

    EXPECT_TRUE (fonts::labelFont() == fonts::menuFont() && fonts::menuFont() == fonts::patternNumberFont());
    EXPECT_TRUE (&fonts::labelFont() != &fonts::menuFont() &&
                 &fonts::menuFont() != &fonts::patternNumberFont());
}

// An editor window with a line of text in the title font, placed in the free strip along the
// bottom edge of the layout.
struct WindowWithText final
{
    WindowWithText()
    {
        name.setBounds (300, 364, 400, 20);
        name.setText ("Factory Default");
        window->addAndMakeVisible (name);
    }

    ~WindowWithText() { window->removeChildComponent (&name); }

    juce::Image renderText()
    {
        return testsupport::renderComponent (*window).getClippedImage (name.getBounds());
    }

    QuellwortTemplateAudioProcessor processor;
    std::unique_ptr<QuellwortTemplateAudioProcessorEditor> window = testsupport::createWindow (processor);
    quellwort::Quellwort_TextButton name;
};

TEST (Fonts, TwoWindowsDrawWithTheSameFontsAndClosingOneLeavesTheOthersText)
{
    testsupport::ScopedTemporaryHome home;
    auto first = std::make_unique<WindowWithText>();
    auto second = std::make_unique<WindowWithText>();

    const auto firstText = first->renderText();
    const auto secondText = second->renderText();
    testsupport::writePng (secondText, "two-windows-text");
    EXPECT_FALSE (testsupport::findInkBounds (secondText, quellwort::paletteBackground).isEmpty());
    EXPECT_TRUE (samePixels (firstText, secondText));

    first.reset();
    EXPECT_TRUE (samePixels (second->renderText(), secondText)) << "after the first window closed";

    second.reset();
    WindowWithText third;
    EXPECT_TRUE (samePixels (third.renderText(), secondText)) << "a window opened after both closed";
}
} // namespace

// A host's last plug-in instance going shuts the framework down: the fonts let go of their
// typefaces then (so no glyph they cached outlives the module), and a later window makes them
// again.
TEST (Fonts, AreReleasedWhenTheFrameworkShutsDownAndMadeAgainAfterwards)
{
    const juce::Typeface::Ptr typeface = fonts::titleFont().getTypefacePtr();
    {
        quellwort::Quellwort_TextButton name;
        name.setBounds (0, 0, 200, 20);
        name.setText ("Factory Default");
        ASSERT_FALSE (testsupport::findInkBounds (testsupport::renderComponent (name)).isEmpty());
    }
    ASSERT_GT (typeface->getReferenceCount(), 1);

    juce::DeletedAtShutdown::deleteAll();
    EXPECT_EQ (typeface->getReferenceCount(), 1) << "only this test still holds the typeface";

    const auto remade = fonts::titleFont().getTypefacePtr();
    EXPECT_NE (remade, typeface);
    EXPECT_EQ (remade->getName(), "Inter");
    EXPECT_NEAR (fonts::titleFont().getHeightInPoints(), 13.0f, 1.0e-4f);
}
