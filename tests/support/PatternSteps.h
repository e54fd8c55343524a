#pragma once

#include "engine/dsp/PatternData.h"
#include "support/BusyPattern.h"
#include "support/StepValues.h"

// Steps written straight into a pattern store, as an editor or a loaded document leaves them.
namespace testsupport
{
inline void storeStep (quellwort::PatternData& patterns, int pattern, int step, StepValues values)
{
    patterns.storeValue (pattern, quellwort::levelLane, step, values.level);
    patterns.storeValue (pattern, quellwort::polarityLane, step, values.polarity);
    patterns.storeValue (pattern, quellwort::divisionsLane, step, values.divisions);
    patterns.storeValue (pattern, quellwort::typeLane, step, values.type);
}

inline void storeBusyPattern (quellwort::PatternData& patterns, int pattern)
{
    for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
        storeStep (patterns, pattern, step, busyStep (step));
}
} // namespace testsupport
