#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The small toolkit that builds the plug-in's parameters: range kinds (a remap pair between a
// real value and the host's 0..1 position) and value-text kinds (the texts hosts and the value
// labels show).
namespace quellwort
{
enum class RangeKind
{
    linear = 0,
    square = 1,
    symmetricSquare = 2,
    cube = 3,
    symmetricCube = 4
};

enum class ValueTextKind
{
    integer = 0,
    signedDecibels = 1,
    degrees = 2,
    hertz = 3,
    signedHertz = 4,
    milliseconds = 5,
    percent = 6,
    signedPercent = 7,
    direction = 8,
    character = 9
};

using RemapFunction = juce::NormalisableRange<float>::ValueRemapFunction;
using ValueToTextFunction = std::function<juce::String (float value, int maximumLength)>;

// A kind outside the enumeration gets the linear pair and the integer text.
RemapFunction makeConvertTo0To1 (RangeKind kind);
RemapFunction makeConvertFrom0To1 (RangeKind kind);
ValueToTextFunction makeValueToText (ValueTextKind kind);

std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::String& id,
                                                               const juce::String& name, float rangeStart,
                                                               float rangeEnd, float defaultValue,
                                                               ValueTextKind textKind, RangeKind rangeKind);

std::unique_ptr<juce::AudioParameterInt> makeIntParameter (const juce::String& id, const juce::String& name,
                                                           int minimum, int maximum, int defaultValue);
} // namespace quellwort
