#pragma once

#include "engine/LagSmoother.h"
#include "engine/ParameterRamp.h"
#include "engine/PatternData.h"
#include "engine/PluginSettings.h"
#include "engine/PresetManager.h"
#include "engine/StepClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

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
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    // Shared with the editor, one atomic word at a time; after construction only processBlock
    // writes tempo and currentStep.
    std::atomic<float> tempo{120.0f};
    std::atomic<int> currentStep{0};
    quellwort::PatternData patternData;

private:
    // What the host's play head reports for a block, with the defaults for whatever it leaves out.
    struct Transport
    {
        double bpm = 120.0;
        double timeInSamples = 0.0;
        double ppqPosition = 0.0;
        double ppqPositionOfLastBarStart = 0.0;
        bool playing = false;
    };

    // The block's parameter values, read once.
    struct BlockParameters
    {
        int pattern = 0;
        double rateRatio = 1.0;
        float swing = 0.5f;
        float shapeTarget = 0.0f;
        float lagTarget = 0.005f;
        float depthTarget = 1.0f;
    };

    void allocateScratch (int numSamples);
    void lookUpRawParameters();
    Transport readTransport() const noexcept;
    BlockParameters readParameters() const noexcept;
    void placeClockWhenDue (const Transport& transport, double rateRatio, int numSamples) noexcept;
    void processPiece (juce::AudioBuffer<float>& buffer, int offset, int numSamples, int numInputs,
                       bool stereo, const BlockParameters& parameters) noexcept;
    void copyInput (const juce::AudioBuffer<float>& buffer, int offset, int numSamples, int numInputs,
                    bool stereo) noexcept;
    void buildEnvelope (int pattern, int numSamples) noexcept;
    void mixByDepth (int numSamples, bool stereo) noexcept;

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
    int preparedBlockSize = 0;

    std::vector<float> inputLeft, inputRight;
    std::vector<float> wetLeft, wetRight;
    std::vector<float> outputLeft, outputRight;
    std::vector<float> shapeValues, lagValues, depthValues;
    std::vector<int> stepValues;
    std::vector<float> phaseValues;
    std::vector<float> envelopeValues;
    // The envelope's per-sample power and level, kept apart so that the powers run in one pass.
    std::vector<float> powerValues, levelValues;

    quellwort::ParameterRamp shapeRamp, lagRamp, depthRamp;
    quellwort::StepClock stepClock;
    quellwort::LagSmoother lagSmoother;

    bool resyncPending = false;
    bool wasPlaying = false;
    double expectedTimeInSamples = 0.0;
    int lastStepCount = 0;
    double lastRateRatio = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellwortTemplateAudioProcessor)
};
