#pragma once

#include "support/TestSupport.h"

#include <vector>

// Small checks shared by the widget tests.
namespace testsupport
{
// The kinds of event (begin, value, end) that the host heard for one parameter, in order.
inline std::vector<HostRecording::Kind> kindsFor (const HostRecording& recording, int parameterIndex)
{
    std::vector<HostRecording::Kind> kinds;
    for (const auto& event : recording.forParameter (parameterIndex))
        kinds.push_back (event.kind);
    return kinds;
}

// Sets a parameter's real value the way host automation does.
inline void setFromHost (juce::RangedAudioParameter& parameter, float realValue)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (realValue));
}
} // namespace testsupport
