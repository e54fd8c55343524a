#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The per-user settings file; it keeps the editor window's scale. Nothing is opened until the
// first read or store, so a processor whose editor never opened touches no file.
namespace quellwort
{
class PluginSettings
{
public:
    PluginSettings();
    ~PluginSettings();

    void storeSetting (juce::String key, double value);
    double readSetting (juce::String key, double defaultValue);

private:
    const juce::String maker;
    const juce::String product;
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettings)
};
} // namespace quellwort
