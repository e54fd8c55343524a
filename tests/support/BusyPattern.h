#pragma once

#include "support/StepValues.h"

// The busy pattern of the paint tests and of the window's measurements: every step edited, all
// six envelope types, divisions 1 to 4, both polarities and levels from 0.35 to 1.
namespace testsupport
{
inline StepValues busyStep (int step) noexcept
{
    return {0.35f + 0.65f * (float) ((step * 7) % 11) / 10.0f, (float) (step % 3 != 0), (float) (step % 4),
            (float) (step % 6)};
}
} // namespace testsupport
