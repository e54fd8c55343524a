#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a widget implements to hear its bound parameters. The value is the real, snapped value;
// calls always arrive on the message thread.
namespace quellwort
{
class Quellwort_ParameterListener
{
public:
    virtual ~Quellwort_ParameterListener() = default;
    virtual void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) = 0;
};
} // namespace quellwort
