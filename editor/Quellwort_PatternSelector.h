#pragma once

#include "editor/Quellwort_LayerCache.h"
#include "editor/Quellwort_ParameterAttachment.h"
#include "engine/dsp/PatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The row of eight pattern cells: a press picks the playing pattern as one host gesture, and
// each cell shows its number when its pattern holds edited steps, a dash when it does not.
namespace quellwort
{
class Quellwort_PatternSelector final : public juce::Component, public Quellwort_ParameterListener
{
public:
    Quellwort_PatternSelector (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~Quellwort_PatternSelector() override;

    // The processor's pattern store, only read; while it is missing every cell shows a dash.
    void setPatternData (const PatternData* newPatternData) noexcept { patternData = newPatternData; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void colourChanged() override;

    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

    // The editor's timer calls this: it repaints the selector when a cell's mark changed since the
    // last call (an edit, a preset or a host state loaded) and nothing when none did.
    void repaintChanges();

    // Off, every paint draws the cells straight into the window: the pixels that painting from
    // the cached image must equal.
    void setLayerCached (bool shouldCache) { layer.setEnabled (shouldCache); }

    // True when any of the pattern's four lanes differs from its initial value, after truncation.
    static bool isEdited (const PatternData& data, int pattern) noexcept;

private:
    // What the cells show: which one is selected (-1: none) and which patterns hold edits.
    struct Marks final
    {
        int selected = -1;
        std::array<bool, PatternData::numPatterns> edited{};

        bool operator== (const Marks& other) const noexcept
        {
            return selected == other.selected && edited == other.edited;
        }
        bool operator!= (const Marks& other) const noexcept { return ! (*this == other); }
    };

    float cellPitch() const noexcept { return ((float) getWidth() - 4.0f) / 8.0f; }
    int cellAt (float x) const noexcept;
    Marks readMarks() const noexcept;
    void repaintEverything (const Marks& marks);
    void paintCells (juce::Graphics& g, const Marks& marks) const;

    Quellwort_ParameterAttachment patternAttachment;
    const PatternData* patternData = nullptr;
    float patternNumber = 0.0f;
    bool pressHitCell = false;

    Marks shownMarks;
    Quellwort_LayerCache layer;
    Marks layerMarks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_PatternSelector)
};
} // namespace quellwort
