#include "engine/ParameterBuilders.h"

#include <cmath>
#include <cstring>

namespace quellwort
{
namespace
{
// All remap arithmetic is single precision; 0.33333334f is the float nearest one third.
constexpr float oneThird = 0.33333334f;

// A host or a state document may hand over a value that is not a number; these limits take it
// into the range, so no parameter ever holds one. Every other value is limited as usual.
float clamp01 (float x)
{
    return x >= 0.0f ? (x > 1.0f ? 1.0f : x) : 0.0f;
}

float limitToRange (float start, float end, float value)
{
    return value > end ? end : (value >= start ? value : start);
}

float lin (float start, float end, float value)
{
    return (limitToRange (start, end, value) - start) / (end - start);
}

float signOf (float t)
{
    return t < 0.0f ? -1.0f : 1.0f;
}

float powerTo0To1 (float start, float end, float value, float exponent)
{
    return std::pow (lin (start, end, value), exponent);
}

float powerFrom0To1 (float start, float end, float n, float exponent)
{
    return (end - start) * clamp01 (std::pow (n, exponent)) + start;
}

float symmetricTo0To1 (float start, float end, float value, float exponent)
{
    const auto t = 2.0f * lin (start, end, value) - 1.0f;
    return std::pow (std::abs (t), exponent) * (0.5f * signOf (t)) + 0.5f;
}

float symmetricFrom0To1 (float start, float end, float n, float exponent)
{
    const auto t = 2.0f * n - 1.0f;
    return (0.5f * signOf (t) * clamp01 (std::pow (std::abs (t), exponent)) + 0.5f) * (end - start) + start;
}

// The framework's fixed-notation text of the value widened to double.
juce::String decimals (float value, int places)
{
    return juce::String ((double) value, places, false);
}

juce::String signedText (float value, int places, const char* unit)
{
    const auto magnitude = decimals (std::abs (value), places) + unit;
    if (value < 0.0f)
        return "- " + magnitude;
    if (value > 0.0f)
        return "+ " + magnitude;
    return magnitude;
}

juce::String formatInteger (float value, int)
{
    // A host only ever asks for values inside the range; a value no int can hold writes as 0.
    if (! (std::abs (value) < 2147483520.0f))
        return juce::String (0);
    return juce::String ((int) value);
}

juce::String formatSignedDecibels (float value, int)
{
    return signedText (value, 1, " dB");
}
juce::String formatDegrees (float value, int)
{
    return decimals (std::abs (value), 1) + " deg";
}

juce::String formatHertz (float value, int)
{
    if (value >= 1000.0f)
        return decimals (value * 0.001f, 2) + " kHz";
    if (value >= 10.0f)
        return decimals (value, 1) + " Hz";
    return decimals (value, 2) + " Hz";
}

juce::String formatSignedHertz (float value, int)
{
    return signedText (value, 2, " Hz");
}

juce::String formatMilliseconds (float value, int)
{
    auto text = decimals (value, 1);
    // From 50 ms up the tenths are noise on screen: drop the point and the digit after it.
    if (value >= 50.0f)
        text = text.dropLastCharacters (2);
    return text + " ms";
}

juce::String formatPercent (float value, int)
{
    return decimals (value, 1) + " %";
}
juce::String formatSignedPercent (float value, int)
{
    return signedText (value, 1, " %");
}

juce::String formatDirection (float value, int)
{
    const auto magnitude = decimals (std::abs (value), 2);
    if (value < 0.0f)
        return magnitude + " rev";
    if (value > 0.0f)
        return magnitude + " fwd";
    return "stop";
}

juce::String formatCharacter (float value, int)
{
    if (value == 0.0f)
        return "Lo-Fi";
    if (value == 1.0f)
        return "Vintage";
    if (value == 2.0f)
        return "Modern";
    return {};
}

using Remap = float (*) (float start, float end, float x);

struct RemapPair final
{
    Remap to0To1, from0To1;
};

RemapPair remapPairOf (RangeKind kind)
{
    switch (kind)
    {
    case RangeKind::square:
        return {[] (float s, float e, float v) { return powerTo0To1 (s, e, v, 0.5f); },
                [] (float s, float e, float n) { return powerFrom0To1 (s, e, n, 2.0f); }};
    case RangeKind::symmetricSquare:
        return {[] (float s, float e, float v) { return symmetricTo0To1 (s, e, v, 0.5f); },
                [] (float s, float e, float n) { return symmetricFrom0To1 (s, e, n, 2.0f); }};
    case RangeKind::cube:
        return {[] (float s, float e, float v) { return powerTo0To1 (s, e, v, oneThird); },
                [] (float s, float e, float n) { return powerFrom0To1 (s, e, n, 3.0f); }};
    case RangeKind::symmetricCube:
        return {[] (float s, float e, float v) { return symmetricTo0To1 (s, e, v, oneThird); },
                [] (float s, float e, float n) { return symmetricFrom0To1 (s, e, n, 3.0f); }};
    case RangeKind::linear:
    default:
        return {[] (float s, float e, float v) { return lin (s, e, v); },
                [] (float s, float e, float n) { return (e - s) * clamp01 (n) + s; }};
    }
}

float positionOfBits (juce::uint32 bits)
{
    float position;
    std::memcpy (&position, &bits, sizeof position);
    return position;
}

// The framework turns a restored value into a position and back (twice, on its way through the
// parameter store), and in single precision the closed to-0..1 formula is off by a unit in the
// last place here and there: a value restored from a project would then move a little with every
// save and load. So the position handed out is the one whose value lies nearest the given value:
// any value the from-0..1 side can produce comes back as itself, and any other value settles on
// the nearest such value at its first load. The formula's result is used when it is exact, which
// it almost always is.
float nearestPosition (const RemapPair& pair, float start, float end, float value)
{
    const auto target = limitToRange (start, end, value);
    const auto guess = clamp01 (pair.to0To1 (start, end, value));

    if (pair.from0To1 (start, end, guess) == target)
        return guess;

    if (pair.from0To1 (start, end, 0.0f) >= target)
        return 0.0f;

    // The from-0..1 side never decreases, and positive floats order as their bit patterns, so
    // halving the bit range finds the first position at or past the target in 30 steps.
    juce::uint32 below = 0, above = 0x3f800000; // the bits of 0.0f and 1.0f

    while (above - below > 1)
    {
        const auto middle = below + (above - below) / 2;
        (pair.from0To1 (start, end, positionOfBits (middle)) >= target ? above : below) = middle;
    }

    const auto valueBelow = pair.from0To1 (start, end, positionOfBits (below));
    const auto valueAbove = pair.from0To1 (start, end, positionOfBits (above));
    return target - valueBelow < valueAbove - target ? positionOfBits (below) : positionOfBits (above);
}
} // namespace

RemapFunction makeConvertTo0To1 (RangeKind kind)
{
    return [pair = remapPairOf (kind)] (float s, float e, float v)
    { return nearestPosition (pair, s, e, v); };
}

RemapFunction makeConvertFrom0To1 (RangeKind kind)
{
    return remapPairOf (kind).from0To1;
}

ValueToTextFunction makeValueToText (ValueTextKind kind)
{
    switch (kind)
    {
    case ValueTextKind::signedDecibels:
        return formatSignedDecibels;
    case ValueTextKind::degrees:
        return formatDegrees;
    case ValueTextKind::hertz:
        return formatHertz;
    case ValueTextKind::signedHertz:
        return formatSignedHertz;
    case ValueTextKind::milliseconds:
        return formatMilliseconds;
    case ValueTextKind::percent:
        return formatPercent;
    case ValueTextKind::signedPercent:
        return formatSignedPercent;
    case ValueTextKind::direction:
        return formatDirection;
    case ValueTextKind::character:
        return formatCharacter;
    case ValueTextKind::integer:
    default:
        return formatInteger;
    }
}

std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::String& id,
                                                               const juce::String& name, float rangeStart,
                                                               float rangeEnd, float defaultValue,
                                                               ValueTextKind textKind, RangeKind rangeKind)
{
    // No snap function: the remap pair decides every mapping (interval 0, skew 1).
    juce::NormalisableRange<float> range (rangeStart, rangeEnd, makeConvertFrom0To1 (rangeKind),
                                          makeConvertTo0To1 (rangeKind));

    auto attributes = juce::AudioParameterFloatAttributes()
                          .withLabel ({})
                          .withCategory (juce::AudioProcessorParameter::genericParameter)
                          .withStringFromValueFunction (makeValueToText (textKind));

    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{id, 0}, name, range, defaultValue,
                                                        attributes);
}

std::unique_ptr<juce::AudioParameterInt> makeIntParameter (const juce::String& id, const juce::String& name,
                                                           int minimum, int maximum, int defaultValue)
{
    auto integerText = makeValueToText (ValueTextKind::integer);
    auto attributes = juce::AudioParameterIntAttributes().withLabel ({}).withStringFromValueFunction (
        [integerText] (int value, int maximumLength) { return integerText ((float) value, maximumLength); });

    return std::make_unique<juce::AudioParameterInt> (juce::ParameterID{id, 0}, name, minimum, maximum,
                                                      defaultValue, attributes);
}
} // namespace quellwort
