/*
 * Edits one pattern of a PatternData in place: through a clipboard, by filling, rearranging or
 * repeating its steps, or by drawing new values. Reverse and the two shifts differ only in the
 * source function they hand to rearrangeSteps, while reset and trim share fillSteps. Filling and
 * drawing write just the lanes in use, whereas rearranging, looping and the clipboard carry the
 * remaining slots along. Only paste and loop store a new length.
 */
#include "editor/PatternOperations.h"

#include <cmath>

namespace quellwort::PatternOperations
{
namespace
{
constexpr int stepsPerLane = PatternData::stepsPerLane;

// What "Trim" leaves beyond the length: silent flat steps.
constexpr std::array<float, PatternData::lanesInUse> trimmedLaneValues{0.0f, 1.0f, 0.0f, (float) flat};

using StepSource = int (*) (int step, int length);

int lengthOf (const PatternData& patterns, int pattern) noexcept
{
    return usableLength (patterns.loadLength (pattern));
}

// A firstStep equal to stepsPerLane writes nothing, so trimming a full-length pattern leaves it as
// it is.
void fillSteps (PatternData& patterns, int pattern, int firstStep,
                const std::array<float, PatternData::lanesInUse>& values) noexcept
{
    for (int s = firstStep; s < stepsPerLane; ++s)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            patterns.storeValue (pattern, lane, s, values[(size_t) lane]);
}

using Lane = std::array<float, stepsPerLane>;

Lane loadSlot (const PatternData& patterns, int pattern, int slot) noexcept
{
    Lane lane;
    for (int s = 0; s < stepsPerLane; ++s)
        lane[(size_t) s] = patterns.loadValue (pattern, slot, s);
    return lane;
}

// The source gives, for a step below the length, the step whose value it takes over. It must
// return 0 to length - 1, as the index is not checked. Steps from the length on keep their values.
void rearrangeSteps (PatternData& patterns, int pattern, StepSource source) noexcept
{
    // Every new value comes from the copy, never from a step this pass already changed.
    const auto length = lengthOf (patterns, pattern);
    for (int slot = 0; slot < PatternData::laneSlots; ++slot)
    {
        const auto scratch = loadSlot (patterns, pattern, slot);
        for (int s = 0; s < length; ++s)
            patterns.storeValue (pattern, slot, s, scratch[(size_t) source (s, length)]);
    }
}
} // namespace

// Takes the stored length as it is, without usableLength, and the values as one run of consecutive
// indices starting at lane 0, step 0.
void copy (const PatternData& patterns, int pattern, Clipboard& clipboard) noexcept
{
    clipboard.length = patterns.loadLength (pattern);
    const auto first = PatternData::valueIndex (pattern, 0, 0);
    for (int k = 0; k < PatternData::valuesPerPattern; ++k)
        clipboard.values[(size_t) k] = patterns.load (first + k);
    clipboard.empty = false;
}

void paste (PatternData& patterns, int pattern, const Clipboard& clipboard) noexcept
{
    // A clipboard still marked empty leaves the pattern untouched, its length included.
    if (clipboard.empty)
        return;

    patterns.storeLength (pattern, clipboard.length);
    const auto first = PatternData::valueIndex (pattern, 0, 0);
    for (int k = 0; k < PatternData::valuesPerPattern; ++k)
        patterns.store (first + k, clipboard.values[(size_t) k]);
}

// Covers the whole lane whatever the length, which is itself not reset.
void reset (PatternData& patterns, int pattern) noexcept
{
    fillSteps (patterns, pattern, 0, PatternData::defaultLaneValues);
}

void trim (PatternData& patterns, int pattern) noexcept
{
    fillSteps (patterns, pattern, lengthOf (patterns, pattern), trimmedLaneValues);
}

void invert (PatternData& patterns, int pattern) noexcept
{
    // Any value between 0 and 1 becomes 0, as does 1; 0 becomes 1.
    const auto length = lengthOf (patterns, pattern);
    for (int s = 0; s < length; ++s)
        patterns.storeValue (pattern, polarityLane, s,
                             std::trunc (1.0f - patterns.loadValue (pattern, polarityLane, s)));
}

void reverse (PatternData& patterns, int pattern) noexcept
{
    // At length 4, steps 0 to 3 read steps 3, 2, 1 and 0.
    rearrangeSteps (patterns, pattern, [] (int s, int n) { return n - 1 - s; });
}

void shiftLeft (PatternData& patterns, int pattern) noexcept
{
    // The first value wraps round to the end: at length 4, step 3 reads (3 + 1) % 4 = 0.
    rearrangeSteps (patterns, pattern, [] (int s, int n) { return (s + 1) % n; });
}

void shiftRight (PatternData& patterns, int pattern) noexcept
{
    // Adding n keeps the remainder from going negative: at length 4, step 0 reads (0 - 1 + 4) % 4
    // = 3, while -1 % 4 would give -1, outside the lane.
    rearrangeSteps (patterns, pattern, [] (int s, int n) { return (s - 1 + n) % n; });
}

void loop (PatternData& patterns, int pattern) noexcept
{
    const auto length = lengthOf (patterns, pattern);
    // The largest multiple of the length that fits in the lane.
    const auto loopedLength = (float) (stepsPerLane - stepsPerLane % length);

    for (int slot = 0; slot < PatternData::laneSlots; ++slot)
    {
        auto scratch = loadSlot (patterns, pattern, slot);
        // In a lane of 32 steps, length 5 fills copies from 5, 10 and so on to 30, the last cut to
        // two steps, and the stored length becomes 30. Length 20 stays 20, though steps 20 to 31
        // are still filled.
        for (int m = length; m < stepsPerLane; m += length)
            for (int i = 0; i < length && m + i < stepsPerLane; ++i)
                scratch[(size_t) (m + i)] = scratch[(size_t) i];
        for (int s = 0; s < stepsPerLane; ++s)
            patterns.storeValue (pattern, slot, s, scratch[(size_t) s]);
        // Stored with every slot, so the audio thread has the new length from the first slot on.
        patterns.storeLength (pattern, loopedLength);
    }
}

void evolve (PatternData& patterns, int pattern, RandomPatternValues::DrawSource& draws) noexcept
{
    namespace Random = RandomPatternValues;
    // Runs past the length too, and each lane decides separately, so one step can change in
    // several lanes or in none. A new value is drawn only once its chance has come up.
    for (int s = 0; s < stepsPerLane; ++s)
    {
        if (Random::chance (0.1f, draws))
            patterns.storeValue (pattern, levelLane, s, Random::level (draws));
        if (Random::chance (0.1f, draws))
            patterns.storeValue (pattern, polarityLane, s, Random::polarity (draws));
        if (Random::chance (0.05f, draws))
            patterns.storeValue (pattern, divisionsLane, s, Random::divisions (draws));
        if (Random::chance (0.1f, draws))
            patterns.storeValue (pattern, typeLane, s, Random::type (draws));
    }
}

void randomize (PatternData& patterns, int pattern, RandomPatternValues::DrawSource& draws) noexcept
{
    for (int s = 0; s < stepsPerLane; ++s)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            patterns.storeValue (pattern, lane, s, RandomPatternValues::laneValue (lane, draws));
}
} // namespace quellwort::PatternOperations
