#pragma once

#include "editor/Quellwort_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The step-rate control: a rounded box whose left half edits the rate's numerator and whose
// right half edits its denominator, by vertical drag or wheel; a double- or alt-click resets both.
namespace quellwort
{
class Quellwort_RatioSelector final : public juce::Component, public Quellwort_ParameterListener
{
public:
    Quellwort_RatioSelector (juce::AudioProcessorValueTreeState& state, const juce::String& numeratorID,
                             const juce::String& denominatorID);
    ~Quellwort_RatioSelector() override;

    void setNumeratorPosition (float newPosition);
    void setDenominatorPosition (float newPosition);

    float getNumeratorPosition() const noexcept { return numeratorPosition; }
    float getDenominatorPosition() const noexcept { return denominatorPosition; }
    const juce::String& getNumeratorText() const noexcept { return numeratorText; }
    const juce::String& getDenominatorText() const noexcept { return denominatorText; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

private:
    enum Half
    {
        noHalf = 0,
        numeratorHalf = 1,
        denominatorHalf = 2
    };

    // The middle pixel column belongs to the denominator.
    Half halfAt (const juce::MouseEvent& event) const noexcept;
    Quellwort_ParameterAttachment* attachmentFor (int half) noexcept;
    // Moves a half's position by delta and sends the resulting value, inside a gesture the
    // caller has opened.
    void moveHalf (int half, float delta);

    Quellwort_ParameterAttachment numeratorAttachment;
    Quellwort_ParameterAttachment denominatorAttachment;
    juce::String numeratorText{"0"};
    juce::String denominatorText{"0"};
    float numeratorPosition = 0.0f;
    float denominatorPosition = 0.0f;
    int activeHalf = noHalf;
    float lastMouseY = 0.0f;
    bool resetting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_RatioSelector)
};
} // namespace quellwort
