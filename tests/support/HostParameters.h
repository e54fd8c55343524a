#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <thread>
#include <vector>

// Parameters as a host sets and reads them: a real value goes in through its normalised value,
// on the calling thread or, as host automation does, from a thread of its own.
namespace testsupport
{
inline void setFromHost (juce::RangedAudioParameter& parameter, float realValue)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (realValue));
}

inline void setFromHost (juce::AudioProcessorValueTreeState& state, const juce::String& id, float realValue)
{
    setFromHost (*state.getParameter (id), realValue);
}

// Sets the values in turn on another thread, which has ended when this returns: widgets hear of
// them only once the message loop runs.
inline void setFromAnotherThread (juce::RangedAudioParameter& parameter, const std::vector<float>& realValues)
{
    std::thread automation (
        [&]
        {
            for (const auto value : realValues)
                setFromHost (parameter, value);
        });
    automation.join();
}

// The real value of the parameter's normalised value.
inline float realValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

// The value the signal path reads.
inline float rawValueOf (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    return state.getRawParameterValue (id)->load();
}
} // namespace testsupport
