#include "editor/Quellwort_PatternSelector.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"

#include <cmath>

namespace quellwort
{
Quellwort_PatternSelector::Quellwort_PatternSelector (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID)
    : patternAttachment (state, parameterID)
{
    setColour (accentColourId, paletteDim);
    patternAttachment.setListener (this);
}

Quellwort_PatternSelector::~Quellwort_PatternSelector()
{
    patternAttachment.setListener (nullptr);
}

void Quellwort_PatternSelector::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    if (parameter.paramID != patternAttachment.getParameterID())
        return;
    patternNumber = newValue;
    repaint();
}

bool Quellwort_PatternSelector::isEdited (const PatternData& data, int pattern) noexcept
{
    for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
        for (int s = 0; s < PatternData::stepsPerLane; ++s)
            // std::trunc keeps any stored float defined; a value that is not a number differs.
            if (std::trunc (data.loadValue (pattern, lane, s)) !=
                PatternData::defaultLaneValues[(size_t) lane])
                return true;
    return false;
}

int Quellwort_PatternSelector::cellAt (float x) const noexcept
{
    // Closed ranges tried from the left, so a shared border belongs to the left cell.
    const auto c = cellPitch();
    for (int j = 0; j < PatternData::numPatterns; ++j)
        if (2.0f + (float) j * c <= x && x <= 2.0f + (float) (j + 1) * c)
            return j;
    return -1;
}

void Quellwort_PatternSelector::mouseDown (const juce::MouseEvent& event)
{
    const auto cell = cellAt (event.position.x);
    pressHitCell = cell >= 0;
    if (! pressHitCell)
        return;

    // The new value comes back through parameterChanged, which repaints.
    patternAttachment.beginGesture();
    patternAttachment.setValue ((float) (cell + 1));
}

void Quellwort_PatternSelector::mouseUp (const juce::MouseEvent&)
{
    if (! pressHitCell)
        return;
    pressHitCell = false;
    patternAttachment.endGesture();
}

void Quellwort_PatternSelector::paint (juce::Graphics& g)
{
    const auto c = cellPitch();
    const auto height = (float) getHeight();
    const auto selected = std::trunc (patternNumber - 1.0f);

    g.setFont (EditorFonts::patternNumberFont());
    for (int j = 0; j < PatternData::numPatterns; ++j)
    {
        const auto edited = patternData != nullptr && isEdited (*patternData, j);
        const auto x = 4.0f + (float) j * c;

        g.setColour ((float) j == selected ? findColour (accentColourId) : paletteDim);
        g.drawRoundedRectangle (x, 2.0f, c - 4.0f, height - 4.0f, 6.0f, 1.0f);

        // The number sits one pixel lower than the dash.
        if (edited)
            g.drawText (juce::String (j + 1), juce::Rectangle<float> (x, 1.0f, c - 4.0f, height - 4.0f),
                        juce::Justification::centred, true);
        else
            g.drawText ("-", juce::Rectangle<float> (x, 0.0f, c - 4.0f, height - 4.0f),
                        juce::Justification::centred, true);
    }
}
} // namespace quellwort
