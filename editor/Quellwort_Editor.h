#pragma once

#include "editor/EditorScaler.h"
#include "editor/Quellwort_ShapeButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QuellwortTemplateAudioProcessor;

namespace quellwort
{
class PluginSettings;

// The content of the plug-in window: owns every widget, places each once for the 880 by 386
// base layout, and every 16 ms brings the playing step to the canvas and repaints.
class Quellwort_Editor : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    Quellwort_Editor (QuellwortTemplateAudioProcessor& processor, EditorScaler* scaler);
    ~Quellwort_Editor() override;

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    PluginSettings* settings;
    QuellwortTemplateAudioProcessor& processor;
    EditorScaler* scaler;

    Quellwort_ShapeButton scaleDownButton;
    Quellwort_ShapeButton scaleUpButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Editor)
};
} // namespace quellwort
