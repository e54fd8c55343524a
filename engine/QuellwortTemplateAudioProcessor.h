#pragma once

#include "engine/dsp/PatternData.h"
#include "engine/dsp/SignalPath.h"
#include "engine/state/PluginSettings.h"
#include "engine/state/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The plug-in instance the format wrappers create and drive: buses, the seven parameters, the
// pattern store, presets, settings and the envelope sequencer's signal path.
class QuellwortTemplateAudioProcessor final : public juce::AudioProcessor
{
public:
    QuellwortTemplateAudioProcessor();
    ~QuellwortTemplateAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return valueTreeState; }
    quellwort::PresetManager& getPresetManager() noexcept { return presetManager; }
    quellwort::PluginSettings& getSettings() noexcept { return settings; }
    // Samples each scratch array holds: the size of the last prepareToPlay, 0 before the first.
    int getPreparedBlockSize() const noexcept { return signalPath.getPreparedBlockSize(); }

    // Shared with the editor, one atomic word at a time; after construction only processBlock
    // writes tempo and currentStep.
    std::atomic<float> tempo{120.0f};
    std::atomic<int> currentStep{0};
    quellwort::PatternData patternData;

private:
    void lookUpRawParameters();
    quellwort::SignalPath::Transport readTransport() const noexcept;
    quellwort::SignalPath::BlockParameters readParameters() const noexcept;

    juce::AudioProcessorValueTreeState valueTreeState;
    quellwort::PresetManager presetManager;
    quellwort::PluginSettings settings;

    // The seven parameters' raw values, looked up once by ID.
    std::atomic<float>* patternNumberValue = nullptr;
    std::atomic<float>* rateNumValue = nullptr;
    std::atomic<float>* rateDenomValue = nullptr;
    std::atomic<float>* swingValue = nullptr;
    std::atomic<float>* shapeValue = nullptr;
    std::atomic<float>* lagValue = nullptr;
    std::atomic<float>* depthValue = nullptr;

    bool resetDone = false;
    quellwort::SignalPath signalPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellwortTemplateAudioProcessor)
};
