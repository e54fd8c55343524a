#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "engine/state/ScreenedApplicationProperties.h"

// The per-user settings file; it keeps the editor window's scale. Nothing is opened until the
// first read or store, so a processor whose editor never opened touches no file.
namespace quellwort
{
class PluginSettings final
{
public:
    PluginSettings();
    ~PluginSettings();

    // The key under which the editor keeps its window's scale.
    static constexpr const char* editorScaleKey = "EditorScale";

    // Does nothing when the user's file exists but cannot be read.
    void storeSetting (juce::String key, double value);
    // The user's value, else the all-users value, else the default.
    double readSetting (juce::String key, double defaultValue);

private:
    const juce::String maker;
    const juce::String product;
    ScreenedApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettings)
};
} // namespace quellwort
