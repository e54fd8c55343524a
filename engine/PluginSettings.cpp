#include "engine/PluginSettings.h"

namespace quellwort
{
PluginSettings::PluginSettings() : maker ("Quellwort"), product ("Tolvane v3") {}

PluginSettings::~PluginSettings() = default;

// Placeholders until the settings work lands.
void PluginSettings::storeSetting (juce::String, double) {}
double PluginSettings::readSetting (juce::String, double defaultValue) { return defaultValue; }
} // namespace quellwort
