#pragma once

// The random lane values that the canvas's alt fills and the pattern menu's "Evolve" and
// "Randomize" write: one never-seeded generator of whole numbers 0 to 32767 and the exact
// single-precision formulas that turn one draw into a lane value.
namespace quellwort::RandomPatternValues
{
constexpr int maximumDraw = 32767;

// The next draw, 0 to 32767, from the runtime library's generator.
int draw() noexcept;

// Where a run of draws comes from. The plug-in always draws from the runtime's generator; a
// test hands an operation a chosen sequence instead, so that it can foresee every value.
class DrawSource
{
public:
    virtual ~DrawSource() = default;
    virtual int next() noexcept = 0;
};

// The runtime library's generator as a source: each next() is one draw().
DrawSource& runtimeDraws() noexcept;

// The value of one draw, as each lane reads it.
float levelFrom (int r) noexcept;
float polarityFrom (int r) noexcept;
float divisionsFrom (int r) noexcept;
float typeFrom (int r) noexcept;

// True with the given probability: one decision draw d with d / 32767 < probability.
bool chance (float probability, DrawSource& draws = runtimeDraws()) noexcept;

// Fresh values, one draw each.
float level (DrawSource& draws = runtimeDraws()) noexcept;
float polarity (DrawSource& draws = runtimeDraws()) noexcept;
float divisions (DrawSource& draws = runtimeDraws()) noexcept;
float type (DrawSource& draws = runtimeDraws()) noexcept;

// Divisions that stay 0 three times in four: a decision draw, then a value draw when it passes.
float sparseDivisions (DrawSource& draws = runtimeDraws()) noexcept;

// A fresh value for lane 0 to 3 (level, polarity, sparse divisions, type); 0 for any other lane.
float laneValue (int lane, DrawSource& draws = runtimeDraws()) noexcept;
} // namespace quellwort::RandomPatternValues
