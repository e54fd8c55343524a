/*
 * Takes a processor's parameters, preset path and pattern store as one snapshot and names the
 * first place where two snapshots differ. Floats are kept as bit patterns, so the comparison is
 * exact, and they are turned back into numbers only to test for NaN and to word the message. An
 * empty string means that nothing differs, for snapshots and for texts alike.
 */
#include "StateComparison.h"

#include <cmath>
#include <cstring>

namespace testsupport
{
namespace
{
float floatOf (std::uint32_t bits) noexcept
{
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

juce::String entryName (int index)
{
    using quellwort::PatternData;
    if (index < PatternData::numPatterns)
        return "the length of pattern " + juce::String (index);

    // After the lengths, the store runs pattern by pattern, in each pattern lane by lane, and in
    // each lane step by step. The entry at numPatterns is therefore pattern 0, lane 0, step 0.
    const auto within = (index - PatternData::numPatterns) % PatternData::valuesPerPattern;
    return "pattern " + juce::String ((index - PatternData::numPatterns) / PatternData::valuesPerPattern) +
           ", lane " + juce::String (within / PatternData::stepsPerLane) + ", step " +
           juce::String (within % PatternData::stepsPerLane);
}

juce::String bothValues (std::uint32_t expected, std::uint32_t actual)
{
    return ": " + juce::String (floatOf (expected), 9) + " expected, " + juce::String (floatOf (actual), 9) +
           " held";
}
} // namespace

std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

bool sameStoredValue (std::uint32_t bits, std::uint32_t otherBits) noexcept
{
    // Two NaNs count as the same whatever their payload bits, though NaN never equals itself as a
    // float. Zero and minus zero count as different, because their sign bits differ.
    return bits == otherBits || (std::isnan (floatOf (bits)) && std::isnan (floatOf (otherBits)));
}

bool isWrittenPatternEntry (int index) noexcept
{
    using quellwort::PatternData;
    const auto within = (index - PatternData::numPatterns) % PatternData::valuesPerPattern;
    // For a length entry, `within` is zero or negative and means nothing; the first test settles
    // those before it is used.
    return index < PatternData::numPatterns || within < PatternData::lanesInUse * PatternData::stepsPerLane;
}

ProcessorSnapshot ProcessorSnapshot::of (QuellwortTemplateAudioProcessor& processor)
{
    ProcessorSnapshot snapshot;

    for (int i = 0; i < quellwort::PatternData::size; ++i)
        snapshot.patternBits.push_back (bitsOf (processor.patternData.load (i)));

    for (auto* parameter : processor.getParameters())
        snapshot.parameterBits.push_back (bitsOf (parameter->getValue()));

    snapshot.presetPath = processor.getPresetManager().getCurrentPresetPath();
    return snapshot;
}

juce::String firstDifference (const ProcessorSnapshot& expected, const ProcessorSnapshot& actual,
                              PatternEntries entries)
{
    // The loops below index both snapshots by the expected one's sizes, so unequal sizes have to
    // end here.
    if (expected.parameterBits.size() != actual.parameterBits.size() ||
        expected.patternBits.size() != actual.patternBits.size())
        return "the snapshots are of different sizes";

    for (size_t i = 0; i < expected.parameterBits.size(); ++i)
        if (! sameStoredValue (expected.parameterBits[i], actual.parameterBits[i]))
            return "parameter " + juce::String ((int) i) +
                   bothValues (expected.parameterBits[i], actual.parameterBits[i]);

    if (expected.presetPath != actual.presetPath)
        return "the preset path: \"" + expected.presetPath + "\" expected, \"" + actual.presetPath +
               "\" held";

    // With any choice but `all`, entries in lanes beyond lanesInUse may differ without being
    // reported.
    for (size_t i = 0; i < expected.patternBits.size(); ++i)
        if ((entries == PatternEntries::all || isWrittenPatternEntry ((int) i)) &&
            ! sameStoredValue (expected.patternBits[i], actual.patternBits[i]))
            return entryName ((int) i) + bothValues (expected.patternBits[i], actual.patternBits[i]);

    return {};
}

juce::String firstTextDifference (const juce::String& expected, const juce::String& actual, int context)
{
    if (expected == actual)
        return {};

    int common = 0;
    // When `actual` is the shorter text and matches so far, its terminating zero differs from the
    // next expected character and ends the loop, so neither text is read past its end.
    while (common < expected.length() && expected[common] == actual[common])
        ++common;

    // substring() limits the range to the text: a difference at character 3 with a context of 10
    // shows characters 0 to 12, or fewer if the text ends sooner.
    const auto around = [common, context] (const juce::String& text)
    { return text.substring (common - context, common + context); };
    return "the texts part at character " + juce::String (common) + ":\n  expected ..." + around (expected) +
           "...\n  actual   ..." + around (actual) + "...";
}
} // namespace testsupport
