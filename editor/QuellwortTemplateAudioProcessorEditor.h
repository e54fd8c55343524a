#pragma once

#include "editor/EditorScaler.h"
#include "editor/Quellwort_Editor.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QuellwortTemplateAudioProcessor;

// The plug-in window: owns the main editor component, sizes itself from the stored scale and
// draws the main component through a scale transform.
class QuellwortTemplateAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                    public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit QuellwortTemplateAudioProcessorEditor (QuellwortTemplateAudioProcessor& processor);
    ~QuellwortTemplateAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    // The window keeps the parameter store's listener base of its declared interface but never
    // registers with the store, so nothing arrives here.
    void parameterChanged (const juce::String&, float) override {}

    quellwort::EditorScaler& getScaler() noexcept { return scaler; }
    quellwort::Quellwort_Editor& getMainEditor() noexcept { return mainEditor; }

private:
    // The same object as the base's untyped reference of the same name, with its own type.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
    QuellwortTemplateAudioProcessor& processor;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    quellwort::EditorScaler scaler;
    quellwort::Quellwort_Editor mainEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellwortTemplateAudioProcessorEditor)
};
