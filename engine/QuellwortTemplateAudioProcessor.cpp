#include "engine/QuellwortTemplateAudioProcessor.h"

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/ParameterBuilders.h"
#include "engine/PluginConstants.h"
#include "engine/SafeXmlReader.h"

using namespace quellwort;

QuellwortTemplateAudioProcessor::QuellwortTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, nullptr),
      presetManager (valueTreeState)
{
    namespace ids = PluginConstants;

    // Added in host order.
    valueTreeState.createAndAddParameter (makeIntParameter (ids::patternNumberId, "Pattern", 1, 8, 1));
    valueTreeState.createAndAddParameter (makeIntParameter (ids::sequencerRateNumId, "Seq Rate Num", 1, 16, 1));
    valueTreeState.createAndAddParameter (
        makeIntParameter (ids::sequencerRateDenomId, "Seq Rate Denom", 1, 32, 16));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::sequencerSwingId, "Seq Swing", 20.0f, 80.0f,
                                                              50.0f, ValueTextKind::percent, RangeKind::linear));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeShapeId, "Envelope Shape", -100.0f,
                                                              100.0f, 0.0f, ValueTextKind::signedPercent,
                                                              RangeKind::linear));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeLagId, "Envelope Lag", 1.0f, 300.0f,
                                                              5.0f, ValueTextKind::milliseconds, RangeKind::cube));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeDepthId, "Envelope Depth", 0.0f,
                                                              200.0f, 100.0f, ValueTextKind::percent,
                                                              RangeKind::linear));

    valueTreeState.state = juce::ValueTree ("Parameters");

    presetManager.setPatternData (&patternData);
    patternData.fillWithDefaults();
}

QuellwortTemplateAudioProcessor::~QuellwortTemplateAudioProcessor() = default;

const juce::String QuellwortTemplateAudioProcessor::getName() const { return PluginConstants::productName; }

void QuellwortTemplateAudioProcessor::allocateScratch (int numSamples)
{
    const auto floatArrays = {&inputLeft,  &inputRight,  &wetLeft,   &wetRight,    &outputLeft,    &outputRight,
                              &shapeValues, &lagValues, &depthValues, &phaseValues, &envelopeValues};

    // The earlier arrays go first, so two sets never live at once.
    for (auto* array : floatArrays)
        std::vector<float>().swap (*array);
    std::vector<int>().swap (stepValues);
    preparedBlockSize = 0;

    const auto size = (size_t) juce::jmax (numSamples, 0);

    // An exception must not reach the host; without memory the processor keeps no scratch and
    // the signal path treats every block as longer than prepared.
    try
    {
        for (auto* array : floatArrays)
            array->resize (size);
        stepValues.resize (size);
        preparedBlockSize = (int) size;
    }
    catch (const std::bad_alloc&)
    {
        for (auto* array : floatArrays)
            std::vector<float>().swap (*array);
        std::vector<int>().swap (stepValues);
    }
}

void QuellwortTemplateAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    allocateScratch (maximumExpectedSamplesPerBlock);
    resetDone = false;

    const auto rate = (float) sampleRate;
    shapeRamp.prepare (rate);
    lagRamp.prepare (rate);
    depthRamp.prepare (rate);
    lagSmoother.prepare (rate);
    stepClock.sampleRate = rate;
}

void QuellwortTemplateAudioProcessor::releaseResources() {}

void QuellwortTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    // Placeholder until the signal path lands: the audio passes unchanged.
    if (! resetDone)
        reset();
}

double QuellwortTemplateAudioProcessor::getTailLengthSeconds() const { return 1.0; }
bool QuellwortTemplateAudioProcessor::acceptsMidi() const { return false; }
bool QuellwortTemplateAudioProcessor::producesMidi() const { return false; }
bool QuellwortTemplateAudioProcessor::isMidiEffect() const { return false; }

void QuellwortTemplateAudioProcessor::reset()
{
    shapeRamp.markForSeed();
    lagRamp.markForSeed();
    depthRamp.markForSeed();
    lagSmoother.markForSeed();
    resetDone = true;
}

juce::AudioProcessorEditor* QuellwortTemplateAudioProcessor::createEditor()
{
    return new QuellwortTemplateAudioProcessorEditor (*this);
}

bool QuellwortTemplateAudioProcessor::hasEditor() const { return true; }
int QuellwortTemplateAudioProcessor::getNumPrograms() { return 1; }
int QuellwortTemplateAudioProcessor::getCurrentProgram() { return 0; }
void QuellwortTemplateAudioProcessor::setCurrentProgram (int) {}
const juce::String QuellwortTemplateAudioProcessor::getProgramName (int) { return {}; }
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

    const auto document = getXmlFromBinary (data, sizeInBytes);
    presetManager.loadStateXml (document.get());
}

bool QuellwortTemplateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    return (in == mono && (out == mono || out == stereo)) || (in == stereo && out == stereo);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new QuellwortTemplateAudioProcessor(); }
