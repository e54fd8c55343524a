#pragma once

#include "engine/dsp/PatternData.h"
#include "support/BusyPattern.h"
#include "support/StepValues.h"

#include <vector>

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

// Every entry of a store, lengths first, as plain numbers to compare whole stores.
inline std::vector<float> storeContents (const quellwort::PatternData& patterns)
{
    std::vector<float> contents;
    for (int i = 0; i < quellwort::PatternData::size; ++i)
        contents.push_back (patterns.load (i));
    return contents;
}

// Makes one store hold what another holds, entry by entry.
inline void copyStore (const quellwort::PatternData& from, quellwort::PatternData& to)
{
    for (int i = 0; i < quellwort::PatternData::size; ++i)
        to.store (i, from.load (i));
}
} // namespace testsupport
