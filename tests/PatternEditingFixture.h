#pragma once

#include "editor/EditorColours.h"
#include "editor/Quellwort_Canvas.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "engine/dsp/PatternData.h"
#include "support/HostParameters.h"
#include "support/PatternSteps.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

// What the pattern widgets' tests share: a real processor with its parameter store and pattern
// store, parameters set the way the host sets them, and pixel checks on rendered images.
namespace patterntests
{
using quellwort::divisionsLane;
using quellwort::levelLane;
using quellwort::paletteBackground;
using quellwort::paletteBeatGrid;
using quellwort::paletteDim;
using quellwort::paletteGrid;
using quellwort::paletteLime;
using quellwort::paletteLimeFill;
using quellwort::palettePanel;
using quellwort::paletteText;
using quellwort::paletteTextFill;
using quellwort::PatternData;
using quellwort::polarityLane;
using quellwort::typeLane;

inline const float notANumber = std::numeric_limits<float>::quiet_NaN();

struct ProcessorFixture : public ::testing::Test
{
    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getValueTreeState();
    PatternData& data = processor.patternData;

    // Sets a parameter's real value as a host does, on the message thread.
    void setParameter (const juce::String& id, float realValue)
    {
        testsupport::setFromHost (state, id, realValue);
    }

    float value (int pattern, int lane, int step) const { return data.loadValue (pattern, lane, step); }
    void setValue (int pattern, int lane, int step, float v) { data.storeValue (pattern, lane, step, v); }
    float length (int pattern) const { return data.loadLength (pattern); }
    void setLength (int pattern, float newLength) { data.storeLength (pattern, newLength); }
};

// Paints a background of the editor's colour behind one widget, as the window does.
struct BackgroundParent final : public juce::Component
{
    explicit BackgroundParent (juce::Component& child)
    {
        setBounds (child.getLocalBounds());
        child.setTopLeftPosition (0, 0);
        addAndMakeVisible (child);
    }
    void paint (juce::Graphics& g) override { g.fillAll (quellwort::paletteBackground); }
};

// Renders a widget in front of the window's background.
inline juce::Image renderOnBackground (juce::Component& widget)
{
    BackgroundParent parent (widget);
    auto image = testsupport::renderComponent (parent);
    parent.removeChildComponent (&widget);
    return image;
}

// A canvas on the processor's stores, placed and coloured as the editor does.
struct CanvasFixture : public ProcessorFixture
{
    quellwort::Quellwort_Canvas canvas{state, quellwort::PluginConstants::patternNumberId,
                                       quellwort::PluginConstants::sequencerRateDenomId};

    CanvasFixture()
    {
        canvas.patternData = &data;
        canvas.setBounds (0, 42, 880, 272);
        canvas.setColour (quellwort::secondAccentColourId, paletteLime);
    }
};

inline int brightest (juce::Colour c) noexcept
{
    return juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
}

inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 24) noexcept
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance &&
           std::abs (actual.getGreen() - expected.getGreen()) <= tolerance &&
           std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

// The brightest channel of any pixel in the rectangle.
inline int brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int result = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            result = juce::jmax (result, brightest (image.getPixelAt (x, y)));
    return result;
}

// Whether two areas of the image look alike. A long stroked path is rasterised in absolute
// coordinates, so the same shape at another place may differ by a few levels of antialiasing.
inline bool sameArea (const juce::Image& image, juce::Rectangle<int> a, juce::Point<int> bOrigin)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! isNear (image.getPixelAt (a.getX() + x, a.getY() + y),
                          image.getPixelAt (bOrigin.x + x, bOrigin.y + y), 12))
                return false;
    return true;
}
} // namespace patterntests
