#pragma once

#include "editor/Quellwort_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A thin horizontal parameter slider: a press jumps the thumb under the pointer, a drag follows
// it, a shift-drag adjusts finely, the wheel steps, and a double- or alt-click resets.
namespace quellwort
{
class Quellwort_Slider final : public juce::Component, public Quellwort_ParameterListener
{
public:
    Quellwort_Slider (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~Quellwort_Slider() override;

    void setShowCentreMark();
    bool isShowingCentreMark() const noexcept { return showCentreMark; }
    void setPosition (float newPosition);
    float getPosition() const noexcept { return position; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

private:
    // The track on which the thumb's left edge runs: it starts half a thumb in, so the value at
    // a pointer position is the one whose thumb is centred under the pointer.
    float getTrackLength() const noexcept;
    float pointerPosition (const juce::MouseEvent& event) const noexcept;

    Quellwort_ParameterAttachment parameterAttachment;
    bool showCentreMark = false;
    float position = 0.0f;
    float lastMouseX = 0.0f;
    float thumbWidth = 11.0f;
    bool resetting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Slider)
};
} // namespace quellwort
