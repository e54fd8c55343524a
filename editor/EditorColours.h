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

namespace Palette
{
inline const juce::Colour background{0xff282828};
inline const juce::Colour text{0xffdcdcdc};
inline const juce::Colour dim{0xff505050};
inline const juce::Colour panel{0xff222222};
inline const juce::Colour grid{0xff343434};
inline const juce::Colour beatGrid{0xff646464};
inline const juce::Colour lime{0xffd9e360};
inline const juce::Colour textFill{0x28dcdcdc};
inline const juce::Colour limeFill{0x28d9e360};
} // namespace Palette
} // namespace quellwort
