/*
 * Overriding paint() bypasses the look-and-feel drawing of juce::TextButton, so what shows is the
 * text given to setText(), not the base class's own button text.
 */
#include "editor/Quellwort_TextButton.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"

namespace quellwort
{
Quellwort_TextButton::Quellwort_TextButton() : juce::TextButton ("Text")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonNormalColourId, paletteText);
    setColour (buttonDownColourId, paletteDim);
}

Quellwort_TextButton::~Quellwort_TextButton() = default;

void Quellwort_TextButton::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void Quellwort_TextButton::paint (juce::Graphics& g)
{
    g.setColour (findColour (isMouseButtonDown() ? buttonDownColourId : buttonNormalColourId));
    g.setFont (EditorFonts::titleFont());
    // Text too wide for the button is cut short with an ellipsis.
    g.drawText (text, getLocalBounds().toFloat(), juce::Justification::centred, true);
}

void Quellwort_TextButton::buttonClicked (juce::Button*)
{
    repaint();
}
} // namespace quellwort
