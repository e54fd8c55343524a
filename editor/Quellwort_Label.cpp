/*
 * Keeps a label's text equal to its parameter's value by listening to an attachment from
 * construction until destruction, when the listener is cleared before the label's parts go.
 */
#include "editor/Quellwort_Label.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"

namespace quellwort
{
Quellwort_Label::Quellwort_Label (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
    : juce::Label ({}, {}), parameterAttachment (state, parameterID)
{
    setFont (EditorFonts::labelFont());
    setColour (juce::Label::textColourId, paletteText);
    setJustificationType (juce::Justification::centred);
    parameterAttachment.setListener (this);
}

Quellwort_Label::~Quellwort_Label()
{
    parameterAttachment.setListener (nullptr);
}

void Quellwort_Label::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    // getText expects a normalised value, so the value is first mapped to 0 to 1; 100 is the
    // longest text asked for.
    setText (parameter.getText (parameter.convertTo0to1 (newValue), 100), juce::dontSendNotification);
}
} // namespace quellwort
