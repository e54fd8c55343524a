#pragma once

#include "ModuleFactory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// What a host sees of one instance, gathered once so that the console program prints the same
// facts that the tests check.
namespace quellwort::hosting
{
struct LayoutCheck
{
    juce::AudioChannelSet input, output;
    bool accepted = false;
};

struct ParameterView
{
    juce::String id, name, label;
    float defaultValue = 0.0f;
    juce::String textAtZero, textAtDefault, textAtOne;
    int numSteps = 0;
    bool automatable = false, isBypass = false;
};

struct HostView
{
    juce::PluginDescription description;
    bool acceptsMidi = false, producesMidi = false, isMidiEffect = false, hasEditor = false;
    juce::StringArray inputBuses, outputBuses; // "name (channel set)"
    std::vector<LayoutCheck> layouts;
    double tailSeconds = 0.0;
    int numPrograms = 0; // as the framework's hosting reports them
    std::vector<ProgramList> programLists;
    std::vector<ParameterView> parameters;
};

// The main-bus layouts a host tries: every pairing of disabled, mono and stereo.
std::vector<LayoutCheck> checkLayouts (juce::AudioPluginInstance& instance);

// Asks the instance everything a host asks before it plays; prepares it once to learn the tail
// and releases it again.
HostView inspect (juce::AudioPluginInstance& instance, const juce::PluginDescription& description);

// The text tolvane-host prints.
juce::String formatReport (const juce::File& bundle, const FactoryInfo& factory, const HostView& view);
} // namespace quellwort::hosting
