#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colour IDs (one group per kind of widget) and the palette it paints with.
namespace quellwort
{
enum ColourIds
{
    buttonNormalColourId = 0x2000100,
    buttonDownColourId = 0x2000101,
    controlBackColourId = 0x2000300,
    controlFrontColourId = 0x2000301,
    accentColourId = 0x2000400,
    secondAccentColourId = 0x2000402,
    menuBackColourId = 0x2000800,
    menuFrontColourId = 0x2000801
};

// ARGB, alpha first.
inline const juce::Colour paletteBackground{0xff282828};
inline const juce::Colour paletteText{0xffdcdcdc};
inline const juce::Colour paletteDim{0xff505050};
inline const juce::Colour palettePanel{0xff222222};
inline const juce::Colour paletteGrid{0xff343434};
inline const juce::Colour paletteBeatGrid{0xff646464};
inline const juce::Colour paletteLime{0xffd9e360};
inline const juce::Colour paletteTextFill{0x28dcdcdc};
inline const juce::Colour paletteLimeFill{0x28d9e360};
} // namespace quellwort
