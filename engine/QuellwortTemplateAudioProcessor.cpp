/*
 * Connects the host to the envelope sequencer. The constructor registers the parameters, fills the
 * pattern store and caches pointers to the raw parameter values. For each block, processBlock
 * gathers the host's transport and the parameters into plain structs and passes them with the
 * patterns to signalPath, which works in place on the host's buffer. Tempo and current step go
 * back out through atomics. prepareToPlay only marks a reset as due, and the next block carries it
 * out before any audio is processed. Saved state passes through presetManager as XML.
 */
#include "engine/QuellwortTemplateAudioProcessor.h"

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/ParameterBuilders.h"
#include "engine/PluginConstants.h"
#include "engine/state/SafeXmlReader.h"

using namespace quellwort;

// The null argument means the parameters have no undo manager. valueTreeState is declared before
// presetManager, so it already exists when the manager takes its reference.
QuellwortTemplateAudioProcessor::QuellwortTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, nullptr), presetManager (valueTreeState)
{
    namespace ids = PluginConstants;

    // Added in host order.
    valueTreeState.createAndAddParameter (makeIntParameter (ids::patternNumberId, "Pattern", 1, 8, 1));
    valueTreeState.createAndAddParameter (
        makeIntParameter (ids::sequencerRateNumId, "Seq Rate Num", 1, 16, 1));
    valueTreeState.createAndAddParameter (
        makeIntParameter (ids::sequencerRateDenomId, "Seq Rate Denom", 1, 32, 16));
    // The limits keep both steps of a pair longer than zero: 20 to 80 becomes 0.2 to 0.8, and
    // StepClock divides by the lengths made from swing and 1 - swing.
    valueTreeState.createAndAddParameter (makeFloatParameter (
        ids::sequencerSwingId, "Seq Swing", 20.0f, 80.0f, 50.0f, ValueTextKind::percent, RangeKind::linear));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeShapeId, "Envelope Shape", -100.0f,
                                                              100.0f, 0.0f, ValueTextKind::signedPercent,
                                                              RangeKind::linear));
    // The minimum must stay above zero, because LagSmoother divides by the lag time and uses 0 as
    // its mark for no lag seen yet.
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeLagId, "Envelope Lag", 1.0f,
                                                              300.0f, 5.0f, ValueTextKind::milliseconds,
                                                              RangeKind::cube));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeDepthId, "Envelope Depth", 0.0f,
                                                              200.0f, 100.0f, ValueTextKind::percent,
                                                              RangeKind::linear));

    // Parameters added one by one and then a fresh state tree, rather than the store's
    // parameter-layout constructor: the tree's type is the "Parameters" element of every saved
    // state and preset, and the order of adding is the order hosts list the parameters in.
    valueTreeState.state = juce::ValueTree ("Parameters");

    // The manager keeps a plain pointer and owns nothing. patternData is declared ahead of
    // presetManager, so it is destroyed after it.
    presetManager.setPatternData (&patternData);
    patternData.fillWithDefaults();
    // Has to follow the adding of the parameters: an ID the store does not know yields a null
    // pointer, and readParameters dereferences all seven unchecked.
    lookUpRawParameters();
}

QuellwortTemplateAudioProcessor::~QuellwortTemplateAudioProcessor() = default;

const juce::String QuellwortTemplateAudioProcessor::getName() const
{
    return PluginConstants::productName;
}

void QuellwortTemplateAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    signalPath.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    // Leaves the clearing of old signal state to the first block after this call, unless the host
    // calls reset itself before then.
    resetDone = false;
}

void QuellwortTemplateAudioProcessor::releaseResources() {}

void QuellwortTemplateAudioProcessor::lookUpRawParameters()
{
    namespace ids = PluginConstants;
    patternNumberValue = valueTreeState.getRawParameterValue (ids::patternNumberId);
    rateNumValue = valueTreeState.getRawParameterValue (ids::sequencerRateNumId);
    rateDenomValue = valueTreeState.getRawParameterValue (ids::sequencerRateDenomId);
    swingValue = valueTreeState.getRawParameterValue (ids::sequencerSwingId);
    shapeValue = valueTreeState.getRawParameterValue (ids::envelopeShapeId);
    lagValue = valueTreeState.getRawParameterValue (ids::envelopeLagId);
    depthValue = valueTreeState.getRawParameterValue (ids::envelopeDepthId);
}

void QuellwortTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (! resetDone)
        reset();

    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();
    // The buffer may carry fewer channels than the buses declare, so both counts are capped by
    // what is really there.
    const auto ins = juce::jmin (getTotalNumInputChannels(), numChannels);
    const auto outs = juce::jmin (getTotalNumOutputChannels(), numChannels);

    // With mono in and stereo out, ins is 1 and outs is 2, so channel 1 is cleared; an output
    // without an input may hold leftover data.
    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    // Before the first prepareToPlay (or after one without a usable rate or size) there is
    // nothing to process with: the audio passes unchanged.
    if (! signalPath.isPrepared() || outs <= 0)
        return;

    const auto transport = readTransport();
    tempo.store ((float) transport.bpm);

    signalPath.process (buffer.getArrayOfWritePointers(), ins, outs > 1, numSamples, transport,
                        readParameters(), patternData);

    // An empty block has no step at its start, so the last published step stays.
    if (numSamples > 0)
        currentStep.store (signalPath.getStepAtBlockStart());
}

// Starts from the defaults of Transport, which remain when there is no play head or no position.
// Otherwise each value the host leaves out falls back on its own, so a host may give a tempo but
// no bar start.
SignalPath::Transport QuellwortTemplateAudioProcessor::readTransport() const noexcept
{
    SignalPath::Transport transport;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            transport.bpm = position->getBpm().orFallback (transport.bpm);
            transport.timeInSamples = (double) position->getTimeInSamples().orFallback (0);
            transport.ppqPosition = position->getPpqPosition().orFallback (transport.ppqPosition);
            transport.ppqPositionOfLastBarStart =
                position->getPpqPositionOfLastBarStart().orFallback (transport.ppqPositionOfLastBarStart);
            transport.playing = position->getIsPlaying();
        }
    }

    // A tempo of zero, below zero or not a number would make a step endless.
    transport.bpm = usableTempo (transport.bpm);
    return transport;
}

// Converts the units shown to the user into those of the engine: a swing of 50 becomes 0.5, a
// shape of -100 becomes -1, a lag of 5 ms becomes 0.005 s and a depth of 200 becomes 2. The values
// are loaded one by one, so a change made meanwhile may reach only some of them in this block.
SignalPath::BlockParameters QuellwortTemplateAudioProcessor::readParameters() const noexcept
{
    SignalPath::BlockParameters parameters;
    // Pattern numbers count from 1 and the store from 0, so pattern 3 is read at index 2.
    parameters.pattern = usablePatternIndex (patternNumberValue->load());
    const auto num = (int) rateNumValue->load();
    const auto denom = (int) rateDenomValue->load();
    parameters.swing = swingValue->load() * 0.01f;
    parameters.shapeTarget = shapeValue->load() * 0.01f;
    parameters.lagTarget = lagValue->load() * 0.001f;
    parameters.depthTarget = depthValue->load() * 0.01f;
    // Dividing as double matters: 1 / 16 gives 0.0625, where integers would give 0. The
    // denominator's range starts at 1, so it is never zero.
    parameters.rateRatio = (double) num / (double) denom;
    return parameters;
}

double QuellwortTemplateAudioProcessor::getTailLengthSeconds() const
{
    return 1.0;
}
bool QuellwortTemplateAudioProcessor::acceptsMidi() const
{
    return false;
}
bool QuellwortTemplateAudioProcessor::producesMidi() const
{
    return false;
}
bool QuellwortTemplateAudioProcessor::isMidiEffect() const
{
    return false;
}

void QuellwortTemplateAudioProcessor::reset()
{
    signalPath.reset();
    resetDone = true;
}

// The one place the engine names the editor: the framework asks the processor for its window.
juce::AudioProcessorEditor* QuellwortTemplateAudioProcessor::createEditor()
{
    return new QuellwortTemplateAudioProcessorEditor (*this);
}

bool QuellwortTemplateAudioProcessor::hasEditor() const
{
    return true;
}
int QuellwortTemplateAudioProcessor::getNumPrograms()
{
    // One program rather than none, since some hosts cope badly with a count of zero.
    return 1;
}
int QuellwortTemplateAudioProcessor::getCurrentProgram()
{
    return 0;
}
void QuellwortTemplateAudioProcessor::setCurrentProgram (int) {}
const juce::String QuellwortTemplateAudioProcessor::getProgramName (int)
{
    return {};
}
void QuellwortTemplateAudioProcessor::changeProgramName (int, const juce::String&) {}

void QuellwortTemplateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (presetManager.createStateXml(), destData);
}

void QuellwortTemplateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block the framework's parser could not survive (null data, a document nested without
    // end, a document type, ...) is ignored like any other block that is not a state block.
    if (! SafeXmlReader::isSafeStateBlock (data, sizeInBytes))
        return;

    // Null when the block holds no readable XML, and that null is passed on. The element belongs
    // to this local, so it is gone once the function returns.
    const auto document = getXmlFromBinary (data, sizeInBytes);
    presetManager.loadStateXml (document.get());
}

bool QuellwortTemplateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    // Accepts mono to mono, mono to stereo and stereo to stereo. Stereo to mono is refused, as is
    // a disabled main input or output.
    return (in == mono && (out == mono || out == stereo)) || (in == stereo && out == stereo);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuellwortTemplateAudioProcessor();
}
