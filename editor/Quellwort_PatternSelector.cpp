/*
 * Turns a press on a cell into a parameter value and draws the selection and the edit marks from
 * the parameter and the pattern store. A press writes only the parameter; the display follows when
 * the attachment calls parameterChanged. Edits to the store reach the screen through
 * repaintChanges. Both paths meet in readMarks, whose snapshot decides whether a tick repaints and
 * whether the cached layer still holds.
 */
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
    // It paints the window's background between its cells, so nothing behind it needs painting.
    setOpaque (true);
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
    repaintEverything (readMarks());
}

void Quellwort_PatternSelector::colourChanged()
{
    // A new colour leaves the marks as they are, so paint would not notice it and would reuse the
    // old image.
    layer.invalidate();
    repaintEverything (readMarks());
}

Quellwort_PatternSelector::Marks Quellwort_PatternSelector::readMarks() const noexcept
{
    Marks marks;
    // The parameter counts from 1 and the cells from 0: a value of 3 selects cell 2, and the
    // starting 0 gives -1, which matches no cell.
    const auto selected = std::trunc (patternNumber - 1.0f);
    for (int j = 0; j < PatternData::numPatterns; ++j)
    {
        if ((float) j == selected)
            marks.selected = j;
        marks.edited[(size_t) j] = patternData != nullptr && isEdited (*patternData, j);
    }
    return marks;
}

void Quellwort_PatternSelector::repaintEverything (const Marks& marks)
{
    // Recorded when the repaint is requested, so the next tick does not ask again; layerMarks
    // separately records what the cached image was drawn from.
    shownMarks = marks;
    repaint();
}

void Quellwort_PatternSelector::repaintChanges()
{
    // The pattern store changes with no message, so the tick compares the marks with those shown.
    const auto marks = readMarks();
    if (marks != shownMarks)
        repaintEverything (marks);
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

// At a width of 404 the pitch is 50, so the first cell answers from 2 to 52 and x = 53 falls in
// the second; below 2 or above 402 no cell is hit and the result is -1.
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
    // mouseUp reads this flag so that it ends a gesture only if the press began one.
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
    const auto marks = readMarks();
    if (marks != layerMarks)
    {
        layer.invalidate();
        layerMarks = marks;
    }
    layer.paint (g, *this, [&] (juce::Graphics& layerContext) { paintCells (layerContext, marks); });
}

void Quellwort_PatternSelector::paintCells (juce::Graphics& g, const Marks& marks) const
{
    g.fillAll (paletteBackground);

    const auto c = cellPitch();
    const auto height = (float) getHeight();
    g.setFont (EditorFonts::patternNumberFont());
    for (int j = 0; j < PatternData::numPatterns; ++j)
    {
        // The outline is inset within the area cellAt accepts: at a pitch of 50 the first runs
        // from 4 to 50 and the next starts at 54, yet a press in the gap still hits a cell.
        const auto x = 4.0f + (float) j * c;

        g.setColour (j == marks.selected ? findColour (accentColourId) : paletteDim);
        g.drawRoundedRectangle (x, 2.0f, c - 4.0f, height - 4.0f, 6.0f, 1.0f);

        // The number sits one pixel lower than the dash.
        if (marks.edited[(size_t) j])
            g.drawText (juce::String (j + 1), juce::Rectangle<float> (x, 1.0f, c - 4.0f, height - 4.0f),
                        juce::Justification::centred, true);
        else
            g.drawText ("-", juce::Rectangle<float> (x, 0.0f, c - 4.0f, height - 4.0f),
                        juce::Justification::centred, true);
    }
}
} // namespace quellwort
