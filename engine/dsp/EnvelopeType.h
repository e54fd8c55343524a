#pragma once

// The curve kinds of the "type" lane, as its value truncated to an integer. The engine computes
// them, the canvas draws them; any other integer plays as a ramp without the shape curve.
namespace quellwort
{
enum EnvelopeType
{
    ramp = 0,
    convexRamp = 1,
    concaveRamp = 2,
    triangle = 3,
    gate = 4,
    flat = 5
};
} // namespace quellwort
