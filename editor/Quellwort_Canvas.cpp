#include "editor/Quellwort_Canvas.h"

#include "editor/EditorColours.h"
#include "editor/RandomPatternValues.h"

#include <cmath>

namespace quellwort
{
namespace
{
// The largest value a press cycles to in each lane: full level, a falling polarity, four
// divisions (stored as 3), the last curve kind.
constexpr std::array<float, PatternData::lanesInUse> laneMaximum{1.0f, 1.0f, 3.0f, (float) flat};

// The cycled value of a press: the next whole number, back to 0 past the lane's maximum. Kept
// in float so that any stored value (huge, negative, not a number) cycles without overflow.
float cycled (float value, int lane) noexcept
{
    const auto next = std::trunc (value) + 1.0f;
    return next <= laneMaximum[(size_t) lane] ? next : 0.0f;
}
} // namespace

Quellwort_Canvas::Quellwort_Canvas (juce::AudioProcessorValueTreeState& state,
                                    juce::String patternParameterID, juce::String denominatorParameterID)
    : patternAttachment (state, patternParameterID), denominatorAttachment (state, denominatorParameterID)
{
    // It paints the window's background under its drawing, so nothing behind it needs painting.
    setOpaque (true);
    setColour (secondAccentColourId, paletteDim);
    patternAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Quellwort_Canvas::~Quellwort_Canvas()
{
    patternAttachment.setListener (nullptr);
    denominatorAttachment.setListener (nullptr);
}

void Quellwort_Canvas::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    if (parameter.paramID == patternAttachment.getParameterID())
        setPatternNumber (newValue);
    if (parameter.paramID == denominatorAttachment.getParameterID())
        setDenominator (newValue);
}

void Quellwort_Canvas::setPatternNumber (float newPatternNumber)
{
    patternNumber = newPatternNumber;
    repaintEverything (readDrawnPattern());
}

void Quellwort_Canvas::setDenominator (float newDenominator)
{
    denominator = newDenominator;
    repaintEverything (readDrawnPattern());
}

void Quellwort_Canvas::colourChanged()
{
    layer.invalidate();
    repaintEverything (readDrawnPattern());
}

void Quellwort_Canvas::repaintEverything (const DrawnPattern& drawn)
{
    shownPattern = drawn;
    shownStep = currentStep;
    repaint();
}

void Quellwort_Canvas::repaintPlayBar (int step)
{
    // A pixel's margin takes in the bar's smoothed edges at any scale.
    repaint (playBarArea (step).expanded (1.0f).getSmallestIntegerContainer());
}

void Quellwort_Canvas::repaintChanges()
{
    // The pattern store changes with no message (edits here and in the menu, a preset or a host
    // state loaded on any thread), so the tick compares what would be drawn with what was.
    const auto drawn = readDrawnPattern();
    if (drawn != shownPattern)
    {
        repaintEverything (drawn);
        return;
    }

    if (currentStep != shownStep)
    {
        repaintPlayBar (shownStep);
        repaintPlayBar (currentStep);
        shownStep = currentStep;
    }
}

int Quellwort_Canvas::patternIndex() const noexcept
{
    return usablePatternIndex (patternNumber);
}

int Quellwort_Canvas::stepUnder (float x) noexcept
{
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
        if (gridLeft + (float) s * stepWidth <= x && x < gridLeft + (float) (s + 1) * stepWidth)
            return s;
    return -1;
}

bool Quellwort_Canvas::isInLengthRow (juce::Point<float> position) noexcept
{
    return gridLeft <= position.x && position.x <= gridRight && 0.0f <= position.y &&
           position.y <= gridTop - 4.0f;
}

bool Quellwort_Canvas::isInLane (int lane, juce::Point<float> position) noexcept
{
    // Each lane takes presses up to 4 pixels above and below its drawn area.
    const auto top = gridTop + laneTops[(size_t) lane];
    const auto bottom = top + laneHeights[(size_t) lane];
    return gridLeft <= position.x && position.x < gridRight && top - 4.0f <= position.y &&
           position.y < bottom + 4.0f;
}

float Quellwort_Canvas::levelFromY (float y, bool quantise) noexcept
{
    auto level = juce::jlimit (0.0f, 1.0f, 1.0f - (y - (gridTop + laneTops[0])) / laneHeights[0]);
    if (quantise)
        level = std::trunc (12.0f * level) / 12.0f;
    return level;
}

void Quellwort_Canvas::writeWholeLane (int pattern, int lane, float value)
{
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
        patternData->storeValue (pattern, lane, s, value);
}

void Quellwort_Canvas::randomiseWholeLane (int pattern, int lane)
{
    for (int s = 0; s < PatternData::stepsPerLane; ++s)
        patternData->storeValue (pattern, lane, s, RandomPatternValues::laneValue (lane));
}

void Quellwort_Canvas::pressLane (int lane, const juce::MouseEvent& event, int pattern)
{
    laneDrag = true;
    dragLane = lane;

    const auto step = stepUnder (event.position.x);
    float value;
    if (lane == levelLane)
    {
        value = levelFromY (event.position.y, event.mods.isShiftDown());
    }
    else
    {
        value = cycled (patternData->loadValue (pattern, lane, step), lane);
        dragValue = value;
    }
    patternData->storeValue (pattern, lane, step, value);

    const auto ctrl = event.mods.isCtrlDown();
    const auto alt = event.mods.isAltDown();
    if (ctrl && ! alt)
        writeWholeLane (pattern, lane, value);
    else if (alt && ! ctrl)
        randomiseWholeLane (pattern, lane);
}

void Quellwort_Canvas::mouseDown (const juce::MouseEvent& event)
{
    if (patternData == nullptr)
        return;

    const auto pattern = patternIndex();

    if (isInLengthRow (event.position))
    {
        lengthDrag = true;
        const auto step = stepUnder (event.position.x);
        if (step >= 0)
            patternData->storeLength (pattern, (float) (step + 1));
    }

    for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
        if (isInLane (lane, event.position))
            pressLane (lane, event, pattern);
}

void Quellwort_Canvas::mouseDrag (const juce::MouseEvent& event)
{
    if (patternData == nullptr)
        return;

    const auto pattern = patternIndex();
    const auto step = stepUnder (event.position.x);
    const auto ctrl = event.mods.isCtrlDown();
    const auto alt = event.mods.isAltDown();

    if (lengthDrag && step >= 0)
        patternData->storeLength (pattern, (float) (step + 1));

    if (! alt && laneDrag && dragLane == levelLane)
    {
        const auto level = levelFromY (event.position.y, event.mods.isShiftDown());
        if (step >= 0)
            patternData->storeValue (pattern, levelLane, step, level);
        if (ctrl)
            writeWholeLane (pattern, levelLane, level);
    }

    // A drag paints the value the press produced; ctrl or alt stop it from writing.
    if (! ctrl && ! alt && laneDrag && dragLane > levelLane && step >= 0)
        patternData->storeValue (pattern, dragLane, step, dragValue);
}

void Quellwort_Canvas::mouseUp (const juce::MouseEvent&)
{
    lengthDrag = false;
    laneDrag = false;
    dragLane = -1;
}

void Quellwort_Canvas::wheelLane (int lane, int step, int pattern, float delta)
{
    // The wheel moves the switch lanes 2.5 times faster than the level; nothing rounds them.
    const auto old = patternData->loadValue (pattern, lane, step);
    const auto change = lane == levelLane ? delta : 2.5f * delta;
    patternData->storeValue (pattern, lane, step,
                             juce::jlimit (0.0f, laneMaximum[(size_t) lane], old - change));
}

void Quellwort_Canvas::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (patternData == nullptr)
        return;

    const auto step = stepUnder (event.position.x);
    if (step < 0)
        return;

    const auto delta = wheel.isReversed ? wheel.deltaY : -wheel.deltaY;
    for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
        if (isInLane (lane, event.position))
            wheelLane (lane, step, patternIndex(), delta);
}
} // namespace quellwort
