#pragma once

#include "engine/dsp/EnvelopeType.h"

#include <array>
#include <atomic>
#include <cstddef>

// The eight patterns the sequencer plays and the editor draws: one length per pattern and, per
// step, four lane values. Every entry is its own atomic word; there is no lock and no bulk
// operation, so a multi-value edit reaches the audio thread value by value.
namespace quellwort
{
enum PatternLane
{
    levelLane = 0,
    polarityLane = 1,
    divisionsLane = 2,
    typeLane = 3
};

struct PatternData final
{
    static constexpr int numPatterns = 8;
    static constexpr int laneSlots = 8;
    static constexpr int stepsPerLane = 32;
    static constexpr int lanesInUse = 4;
    static constexpr int valuesPerPattern = laneSlots * stepsPerLane;
    static constexpr int size = numPatterns + numPatterns * valuesPerPattern;

    // Initial values of the four lanes in use: level 1, polarity 1, divisions 0, type flat.
    static constexpr std::array<float, lanesInUse> defaultLaneValues{1.0f, 1.0f, 0.0f, (float) flat};
    static constexpr float defaultLength = (float) stepsPerLane;

    static constexpr int lengthIndex (int pattern) noexcept { return pattern; }
    static constexpr int valueIndex (int pattern, int lane, int step) noexcept
    {
        return numPatterns + valuesPerPattern * pattern + stepsPerLane * lane + step;
    }

    float load (int index) const noexcept { return entries[(std::size_t) index].load(); }
    void store (int index, float value) noexcept { entries[(std::size_t) index].exchange (value); }

    float loadLength (int pattern) const noexcept { return load (lengthIndex (pattern)); }
    float loadValue (int pattern, int lane, int step) const noexcept
    {
        return load (valueIndex (pattern, lane, step));
    }
    void storeLength (int pattern, float length) noexcept { store (lengthIndex (pattern), length); }
    void storeValue (int pattern, int lane, int step, float value) noexcept
    {
        store (valueIndex (pattern, lane, step), value);
    }

    // Zeroes every entry, then gives each pattern the default length and lane values.
    void fillWithDefaults() noexcept;

    std::array<std::atomic<float>, size> entries{};
};

// A stored length may be anything a state or preset document held (0 for an absent attribute,
// fractions, negatives, values above 32, not a number). Every reader goes through this, so no
// code can index past 32 steps, divide by 0 or loop on such a value.
inline int usableLength (float storedLength) noexcept
{
    if (! (storedLength >= 1.0f)) // also catches not-a-number
        return 1;
    if (storedLength >= (float) PatternData::stepsPerLane)
        return PatternData::stepsPerLane;
    return (int) storedLength;
}

// The pattern index (0 to 7) for a PatternNumber value (1 to 8), never outside the store.
inline int usablePatternIndex (float patternNumber) noexcept
{
    if (! (patternNumber >= 1.0f))
        return 0;
    if (patternNumber >= (float) PatternData::numPatterns)
        return PatternData::numPatterns - 1;
    return (int) patternNumber - 1;
}

inline void PatternData::fillWithDefaults() noexcept
{
    for (auto& entry : entries)
        entry.exchange (0.0f);

    for (int p = 0; p < numPatterns; ++p)
        storeLength (p, defaultLength);

    for (int p = 0; p < numPatterns; ++p)
        for (int lane = 0; lane < lanesInUse; ++lane)
            for (int s = 0; s < stepsPerLane; ++s)
                storeValue (p, lane, s, defaultLaneValues[(std::size_t) lane]);
}
} // namespace quellwort
