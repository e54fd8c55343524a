/*
 * Flips isOpen on each press and lets paint choose between two icons by that flag, both placed
 * around the component's centre so that they follow its size.
 */
#include "editor/Quellwort_MenuButton.h"

#include "editor/EditorColours.h"

namespace quellwort
{
Quellwort_MenuButton::Quellwort_MenuButton()
{
    setColour (menuFrontColourId, paletteText);
}

Quellwort_MenuButton::~Quellwort_MenuButton() = default;

void Quellwort_MenuButton::mouseDown (const juce::MouseEvent&)
{
    isOpen = ! isOpen;
    // The icon depends on isOpen, a plain public field, so code that changes it elsewhere has to
    // ask for a repaint too.
    repaint();
}

void Quellwort_MenuButton::paint (juce::Graphics& g)
{
    g.setColour (findColour (menuFrontColourId));
    const auto cx = (float) getWidth() * 0.5f;
    const auto cy = (float) getHeight() * 0.5f;

    if (! isOpen)
    {
        for (const auto dx : {-6.0f, -1.0f, 4.0f})
            g.fillEllipse (cx + dx, cy - 1.0f, 3.0f, 3.0f);
        return;
    }

    juce::Path cross;
    cross.startNewSubPath (cx - 4.0f, cy - 4.0f);
    cross.lineTo (cx + 4.0f, cy + 4.0f);
    cross.startNewSubPath (cx - 4.0f, cy + 4.0f);
    cross.lineTo (cx + 4.0f, cy - 4.0f);
    g.strokePath (cross,
                  juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace quellwort
