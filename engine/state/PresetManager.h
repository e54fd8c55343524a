#pragma once

#include "engine/PluginConstants.h"
#include "engine/dsp/PatternData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The engine's preset service: knows the current preset, lists the presets beside it, steps
// through them, loads and saves preset files, and writes and reads the host-state document.
// Broadcasts a change whenever the current preset path is set.
namespace quellwort
{
class PresetManager final : public juce::ChangeBroadcaster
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

    // The longest "presetPath" a host state may hold, in characters as the next state writes it:
    // the longest path Windows allows. Every state written afterwards holds it escaped and still
    // passes the reader.
    static constexpr int maxPresetPathLength = 32767;

    // Shows the incompatible-preset warning; by default the native box, asynchronously and
    // without a callback. Tests replace it to capture the options instead of opening a window.
    std::function<void (const juce::MessageBoxOptions&)> showWarning;

    // What previous and next load when the current preset is not among the presets beside it:
    // the shared default preset. Tests point it at a file of their own, since the shared folder
    // belongs to the machine and may or may not hold that file.
    juce::File defaultPreset{PluginConstants::defaultPresetFile};

private:
    enum class Warning
    {
        ifForeign,
        never
    };

    enum class PresetOutcome
    {
        applied,
        unreadable, // missing, unreadable or not XML: nothing is shown
        foreign     // another product's or format's: the warning, when asked for
    };

    void loadNeighbouringPreset (int step);
    PresetOutcome applyPresetFile (const juce::File& source, Warning warning);
    // Replaces the parameter state from the root's parameter element; false when it has none.
    bool replaceParameters (const juce::XmlElement& root);
    juce::ValueTree knownParameterState (const juce::XmlElement& parameters) const;

    // The "Sequencer" section, shared by host state and preset files.
    std::unique_ptr<juce::XmlElement> createSequencerXml() const;
    void loadSequencerXml (const juce::XmlElement& root);

    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::String currentPresetPath;
    PatternData* patternData = nullptr;
    const int laneCount = PatternData::lanesInUse;
    const juce::String laneNames[PatternData::lanesInUse]{"level", "polarity", "divisions", "type"};

    // Held only while the path is copied out or replaced.
    juce::CriticalSection pathLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace quellwort
