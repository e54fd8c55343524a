#pragma once

// The four lane values of one step, at a fresh pattern's values unless given. Plain numbers, so
// that a program which loads the module from outside can write them into a state document.
namespace testsupport
{
struct StepValues
{
    float level = 1.0f;
    float polarity = 1.0f;
    float divisions = 0.0f;
    float type = 5.0f;
};
} // namespace testsupport
