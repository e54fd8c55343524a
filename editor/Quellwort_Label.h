#pragma once

#include "editor/Quellwort_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows one parameter's value text; it takes no input and never opens a text editor.
namespace quellwort
{
class Quellwort_Label final : public juce::Label, public Quellwort_ParameterListener
{
public:
    Quellwort_Label (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~Quellwort_Label() override;

    void mouseUp (const juce::MouseEvent&) override {}
    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

private:
    Quellwort_ParameterAttachment parameterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Label)
};
} // namespace quellwort
