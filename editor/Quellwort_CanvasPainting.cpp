#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/Quellwort_Canvas.h"
#include "engine/dsp/EnvelopeType.h"

#include <cmath>
#include <cstring>

// The canvas's paint: step numbers and length markers, the play bar, the grid, and the four
// lanes (the level lane as one envelope outline across all 32 steps). All but the play bar is a
// layer kept as an image until the pattern or the window's scale changes, so a paint is mostly a
// copy; the canvas paints the window's background under it, so the layer covers its bounds.
namespace quellwort
{
namespace
{
const juce::PathStrokeType thinStroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
const juce::PathStrokeType thickStroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

// A stored lane value as the painting reads it: truncated toward zero. Any float may come from
// a document, so the value is bounded first (the cast of a huge or not-a-number float to int is
// undefined); not a number reads as -1, a value no lane uses.
int truncatedLaneValue (float value) noexcept
{
    if (std::isnan (value))
        return -1;
    return (int) juce::jlimit (-1.0e6f, 1.0e6f, value);
}

// The drawn level is not clamped to the lane, only kept finite and near the canvas, so the
// rasteriser never sees a coordinate it cannot handle.
float drawableLevel (float level) noexcept
{
    return std::isfinite (level) ? juce::jlimit (-10.0f, 10.0f, level) : 0.0f;
}

// One step of the envelope outline: n sub-envelopes of width sw from x0, between the step's
// level yL and the lane's bottom yB.
void appendStepOutline (juce::Path& path, int type, bool polarityOne, float x0, float width, int n, float yL,
                        float yB)
{
    const auto sw = width / (float) n;
    // With polarity 1 a ramp starts at the level and ends at the bottom; the other polarity
    // mirrors every shape vertically.
    const auto start = polarityOne ? yL : yB;
    const auto end = polarityOne ? yB : yL;

    if (type == EnvelopeType::flat)
    {
        path.lineTo (x0, yL);
        path.lineTo (x0 + width, yL);
        return;
    }

    if (type == EnvelopeType::triangle)
        path.lineTo (x0, end);

    for (int k = 0; k < n; ++k)
    {
        const auto xk = x0 + (float) k * sw;
        switch (type)
        {
        case EnvelopeType::convexRamp:
            path.lineTo (xk, start);
            if (polarityOne)
                path.quadraticTo (xk + sw / 3.0f, yB, xk + sw, yB);
            else
                path.quadraticTo (xk + sw, yB, xk + sw, yL);
            break;
        case EnvelopeType::concaveRamp:
            path.lineTo (xk, start);
            if (polarityOne)
                path.quadraticTo (xk + sw, yL, xk + sw, yB);
            else
                path.quadraticTo (xk, yL, xk + sw, yL);
            break;
        case EnvelopeType::triangle:
            path.lineTo (xk + sw / 2.0f, start);
            path.lineTo (xk + sw, end);
            break;
        case EnvelopeType::gate:
            path.lineTo (xk, start);
            path.lineTo (xk + sw / 2.0f, start);
            path.lineTo (xk + sw / 2.0f, end);
            path.lineTo (xk + sw, end);
            break;
        default: // ramp, and every value outside the six types
            path.lineTo (xk, start);
            path.lineTo (xk + sw, end);
            break;
        }
    }
}

// A type's icon is one polarity-1 sub-envelope of its outline, the flat one closed down to the
// bottom; a value outside the six types has none.
juce::Path makeTypeIcon (int type, float u, float w, float top, float bottom)
{
    juce::Path icon;
    if (type < EnvelopeType::ramp || type > EnvelopeType::flat)
        return icon;

    icon.startNewSubPath (u, bottom);
    appendStepOutline (icon, type, true, u, w, 1, top, bottom);
    if (type == EnvelopeType::flat)
        icon.lineTo (u + w, bottom);
    return icon;
}

// The beat lines fall every 3, 5 or 7 steps for denominators of those families, else every 4.
int beatSpacing (int denominator) noexcept
{
    for (const auto spacing : {3, 5, 7})
        if (denominator % spacing == 0)
            return spacing;
    return 4;
}

juce::Path makeMarker (float x, float y)
{
    juce::Path marker;
    marker.addTriangle (x, y, x + 6.0f, y, x + 3.0f, y + 4.0f);
    return marker;
}
} // namespace

bool Quellwort_Canvas::DrawnPattern::operator== (const DrawnPattern& other) const noexcept
{
    return store == other.store && pattern == other.pattern &&
           std::memcmp (&denominator, &other.denominator, sizeof (float)) == 0 &&
           std::memcmp (&length, &other.length, sizeof (float)) == 0 &&
           std::memcmp (values.data(), other.values.data(), sizeof (values)) == 0;
}

Quellwort_Canvas::DrawnPattern Quellwort_Canvas::readDrawnPattern() const noexcept
{
    DrawnPattern drawn;
    drawn.store = patternData;
    drawn.pattern = patternIndex();
    drawn.denominator = denominator;
    if (patternData == nullptr)
        return drawn;

    drawn.length = patternData->loadLength (drawn.pattern);
    for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
        for (int s = 0; s < PatternData::stepsPerLane; ++s)
            drawn.values[(size_t) (lane * PatternData::stepsPerLane + s)] =
                patternData->loadValue (drawn.pattern, lane, s);
    return drawn;
}

juce::Rectangle<float> Quellwort_Canvas::playBarArea (int step) noexcept
{
    return {(float) step * stepWidth + gridLeft + 5.0f, gridTop - 8.0f, stepNumberWidth - 10.0f, 1.0f};
}

bool Quellwort_Canvas::outlineReachesPlayBar (const DrawnPattern& drawn) noexcept
{
    // Only a level above 1 (from a document) takes the outline above the lane, up to where the
    // play bar lies; everything else drawn after the bar keeps clear of it.
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
        if (drawableLevel (drawn.value (levelLane, s)) > 1.0f)
            return true;
    return false;
}

void Quellwort_Canvas::paint (juce::Graphics& g)
{
    const auto drawn = readDrawnPattern();
    const auto barShows = drawn.store != nullptr && currentStep < usableLength (drawn.length);

    // The play bar is drawn over the layer, unless the outline crosses it: then it belongs to the
    // layer, which is drawn again when the step moves.
    const auto barOverLayer = layer.isEnabled() && ! outlineReachesPlayBar (drawn);
    const auto stepInLayer = barShows && ! barOverLayer ? currentStep : -1;
    if (drawn != layerPattern || stepInLayer != layerStep)
    {
        layer.invalidate();
        layerPattern = drawn;
        layerStep = stepInLayer;
    }
    layer.paint (g, *this,
                 [&] (juce::Graphics& layerContext) { paintLayer (layerContext, drawn, stepInLayer); });

    if (barShows && barOverLayer &&
        g.clipRegionIntersects (playBarArea (currentStep).getSmallestIntegerContainer()))
        paintPlayBar (g, currentStep);
}

void Quellwort_Canvas::paintLayer (juce::Graphics& g, const DrawnPattern& drawn, int playBarStep) const
{
    g.fillAll (paletteBackground);
    if (drawn.store == nullptr)
        return;

    paintLengthAndStepNumbers (g, usableLength (drawn.length));
    if (playBarStep >= 0)
        paintPlayBar (g, playBarStep);
    paintGrid (g, drawn.denominator);

    g.setColour (findColour (secondAccentColourId));
    paintLaneLabel (g, "Level", levelLane, 0.0f);
    paintEnvelopeOutline (g, drawn);
    paintLaneLabel (g, "Polarity", polarityLane, 0.0f);
    paintPolaritySigns (g, drawn);
    paintLaneLabel (g, "Divisions", divisionsLane, -1.0f);
    paintDivisionsMarks (g, drawn);
    paintLaneLabel (g, "Type", typeLane, -1.0f);
    paintTypeIcons (g, drawn);
}

void Quellwort_Canvas::paintLengthAndStepNumbers (juce::Graphics& g, int length) const
{
    g.setColour (paletteText);
    g.strokePath (makeMarker (gridLeft - 16.0f + stepWidth, gridTop - 30.0f), thinStroke);
    const auto endMarker = makeMarker ((float) length * stepWidth + gridLeft - 16.0f, gridTop - 30.0f);
    g.strokePath (endMarker, thinStroke);
    g.fillPath (endMarker);

    g.setFont (EditorFonts::stepNumberFont());
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        g.setColour (s < length ? paletteText : paletteDim);
        g.drawText (
            juce::String (s + 1),
            juce::Rectangle<float>{gridLeft + (float) s * stepWidth, gridTop - 25.0f, stepNumberWidth, 20.0f},
            juce::Justification::centred, true);
    }
}

void Quellwort_Canvas::paintPlayBar (juce::Graphics& g, int step)
{
    g.setColour (paletteText);
    g.fillRoundedRectangle (playBarArea (step), 0.5f);
}

void Quellwort_Canvas::paintGrid (juce::Graphics& g, float denominatorValue) const
{
    g.setColour (palettePanel);
    g.fillRect (
        juce::Rectangle<float> (gridLeft, gridTop - 1.0f, gridRight - gridLeft, laneHeights[0] + 2.0f));

    const auto height = (float) getHeight();
    const auto strokeLineAt = [&] (int j)
    {
        const auto x = gridLeft + (float) j * stepWidth - 1.0f;
        juce::Path line;
        line.startNewSubPath (x, 22.0f);
        line.lineTo (x, height);
        g.strokePath (line, thinStroke);
    };

    g.setColour (paletteGrid);
    for (int j = 0; j < PatternData::stepsPerLane; ++j)
        strokeLineAt (j);

    g.setColour (paletteBeatGrid);
    const auto spacing = beatSpacing ((int) juce::jlimit (-1.0e6f, 1.0e6f, denominatorValue));
    for (int j = 0; j < PatternData::stepsPerLane; j += spacing)
        strokeLineAt (j);
    strokeLineAt (PatternData::stepsPerLane);
}

void Quellwort_Canvas::paintLaneLabel (juce::Graphics& g, const juce::String& text, int lane,
                                       float offset) const
{
    g.setFont (EditorFonts::labelFont());
    g.drawText (text,
                juce::Rectangle<float>{0.0f, gridTop + laneTops[(size_t) lane] + offset, gridLeft - 12.0f,
                                       laneHeights[(size_t) lane]},
                juce::Justification::right, true);
}

void Quellwort_Canvas::paintEnvelopeOutline (juce::Graphics& g, const DrawnPattern& drawn) const
{
    const auto yT = gridTop + laneTops[0];
    const auto yB = yT + laneHeights[0];

    juce::Path outline;
    outline.startNewSubPath (gridLeft - 1.0f, yB);
    for (int j = 0; j < PatternData::stepsPerLane; ++j)
    {
        const auto level = drawableLevel (drawn.value (levelLane, j));
        const auto divisions = truncatedLaneValue (drawn.value (divisionsLane, j));
        const auto polarity = truncatedLaneValue (drawn.value (polarityLane, j));
        const auto type = truncatedLaneValue (drawn.value (typeLane, j));
        const auto n = divisions >= 0 && divisions <= 3 ? divisions + 1 : 1;
        appendStepOutline (outline, type, polarity == 1, gridLeft + (float) j * stepWidth - 1.0f, stepWidth,
                           n, yT + (1.0f - level) * laneHeights[0], yB);
    }
    outline.lineTo (gridRight - 1.0f, yB);
    g.strokePath (outline, thickStroke);
}

void Quellwort_Canvas::paintPolaritySigns (juce::Graphics& g, const DrawnPattern& drawn) const
{
    const auto yt = gridTop + laneTops[1];
    const auto yc = yt + laneHeights[1] / 2.0f + 1.0f;
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        const auto xs = gridLeft + (float) s * stepWidth;
        juce::Path sign;
        sign.startNewSubPath (xs + 8.0f, yc);
        sign.lineTo (xs + stepNumberWidth - 8.0f, yc);
        if (truncatedLaneValue (drawn.value (polarityLane, s)) == 1)
        {
            sign.startNewSubPath (xs + stepNumberWidth / 2.0f, yt + 6.0f);
            sign.lineTo (xs + stepNumberWidth / 2.0f, yt + laneHeights[1] - 4.0f);
        }
        sign.closeSubPath();
        g.strokePath (sign, thickStroke);
    }
}

void Quellwort_Canvas::paintDivisionsMarks (juce::Graphics& g, const DrawnPattern& drawn) const
{
    static const auto times = juce::String::charToString ((juce::juce_wchar) 0x00d7);
    g.setFont (EditorFonts::laneMarkFont());
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        const auto divisions = truncatedLaneValue (drawn.value (divisionsLane, s));
        g.drawText (juce::String (divisions + 1) + times,
                    juce::Rectangle<float>{gridLeft + (float) s * stepWidth, gridTop + laneTops[2],
                                           stepNumberWidth, laneHeights[2]},
                    juce::Justification::centred, true);
    }
}

void Quellwort_Canvas::paintTypeIcons (juce::Graphics& g, const DrawnPattern& drawn) const
{
    const auto top = gridTop + laneTops[3] + 4.0f;
    const auto bottom = gridTop + laneTops[3] + laneHeights[3] - 4.0f;
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
    {
        const auto type = truncatedLaneValue (drawn.value (typeLane, s));
        g.strokePath (
            makeTypeIcon (type, gridLeft + (float) s * stepWidth + 5.0f, stepWidth - 10.0f, top, bottom),
            thickStroke);
    }
}
} // namespace quellwort
