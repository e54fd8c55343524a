/*
 * Draws a row of pattern commands and runs the one that is pressed on the current pattern. The
 * attachment reports the pattern number, which is stored as it arrives and turned into a usable
 * index at the press. Painting measures and places the items, and a press is tested against those
 * same positions before runItem passes the shared patternData to the matching operation. Copy and
 * Paste meet in one clipboard member, so a pattern can be carried from one number to another.
 */
#include "editor/Quellwort_Menu.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "editor/RandomPatternValues.h"

#include <cmath>

namespace quellwort
{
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

// Holds real positions only after layOutItems has run, and item must be a valid index, since it is
// not checked.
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
        // A text 30.2 pixels wide gives 31 + 22 = 53.
        itemWidth[(size_t) i] =
            std::ceil (EditorFonts::menuFont().getStringWidthFloat (itemText[(size_t) i])) + 22.0f;
        total += itemWidth[(size_t) i];
    }

    // Items wider in total than the menu make this negative, so the row runs over both edges
    // equally: width 594 and total 610 start it at -8.
    auto x = ((float) getWidth() - total) * 0.5f;
    for (int i = 0; i < numItems; ++i)
    {
        itemX[(size_t) i] = x;
        x += itemWidth[(size_t) i];
    }
    hasLayout = true;
}

// Both edges count as inside, so a press exactly on a shared edge goes to the left item, found
// first. Beyond the row the result is -1.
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

    // Done at each paint, so the positions follow the current width.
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
        // The command runs on the press, not the release. Without pattern data the item still
        // lights up, but nothing runs.
        if (patternData != nullptr)
            runItem (item, usablePatternIndex (patternNumber));
    }
    repaint();
}

void Quellwort_Menu::mouseUp (const juce::MouseEvent&)
{
    // No item has index -1, so the next paint shows them all in the front colour.
    pressedItem = -1;
    repaint();
}

// Needs patternData to be set, which mouseDown checks. The item is an index into itemText, so the
// order of the texts and the case values must agree.
void Quellwort_Menu::runItem (int item, int pattern)
{
    auto& patterns = *patternData;
    switch (item)
    {
    case copyItem:
        PatternOperations::copy (patterns, pattern, clipboard);
        break;
    case pasteItem:
        PatternOperations::paste (patterns, pattern, clipboard);
        break;
    case resetItem:
        PatternOperations::reset (patterns, pattern);
        break;
    case trimItem:
        PatternOperations::trim (patterns, pattern);
        break;
    case invertItem:
        PatternOperations::invert (patterns, pattern);
        break;
    case reverseItem:
        PatternOperations::reverse (patterns, pattern);
        break;
    case evolveItem:
        PatternOperations::evolve (patterns, pattern, RandomPatternValues::runtimeDraws());
        break;
    case randomizeItem:
        PatternOperations::randomize (patterns, pattern, RandomPatternValues::runtimeDraws());
        break;
    case leftItem:
        PatternOperations::shiftLeft (patterns, pattern);
        break;
    case rightItem:
        PatternOperations::shiftRight (patterns, pattern);
        break;
    case loopItem:
        PatternOperations::loop (patterns, pattern);
        break;
    default:
        break;
    }
}
} // namespace quellwort
