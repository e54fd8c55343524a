#pragma once

#include "editor/Quellwort_ParameterListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Binds one widget to one parameter by ID: forwards the parameter's changes to the widget and
// offers the few writes a widget needs, inside gestures the widget opens and closes itself.
// Every call but construction, attachTo, detach and destruction does nothing when unattached.
namespace quellwort
{
class Quellwort_ParameterAttachment final
{
public:
    Quellwort_ParameterAttachment (juce::AudioProcessorValueTreeState& state,
                                   const juce::String& parameterID);
    ~Quellwort_ParameterAttachment();

    void attachTo (const juce::String& parameterID);
    bool isAttached() const noexcept;
    void setListener (Quellwort_ParameterListener* newListener);

    void setValue (float realValue);
    void setNormalisedValue (float normalisedValue);
    void resetToDefault();
    void beginGesture();
    void endGesture();

    int getNumSteps() const;
    juce::String getParameterID() const;

    void detach();

private:
    void valueChanged (float newValue);

    juce::RangedAudioParameter* parameter = nullptr;
    juce::AudioProcessorValueTreeState* state = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    Quellwort_ParameterListener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_ParameterAttachment)
};
} // namespace quellwort
