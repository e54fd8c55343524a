/*
 * Maps pointer travel along x to one normalised parameter value and draws the thumb from position.
 * A plain press or drag jumps to the pointer, while a drag with shift held moves finely from where
 * the value is. Each press opens a gesture that mouseUp closes, and a changed value comes back
 * through parameterChanged, which sets the position to be drawn.
 */
#include "editor/Quellwort_Slider.h"

#include "editor/EditorColours.h"
#include "editor/PressRules.h"

namespace quellwort
{
Quellwort_Slider::Quellwort_Slider (juce::AudioProcessorValueTreeState& state,
                                    const juce::String& parameterID)
    : parameterAttachment (state, parameterID)
{
    setColour (controlBackColourId, juce::Colour (0xff161616));
    setColour (controlFrontColourId, paletteText);
    parameterAttachment.setListener (this);
}

Quellwort_Slider::~Quellwort_Slider()
{
    parameterAttachment.setListener (nullptr);
}

void Quellwort_Slider::setShowCentreMark()
{
    showCentreMark = true;
}

void Quellwort_Slider::setPosition (float newPosition)
{
    position = juce::jlimit (0.0f, 1.0f, newPosition);
    repaint();
}

void Quellwort_Slider::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    setPosition (parameter.convertTo0to1 (newValue));
}

// The travel of the thumb's left edge: the width less one thumb, or 0 when the component is
// narrower than the thumb.
float Quellwort_Slider::getTrackLength() const noexcept
{
    const auto halfThumb = thumbWidth / 2.0f;
    return juce::jmax ((float) getWidth() - halfThumb, halfThumb) - halfThumb;
}

// Subtracting half a thumb puts the thumb's centre under the pointer. Beyond the ends the result
// leaves 0 to 1, and convertFrom0to1 in the attachment limits it.
float Quellwort_Slider::pointerPosition (const juce::MouseEvent& event) const noexcept
{
    return (event.position.x - thumbWidth / 2.0f) / getTrackLength();
}

void Quellwort_Slider::mouseDown (const juce::MouseEvent& event)
{
    lastMouseX = event.position.x;
    parameterAttachment.beginGesture();

    if (PressRules::isResetPress (event))
    {
        // Until the button is released this keeps mouseDrag and mouseUp from overwriting the
        // default with the pointer's place.
        resetting = true;
        parameterAttachment.resetToDefault();
    }
    else if (! event.mods.isShiftDown())
    {
        parameterAttachment.setNormalisedValue (pointerPosition (event));
    }
}

void Quellwort_Slider::mouseDrag (const juce::MouseEvent& event)
{
    if (resetting)
        return;

    if (event.mods.isShiftDown())
    {
        // 8000 pixels of fine travel cover the whole range; moving right raises the value.
        const auto delta = (lastMouseX - event.position.x) * 0.000125f;
        lastMouseX = event.position.x;
        setPosition (position - delta);
        parameterAttachment.setNormalisedValue (position);
    }
    else
    {
        parameterAttachment.setNormalisedValue (pointerPosition (event));
    }
}

void Quellwort_Slider::mouseUp (const juce::MouseEvent& event)
{
    // After a fine drag the pointer may be far from the thumb, so a release with shift held sends
    // nothing and the fine value stays.
    if (! resetting && ! event.mods.isShiftDown())
        parameterAttachment.setNormalisedValue (pointerPosition (event));

    resetting = false;
    parameterAttachment.endGesture();
}

void Quellwort_Slider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    setPosition (position + PressRules::wheelDelta (event, wheel));
    parameterAttachment.beginGesture();
    parameterAttachment.setNormalisedValue (position);
    parameterAttachment.endGesture();
}

void Quellwort_Slider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (controlBackColourId));
    g.fillRoundedRectangle (0.0f, 9.0f, w, h - 18.0f, (h - 18.0f) / 2.0f);

    g.setColour (findColour (controlFrontColourId));
    g.fillRoundedRectangle (getTrackLength() * position, 6.0f, thumbWidth, h - 12.0f, 4.0f);

    if (showCentreMark)
        g.fillRoundedRectangle (w / 2.0f, h / 2.0f - 1.0f, 2.0f, 2.0f, 1.0f);
}
} // namespace quellwort
