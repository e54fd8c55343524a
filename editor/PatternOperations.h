#pragma once

#include "editor/RandomPatternValues.h"
#include "engine/dsp/PatternData.h"

#include <array>

// The pattern menu's operations, each a whole-pattern transformation of one pattern in the
// pattern store. Every value is one atomic store, in a fixed order, because the audio thread
// reads the store while they run and so hears an operation value by value. A stored length
// outside 1 to 32 is used as usableLength has it. The pattern index must be 0 to 7.
namespace quellwort::PatternOperations
{
// What "Copy" keeps for "Paste": one pattern's length and its eight lane slots as the store
// holds them, slot by slot.
struct Clipboard
{
    bool empty = true;
    float length = 0.0f;
    std::array<float, PatternData::valuesPerPattern> values{};
};

// Copy fills the clipboard from the pattern; Paste, when the clipboard is not empty, stores its
// length first and then its values in order.
void copy (const PatternData& patterns, int pattern, Clipboard& clipboard) noexcept;
void paste (PatternData& patterns, int pattern, const Clipboard& clipboard) noexcept;

// The four lanes of all 32 steps back to a fresh pattern's; length and slots 4 to 7 stay.
void reset (PatternData& patterns, int pattern) noexcept;
// The steps from the length on become silent flat steps (level 0); nothing at length 32.
void trim (PatternData& patterns, int pattern) noexcept;
// Within the length, polarity becomes 1 - polarity truncated toward zero.
void invert (PatternData& patterns, int pattern) noexcept;

// Within the length, all eight slots: the steps in reverse order, or moved one step to the
// left or right with the end wrapping round.
void reverse (PatternData& patterns, int pattern) noexcept;
void shiftLeft (PatternData& patterns, int pattern) noexcept;
void shiftRight (PatternData& patterns, int pattern) noexcept;
// The first length steps repeated over the whole lane, all eight slots; then the length becomes
// the largest multiple of it that is not above 32.
void loop (PatternData& patterns, int pattern) noexcept;

// All 32 steps of the four lanes: Evolve redraws a tenth of the levels, polarities and types
// and a twentieth of the divisions; Randomize draws every value afresh, with sparse divisions.
void evolve (PatternData& patterns, int pattern, RandomPatternValues::DrawSource& draws) noexcept;
void randomize (PatternData& patterns, int pattern, RandomPatternValues::DrawSource& draws) noexcept;
} // namespace quellwort::PatternOperations
