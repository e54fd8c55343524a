#include "editor/Quellwort_Menu.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/RandomPatternValues.h"

#include <cmath>

namespace quellwort
{
namespace
{
constexpr int stepsPerLane = PatternData::stepsPerLane;

// What "Trim" leaves beyond the length: silent flat steps.
constexpr std::array<float, PatternData::lanesInUse> trimmedLaneValues{0.0f, 1.0f, 0.0f, (float) flat};
} // namespace

Quellwort_Menu::Quellwort_Menu (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
    : patternAttachment (state, parameterID), itemText{"Copy",   "Paste",   "Reset",  "Trim",
                                                       "Invert", "Reverse", "Evolve", "Randomize",
                                                       "Left",   "Right",   "Loop"}
{
    setColour (menuBackColourId, paletteDim);
    setColour (menuFrontColourId, paletteText);
    patternAttachment.setListener (this);
}

Quellwort_Menu::~Quellwort_Menu()
{
    patternAttachment.setListener (nullptr);
}

void Quellwort_Menu::parameterChanged (juce::RangedAudioParameter& parameter, float newValue)
{
    if (parameter.paramID != patternAttachment.getParameterID())
        return;
    patternNumber = newValue;
    repaint();
}

juce::Range<float> Quellwort_Menu::getItemRange (int item) const noexcept
{
    const auto i = (size_t) item;
    return {itemX[i], itemX[i] + itemWidth[i]};
}

void Quellwort_Menu::layOutItems()
{
    // The items touch each other, each its text's measured width plus 22, centred as a row.
    auto total = 0.0f;
    for (int i = 0; i < numItems; ++i)
    {
        itemWidth[(size_t) i] =
            std::ceil (EditorFonts::menuFont().getStringWidthFloat (itemText[(size_t) i])) + 22.0f;
        total += itemWidth[(size_t) i];
    }

    auto x = ((float) getWidth() - total) * 0.5f;
    for (int i = 0; i < numItems; ++i)
    {
        itemX[(size_t) i] = x;
        x += itemWidth[(size_t) i];
    }
    hasLayout = true;
}

int Quellwort_Menu::itemAt (float x) const noexcept
{
    for (int i = 0; i < numItems; ++i)
        if (itemX[(size_t) i] <= x && x <= itemX[(size_t) i] + itemWidth[(size_t) i])
            return i;
    return -1;
}

void Quellwort_Menu::paint (juce::Graphics& g)
{
    g.setColour (paletteBackground);
    g.fillRect (getLocalBounds());
    g.setColour (palettePanel);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 12.0f);

    layOutItems();

    g.setFont (EditorFonts::menuFont());
    for (int i = 0; i < numItems; ++i)
    {
        g.setColour (findColour (i == pressedItem ? menuBackColourId : menuFrontColourId));
        g.drawText (
            itemText[(size_t) i],
            juce::Rectangle<int> ((int) itemX[(size_t) i], -1, (int) itemWidth[(size_t) i], getHeight()),
            juce::Justification::centred, true);
    }
}

void Quellwort_Menu::mouseDown (const juce::MouseEvent& event)
{
    // A press that arrives before the first paint is tested against the layout that paint makes.
    if (! hasLayout)
        layOutItems();

    const auto item = itemAt (event.position.x);
    if (item >= 0)
    {
        pressedItem = item;
        if (patternData != nullptr)
        {
            const auto pattern = usablePatternIndex (patternNumber);
            runItem (item, pattern, usableLength (patternData->loadLength (pattern)));
        }
    }
    repaint();
}

void Quellwort_Menu::mouseUp (const juce::MouseEvent&)
{
    pressedItem = -1;
    repaint();
}

void Quellwort_Menu::runItem (int item, int pattern, int length)
{
    switch (item)
    {
    case copyItem:
        copyPattern (pattern);
        break;
    case pasteItem:
        pastePattern (pattern);
        break;
    case resetItem:
        fillSteps (pattern, 0, PatternData::defaultLaneValues);
        break;
    case trimItem:
        fillSteps (pattern, length, trimmedLaneValues);
        break;
    case invertItem:
        invertPolarities (pattern, length);
        break;
    case reverseItem:
        rearrangeSteps (pattern, length, [] (int s, int n) { return n - 1 - s; });
        break;
    case evolveItem:
        evolvePattern (pattern);
        break;
    case randomizeItem:
        randomizePattern (pattern);
        break;
    case leftItem:
        rearrangeSteps (pattern, length, [] (int s, int n) { return (s + 1) % n; });
        break;
    case rightItem:
        rearrangeSteps (pattern, length, [] (int s, int n) { return (s - 1 + n) % n; });
        break;
    case loopItem:
        loopPattern (pattern, length);
        break;
    default:
        break;
    }
}

void Quellwort_Menu::copyPattern (int pattern)
{
    clipboardLength = patternData->loadLength (pattern);
    const auto first = PatternData::valueIndex (pattern, 0, 0);
    for (int k = 0; k < PatternData::valuesPerPattern; ++k)
        clipboard[(size_t) k] = patternData->load (first + k);
    clipboardEmpty = false;
}

void Quellwort_Menu::pastePattern (int pattern)
{
    if (clipboardEmpty)
        return;

    patternData->storeLength (pattern, clipboardLength);
    const auto first = PatternData::valueIndex (pattern, 0, 0);
    for (int k = 0; k < PatternData::valuesPerPattern; ++k)
        patternData->store (first + k, clipboard[(size_t) k]);
}

void Quellwort_Menu::fillSteps (int pattern, int firstStep,
                                const std::array<float, PatternData::lanesInUse>& values)
{
    for (int s = firstStep; s < stepsPerLane; ++s)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            patternData->storeValue (pattern, lane, s, values[(size_t) lane]);
}

void Quellwort_Menu::invertPolarities (int pattern, int length)
{
    // Any value between 0 and 1 becomes 0, as does 1; 0 becomes 1.
    for (int s = 0; s < length; ++s)
        patternData->storeValue (pattern, polarityLane, s,
                                 std::trunc (1.0f - patternData->loadValue (pattern, polarityLane, s)));
}

void Quellwort_Menu::rearrangeSteps (int pattern, int length, StepSource source)
{
    // Every new value comes from the scratch copy, never from a step this pass already changed.
    for (int slot = 0; slot < PatternData::laneSlots; ++slot)
    {
        for (int s = 0; s < stepsPerLane; ++s)
            scratch[(size_t) s] = patternData->loadValue (pattern, slot, s);
        for (int s = 0; s < length; ++s)
            patternData->storeValue (pattern, slot, s, scratch[(size_t) source (s, length)]);
    }
}

void Quellwort_Menu::evolvePattern (int pattern)
{
    for (int s = 0; s < stepsPerLane; ++s)
    {
        if (RandomPatternValues::chance (0.1f))
            patternData->storeValue (pattern, levelLane, s, RandomPatternValues::level());
        if (RandomPatternValues::chance (0.1f))
            patternData->storeValue (pattern, polarityLane, s, RandomPatternValues::polarity());
        if (RandomPatternValues::chance (0.05f))
            patternData->storeValue (pattern, divisionsLane, s, RandomPatternValues::divisions());
        if (RandomPatternValues::chance (0.1f))
            patternData->storeValue (pattern, typeLane, s, RandomPatternValues::type());
    }
}

void Quellwort_Menu::randomizePattern (int pattern)
{
    for (int s = 0; s < stepsPerLane; ++s)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            patternData->storeValue (pattern, lane, s, RandomPatternValues::laneValue (lane));
}

void Quellwort_Menu::loopPattern (int pattern, int length)
{
    // The largest multiple of the length that fits in the lane.
    const auto loopedLength = (float) (stepsPerLane - stepsPerLane % length);

    for (int slot = 0; slot < PatternData::laneSlots; ++slot)
    {
        for (int s = 0; s < stepsPerLane; ++s)
            scratch[(size_t) s] = patternData->loadValue (pattern, slot, s);
        for (int m = length; m < stepsPerLane; m += length)
            for (int i = 0; i < length && m + i < stepsPerLane; ++i)
                scratch[(size_t) (m + i)] = scratch[(size_t) i];
        for (int s = 0; s < stepsPerLane; ++s)
            patternData->storeValue (pattern, slot, s, scratch[(size_t) s]);
        patternData->storeLength (pattern, loopedLength);
    }
}
} // namespace quellwort
