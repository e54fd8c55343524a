/*
 * Edits two parameters from one box, keeping for each a normalised position and the text to draw.
 * A drag or wheel move goes through moveHalf, which shifts the position and sends it to that
 * half's attachment; a changed value returns through parameterChanged, which replaces the position
 * with the parameter's own and renews the text. Both positions stay between 0 and 1. The position
 * setters alone change no parameter.
 */
#include "editor/Quellwort_RatioSelector.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/PressRules.h"

namespace quellwort
{
Quellwort_RatioSelector::Quellwort_RatioSelector (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& numeratorID,
                                                  const juce::String& denominatorID)
    : numeratorAttachment (state, numeratorID), denominatorAttachment (state, denominatorID)
{
    setColour (controlFrontColourId, paletteText);
    numeratorAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Quellwort_RatioSelector::~Quellwort_RatioSelector()
{
    numeratorAttachment.setListener (nullptr);
    denominatorAttachment.setListener (nullptr);
}

void Quellwort_RatioSelector::setNumeratorPosition (float newPosition)
{
    numeratorPosition = juce::jlimit (0.0f, 1.0f, newPosition);
    repaint();
}

void Quellwort_RatioSelector::setDenominatorPosition (float newPosition)
{
    denominatorPosition = juce::jlimit (0.0f, 1.0f, newPosition);
    repaint();
}

void Quellwort_RatioSelector::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    const auto normalised = parameter.convertTo0to1 (newValue);

    if (parameter.paramID == numeratorAttachment.getParameterID())
    {
        setNumeratorPosition (normalised);
        numeratorText = parameter.getText (normalised, 100);
    }

    if (parameter.paramID == denominatorAttachment.getParameterID())
    {
        setDenominatorPosition (normalised);
        denominatorText = parameter.getText (normalised, 100);
    }
}

Quellwort_RatioSelector::Half Quellwort_RatioSelector::halfAt (const juce::MouseEvent& event) const noexcept
{
    return event.position.x < (float) getWidth() / 2.0f ? numeratorHalf : denominatorHalf;
}

Quellwort_ParameterAttachment* Quellwort_RatioSelector::attachmentFor (int half) noexcept
{
    if (half == numeratorHalf)
        return &numeratorAttachment;
    if (half == denominatorHalf)
        return &denominatorAttachment;
    return nullptr;
}

// Moves too small to reach the next step of a stepped parameter add up in the position, because
// the attachment sends nothing while the snapped value is unchanged. With steps 0.1 apart, three
// drags of 10 pixels from 0 give 0.02, 0.04 and 0.06; the last one snaps to 0.1, and
// parameterChanged then puts the position at 0.1.
void Quellwort_RatioSelector::moveHalf (int half, float delta)
{
    if (half == numeratorHalf)
    {
        setNumeratorPosition (numeratorPosition + delta);
        numeratorAttachment.setNormalisedValue (numeratorPosition);
    }
    else if (half == denominatorHalf)
    {
        setDenominatorPosition (denominatorPosition + delta);
        denominatorAttachment.setNormalisedValue (denominatorPosition);
    }
}

void Quellwort_RatioSelector::mouseDown (const juce::MouseEvent& event)
{
    lastMouseY = event.position.y;

    if (PressRules::isResetPress (event))
    {
        // The reset sends both defaults as plain changes, outside any gesture.
        resetting = true;
        numeratorAttachment.resetToDefault();
        denominatorAttachment.resetToDefault();
        return;
    }

    // The half is fixed at the press, so a drag that crosses the middle goes on editing the same
    // number and mouseUp ends the gesture on the attachment that began it.
    activeHalf = halfAt (event);
    attachmentFor (activeHalf)->beginGesture();
}

void Quellwort_RatioSelector::mouseDrag (const juce::MouseEvent& event)
{
    if (resetting)
        return;

    // 500 pixels of travel cover the whole range; moving up raises the value.
    const auto delta = (lastMouseY - event.position.y) * 0.002f;
    lastMouseY = event.position.y;
    moveHalf (activeHalf, delta);
}

void Quellwort_RatioSelector::mouseUp (const juce::MouseEvent&)
{
    // A reset press opened no gesture, so there is none to end here.
    if (resetting)
    {
        resetting = false;
        return;
    }

    if (auto* attachment = attachmentFor (activeHalf))
        attachment->endGesture();
}

void Quellwort_RatioSelector::mouseWheelMove (const juce::MouseEvent& event,
                                              const juce::MouseWheelDetails& wheel)
{
    const auto half = halfAt (event);
    auto* attachment = attachmentFor (half);

    attachment->beginGesture();
    moveHalf (half, PressRules::wheelDelta (event, wheel));
    attachment->endGesture();
}

void Quellwort_RatioSelector::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (controlFrontColourId));

    // setOpacity changes the alpha of the current colour, so it must come after setColour, and
    // full opacity is restored below for the dots and the text.
    g.setOpacity (0.125f);
    g.fillRoundedRectangle (0.0f, 2.0f, w, h - 4.0f, 6.0f);

    g.setOpacity (1.0f);
    g.fillRoundedRectangle (w / 2.0f - 1.0f, h / 2.0f - 3.0f, 2.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (w / 2.0f - 1.0f, h / 2.0f + 1.0f, 2.0f, 2.0f, 1.0f);

    g.setFont (EditorFonts::ratioFont());
    // Each text is centred in a full-width rectangle shifted by a quarter of the width, cut to
    // whole pixels: at a width of 82 the shift is 20, which centres the texts at 21 and 61.
    const auto quarter = (float) (int) (w / 4.0f);
    g.drawText (numeratorText, juce::Rectangle<float> (-quarter, -1.0f, w, h), juce::Justification::centred,
                true);
    g.drawText (denominatorText, juce::Rectangle<float> (quarter, -1.0f, w, h), juce::Justification::centred,
                true);
}
} // namespace quellwort
