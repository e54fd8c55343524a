#pragma once

#include "engine/dsp/EnvelopeType.h"
#include "engine/dsp/PatternData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// How the envelope reads a step: its four lane values decoded into a curve (level, direction,
// repetitions, type and the power that bends it) and the curve's value within a repetition.
// Plain value types used on the audio thread only.
namespace quellwort
{
struct StepCurve final
{
    float level = 0.0f;
    bool falling = false;
    float repetitions = 1.0f;
    int type = -1; // -1 stands for every integer that is no EnvelopeType
    // The curve's own power, and whether the shape bends it further.
    float typePower = 1.0f;
    bool bentByShape = false;

    static StepCurve fromLanes (const float (&lanes)[PatternData::lanesInUse]) noexcept
    {
        StepCurve curve;
        curve.level = finiteOrZero (lanes[levelLane]);
        // The polarity truncated to an integer is non-zero.
        const auto polarity = finiteOrZero (lanes[polarityLane]);
        curve.falling = polarity >= 1.0f || polarity <= -1.0f;
        // No repetitions or fewer hold the curve at its start.
        curve.repetitions = std::max (repetitionsFromLane (finiteOrZero (lanes[divisionsLane])), 0.0f);
        const auto type = finiteOrZero (lanes[typeLane]);
        curve.type = type > -1.0f && type < 6.0f ? (int) type : -1;
        curve.typePower = curve.type == convexRamp ? 2.5f : (curve.type == concaveRamp ? 0.4f : 1.0f);
        curve.bentByShape = curve.type >= ramp && curve.type <= triangle;
        return curve;
    }

    // The power that a shape from -1 to 1 adds to the curves it bends.
    static float shapePower (float shape) noexcept
    {
        if (shape < 0.0f)
            return 1.0f - 2.0f * shape;
        if (shape > 0.0f)
            return 1.0f / (2.0f * shape + 1.0f);
        return 1.0f;
    }

    // The position within one repetition, 0 to 1, for a phase of at least 0; also 0 where the
    // product with the repetitions is not a usable number.
    float positionAt (float phase) const noexcept
    {
        const auto x = repetitions * phase;
        // Below 2^23 a float may have a fraction; above it every float is whole.
        return x < 8388608.0f ? x - (float) (int) x : 0.0f;
    }

    // The curve's value at position u before any power.
    float baseAt (float u, float shape) const noexcept
    {
        switch (type)
        {
        case triangle:
            if (falling)
                return u < 0.5f ? 2.0f * u : 2.0f - 2.0f * u;
            return u < 0.5f ? 1.0f - 2.0f * u : 2.0f * u - 1.0f;
        case gate:
        {
            // The edge moves from 0.15 to 0.85 of the repetition as the shape goes from -1 to 1.
            const auto edge = 0.5f + 0.35f * shape;
            return (u < edge) == falling ? 1.0f : 0.0f;
        }
        case flat:
            return 1.0f;
        default: // the three ramps, and every integer that is no type
            return falling ? 1.0f - u : u;
        }
    }

private:
    // A lane value that is not a finite number (a document may hold "1e999") plays as 0.
    static float finiteOrZero (float value) noexcept { return std::isfinite (value) ? value : 0.0f; }

    // (divisions + 1) truncated to an integer, kept as a float: no integer conversion can overflow.
    static float repetitionsFromLane (float value) noexcept
    {
        const auto sum = (double) value + 1.0;
        return std::abs (sum) < 2147483647.0 ? (float) (int) sum : (float) sum;
    }
};

// Reads a step's four lanes, one atomic load each, and decodes them only when one has changed
// since the last sample: within a step they rarely do.
class StepCurveReader final
{
    static_assert (PatternData::lanesInUse == 4, "read() compares the four lanes one by one");

public:
    StepCurveReader (const PatternData& data, int patternIndex) noexcept
        : patternData (data), pattern (patternIndex)
    {
    }

    const StepCurve& read (int step) noexcept
    {
        // Compared as bits, so that a lane that is not a number matches itself.
        const std::uint32_t bits[] = {bitsOf (patternData.loadValue (pattern, levelLane, step)),
                                      bitsOf (patternData.loadValue (pattern, polarityLane, step)),
                                      bitsOf (patternData.loadValue (pattern, divisionsLane, step)),
                                      bitsOf (patternData.loadValue (pattern, typeLane, step))};

        if (((bits[0] ^ lastBits[0]) | (bits[1] ^ lastBits[1]) | (bits[2] ^ lastBits[2]) |
             (bits[3] ^ lastBits[3])) != 0)
        {
            float lanes[PatternData::lanesInUse];
            std::memcpy (lanes, bits, sizeof lanes);
            std::copy (bits, bits + PatternData::lanesInUse, lastBits);
            curve = StepCurve::fromLanes (lanes);
        }
        return curve;
    }

private:
    static std::uint32_t bitsOf (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    }

    const PatternData& patternData;
    const int pattern;
    // All zero: the bits of four lanes of 0, which the initial curve decodes.
    std::uint32_t lastBits[PatternData::lanesInUse]{};
    StepCurve curve = StepCurve::fromLanes ({0.0f, 0.0f, 0.0f, 0.0f});
};
} // namespace quellwort
