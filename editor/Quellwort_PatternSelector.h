#pragma once

#include "editor/Quellwort_ParameterAttachment.h"
#include "engine/PatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The row of eight pattern cells: a press picks the playing pattern as one host gesture, and
// each cell shows its number when its pattern holds edited steps, a dash when it does not.
namespace quellwort
{
class Quellwort_PatternSelector : public juce::Component, public Quellwort_ParameterListener
{
public:
    Quellwort_PatternSelector (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~Quellwort_PatternSelector() override;

    // The processor's pattern store, only read; while it is missing every cell shows a dash.
    void setPatternData (const PatternData* newPatternData) noexcept { patternData = newPatternData; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

    // True when any of the pattern's four lanes differs from its initial value, after truncation.
    static bool isEdited (const PatternData& data, int pattern) noexcept;

private:
    float cellPitch() const noexcept { return ((float) getWidth() - 4.0f) / 8.0f; }
    int cellAt (float x) const noexcept;

    Quellwort_ParameterAttachment patternAttachment;
    const PatternData* patternData = nullptr;
    float patternNumber = 0.0f;
    bool pressHitCell = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_PatternSelector)
};
} // namespace quellwort
