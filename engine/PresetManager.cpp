#include "engine/PresetManager.h"

#include "engine/PluginConstants.h"

namespace quellwort
{
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state), currentPresetPath (PluginConstants::defaultPresetFile)
{
}

PresetManager::~PresetManager() = default;

juce::String PresetManager::getCurrentPresetPath() const
{
    const juce::ScopedLock lock (pathLock);
    return currentPresetPath;
}

void PresetManager::setCurrentPresetPath (const juce::String& path)
{
    {
        const juce::ScopedLock lock (pathLock);
        currentPresetPath = path;
    }
    sendChangeMessage();
}

juce::File PresetManager::getCurrentPresetFolder() const { return juce::File (getCurrentPresetPath()).getParentDirectory(); }

juce::String PresetManager::getPresetName() const
{
    return juce::File (getCurrentPresetPath()).getFileNameWithoutExtension();
}

// Placeholders until the state and preset work lands.
juce::Array<juce::File> PresetManager::getPresetList() const { return {}; }
void PresetManager::loadNextPreset() {}
void PresetManager::loadPreviousPreset() {}
void PresetManager::savePreset (const juce::File&) {}
void PresetManager::loadPreset (const juce::File&) {}
void PresetManager::showIncompatiblePresetError (const juce::String&) {}
juce::XmlElement PresetManager::createStateXml() const { return juce::XmlElement (PluginConstants::makerName); }
void PresetManager::loadStateXml (const juce::XmlElement*) {}
} // namespace quellwort
