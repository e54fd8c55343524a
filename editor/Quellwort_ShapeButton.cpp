/*
 * Builds the icon path anew at each paint from the shape number and the button's size, then
 * strokes it in the colour for the button's up or down state. It replaces the text button's own
 * painting, so the name given in the constructor is not drawn.
 */
#include "editor/Quellwort_ShapeButton.h"

#include "editor/EditorColours.h"

namespace quellwort
{
namespace
{
// Takes the first point before any test, so the list must hold at least one.
juce::Path openLine (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    auto it = points.begin();
    path.startNewSubPath (*it);
    for (++it; it != points.end(); ++it)
        path.lineTo (*it);
    return path;
}

// The icon for a shape number at the given size; empty outside 0 to 5.
juce::Path makeShapePath (int shapeNumber, float w, float h)
{
    switch (shapeNumber)
    {
    // The two corner icons follow the button's size: at 20 by 20 this one runs from (7, 12) up to
    // (7, 7) and right to (12, 7). The chevrons, plus and box keep fixed coordinates.
    case Quellwort_ShapeButton::scaleDownIcon:
        return openLine ({{7.0f, h - 8.0f}, {7.0f, 7.0f}, {w - 8.0f, 7.0f}});
    case Quellwort_ShapeButton::scaleUpIcon:
        return openLine ({{8.0f, h - 7.0f}, {w - 7.0f, h - 7.0f}, {w - 7.0f, 8.0f}});
    case Quellwort_ShapeButton::previousIcon:
        return openLine ({{12.0f, 6.0f}, {8.0f, 10.0f}, {12.0f, 14.0f}});
    case Quellwort_ShapeButton::nextIcon:
        return openLine ({{8.0f, 6.0f}, {12.0f, 10.0f}, {8.0f, 14.0f}});
    case Quellwort_ShapeButton::saveIcon:
    {
        // Two separate sub-paths, since one open line through all four points would also join the
        // strokes.
        auto plus = openLine ({{8.0f, 6.0f}, {8.0f, 14.0f}});
        plus.addPath (openLine ({{4.0f, 10.0f}, {12.0f, 10.0f}}));
        return plus;
    }
    case Quellwort_ShapeButton::loadIcon:
    {
        juce::Path box;
        box.addRoundedRectangle (5.0f, 6.0f, 10.0f, 8.0f, 1.5f, 1.5f, true, true, true, true);
        return box;
    }
    default:
        return {};
    }
}
} // namespace

Quellwort_ShapeButton::Quellwort_ShapeButton() : juce::TextButton ("Shape")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonNormalColourId, juce::Colours::white);
    setColour (buttonDownColourId, juce::Colours::grey);
}

Quellwort_ShapeButton::~Quellwort_ShapeButton() = default;

void Quellwort_ShapeButton::setShape (int newShape)
{
    if (newShape == shape)
        return;
    shape = newShape;
    repaint();
}

void Quellwort_ShapeButton::paint (juce::Graphics& g)
{
    g.setColour (findColour (isMouseButtonDown() ? buttonDownColourId : buttonNormalColourId));
    g.strokePath (makeShapePath (shape, (float) getWidth(), (float) getHeight()),
                  juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void Quellwort_ShapeButton::buttonClicked (juce::Button*)
{
    repaint();
}
} // namespace quellwort
