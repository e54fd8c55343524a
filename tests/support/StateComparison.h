#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

#include <cstdint>
#include <vector>

// Everything a document can change, compared between instances: each comparison gives its first
// difference as text (empty when none), which the tests report and the fuzz programs abort with.
namespace testsupport
{
std::uint32_t bitsOf (float value) noexcept;

// Whether two stored numbers are the same value: the same bits, or both not a number (a document
// writes every NaN as "nan", so it reads back without its payload).
bool sameStoredValue (std::uint32_t bits, std::uint32_t otherBits) noexcept;

// Whether a document holds the pattern store's entry: every length and every step of the lanes
// in use, not the lane slots beyond them.
bool isWrittenPatternEntry (int index) noexcept;

// The pattern store entry by entry (as bits, so NaNs compare), the parameters' normalised values
// and the current preset path.
struct ProcessorSnapshot
{
    std::vector<std::uint32_t> patternBits;
    std::vector<std::uint32_t> parameterBits;
    juce::String presetPath;

    static ProcessorSnapshot of (QuellwortTemplateAudioProcessor& processor);
};

enum class PatternEntries
{
    all,
    written // only those a document holds
};

// The first value, parameter or pattern entry in which the snapshots differ, with both values.
juce::String firstDifference (const ProcessorSnapshot& expected, const ProcessorSnapshot& actual,
                              PatternEntries entries = PatternEntries::all);

// Where two texts first part, with `context` characters on each side of that place in both.
juce::String firstTextDifference (const juce::String& expected, const juce::String& actual, int context = 60);
} // namespace testsupport
