#pragma once

#include "engine/PatternData.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The engine's preset service: knows the current preset, lists the presets beside it, steps
// through them, loads and saves preset files, and writes and reads the host-state document.
// Broadcasts a change whenever the current preset path is set.
namespace quellwort
{
class PresetManager : public juce::ChangeBroadcaster
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& valueTreeState);
    ~PresetManager() override;

    void setPatternData (PatternData* newPatternData) noexcept { patternData = newPatternData; }

    juce::String getCurrentPresetPath() const;
    void setCurrentPresetPath (const juce::String& path);
    juce::File getCurrentPresetFolder() const;
    juce::String getPresetName() const;
    juce::Array<juce::File> getPresetList() const;

    void loadNextPreset();
    void loadPreviousPreset();
    void savePreset (const juce::File& target);
    void loadPreset (const juce::File& source);
    void showIncompatiblePresetError (const juce::String& presetName);

    // The host-state document.
    juce::XmlElement createStateXml() const;
    void loadStateXml (const juce::XmlElement* document);

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::String currentPresetPath;
    PatternData* patternData = nullptr;
    const int laneCount = PatternData::lanesInUse;
    const juce::String laneNames[PatternData::lanesInUse] {"level", "polarity", "divisions", "type"};

    // Held only while the path is copied out or replaced.
    juce::CriticalSection pathLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace quellwort
