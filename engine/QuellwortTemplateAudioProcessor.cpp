#include "engine/QuellwortTemplateAudioProcessor.h"

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/ParameterBuilders.h"
#include "engine/PluginConstants.h"
#include "engine/SafeXmlReader.h"
#include "engine/StepCurve.h"

#include <algorithm>
#include <cmath>

using namespace quellwort;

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
    valueTreeState.createAndAddParameter (makeFloatParameter (
        ids::sequencerSwingId, "Seq Swing", 20.0f, 80.0f, 50.0f, ValueTextKind::percent, RangeKind::linear));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeShapeId, "Envelope Shape", -100.0f,
                                                              100.0f, 0.0f, ValueTextKind::signedPercent,
                                                              RangeKind::linear));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeLagId, "Envelope Lag", 1.0f,
                                                              300.0f, 5.0f, ValueTextKind::milliseconds,
                                                              RangeKind::cube));
    valueTreeState.createAndAddParameter (makeFloatParameter (ids::envelopeDepthId, "Envelope Depth", 0.0f,
                                                              200.0f, 100.0f, ValueTextKind::percent,
                                                              RangeKind::linear));

    valueTreeState.state = juce::ValueTree ("Parameters");

    presetManager.setPatternData (&patternData);
    patternData.fillWithDefaults();
    lookUpRawParameters();
}

QuellwortTemplateAudioProcessor::~QuellwortTemplateAudioProcessor() = default;

const juce::String QuellwortTemplateAudioProcessor::getName() const
{
    return PluginConstants::productName;
}

void QuellwortTemplateAudioProcessor::allocateScratch (int numSamples)
{
    const auto floatArrays = {&inputLeft,      &inputRight,  &wetLeft,    &wetRight,    &outputLeft,
                              &outputRight,    &shapeValues, &lagValues,  &depthValues, &phaseValues,
                              &envelopeValues, &powerValues, &levelValues};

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

namespace
{
void multiply (const float* __restrict in, const float* __restrict envelope, float* __restrict out,
               int numSamples) noexcept
{
    for (int k = 0; k < numSamples; ++k)
        out[k] = in[k] * envelope[k];
}

// Up to 100 % the depth blends from dry to fully modulated; above, it is a gain on the modulated
// signal.
void mix (const float* __restrict dry, const float* __restrict wet, const float* __restrict depths,
          float* __restrict out, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // The ramp moves monotonically, so equal ends mean a settled depth: one blend for the block,
    // which the compiler runs several samples at a time.
    if (depths[0] == depths[numSamples - 1])
    {
        const auto a = std::min (depths[0], 1.0f);
        const auto g = std::max (depths[0], 1.0f);
        for (int k = 0; k < numSamples; ++k)
            out[k] = ((1.0f - a) * dry[k] + a * wet[k]) * g;
        return;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        const auto a = std::min (depths[k], 1.0f);
        const auto g = std::max (depths[k], 1.0f);
        out[k] = ((1.0f - a) * dry[k] + a * wet[k]) * g;
    }
}
} // namespace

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
    const auto ins = juce::jmin (getTotalNumInputChannels(), numChannels);
    const auto outs = juce::jmin (getTotalNumOutputChannels(), numChannels);

    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    // Before the first prepareToPlay (or after one without a usable rate or size) there is
    // nothing to process with: the audio passes unchanged.
    if (preparedBlockSize <= 0 || ! (stepClock.sampleRate > 0.0f) || outs <= 0)
        return;

    const auto stereo = outs > 1;

    const auto transport = readTransport();
    tempo.store ((float) transport.bpm);

    const auto parameters = readParameters();

    stepClock.setTiming (usableLength (patternData.loadLength (parameters.pattern)), parameters.rateRatio,
                         parameters.swing, tempo.load());
    placeClockWhenDue (transport, parameters.rateRatio, numSamples);

    // A block longer than the prepared size goes through in pieces that fit the scratch arrays;
    // the ramps, the clock and the smoother carry on across pieces as they do across blocks. A
    // block of no samples still runs once, so that the ramps take their seeds.
    auto offset = 0;
    do
    {
        const auto pieceLength = juce::jmin (preparedBlockSize, numSamples - offset);
        processPiece (buffer, offset, pieceLength, ins, stereo, parameters);
        offset += pieceLength;
    } while (offset < numSamples);
}

QuellwortTemplateAudioProcessor::Transport QuellwortTemplateAudioProcessor::readTransport() const noexcept
{
    Transport transport;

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

QuellwortTemplateAudioProcessor::BlockParameters
QuellwortTemplateAudioProcessor::readParameters() const noexcept
{
    BlockParameters parameters;
    parameters.pattern = usablePatternIndex (patternNumberValue->load());
    const auto num = (int) rateNumValue->load();
    const auto denom = (int) rateDenomValue->load();
    parameters.swing = swingValue->load() * 0.01f;
    parameters.shapeTarget = shapeValue->load() * 0.01f;
    parameters.lagTarget = lagValue->load() * 0.001f;
    parameters.depthTarget = depthValue->load() * 0.01f;
    parameters.rateRatio = (double) num / (double) denom;
    return parameters;
}

void QuellwortTemplateAudioProcessor::placeClockWhenDue (const Transport& transport, double rateRatio,
                                                         int numSamples) noexcept
{
    if (transport.playing)
    {
        const auto drift = transport.timeInSamples - expectedTimeInSamples;

        // A host that rounds its position may start a block one sample off; that is no jump.
        if (wasPlaying != transport.playing || drift > 1.0 || drift < -1.0 ||
            lastStepCount != stepClock.stepCount || lastRateRatio != rateRatio)
            resyncPending = true;
    }

    wasPlaying = transport.playing;
    lastStepCount = stepClock.stepCount;
    lastRateRatio = rateRatio;
    expectedTimeInSamples = transport.timeInSamples + numSamples;

    if (! (transport.playing && resyncPending))
        return;

    const auto samplesPerQuarterNote = (double) stepClock.sampleRate * 60.0 * 4.0 / transport.bpm * 0.25;
    const auto barStart = transport.ppqPositionOfLastBarStart;
    stepClock.placeAt ((transport.ppqPosition - barStart) * samplesPerQuarterNote +
                       barStart * samplesPerQuarterNote);
    resyncPending = false;
}

void QuellwortTemplateAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, int offset,
                                                    int numSamples, int numInputs, bool stereo,
                                                    const BlockParameters& parameters) noexcept
{
    copyInput (buffer, offset, numSamples, numInputs, stereo);

    shapeRamp.rampTo (parameters.shapeTarget, shapeValues.data(), numSamples);
    lagRamp.rampTo (parameters.lagTarget, lagValues.data(), numSamples);
    depthRamp.rampTo (parameters.depthTarget, depthValues.data(), numSamples);

    stepClock.advance (stepValues.data(), phaseValues.data(), numSamples);
    if (numSamples > 0 && offset == 0)
        currentStep.store (stepValues[0]);

    buildEnvelope (parameters.pattern, numSamples);
    lagSmoother.smooth (envelopeValues.data(), lagValues.data(), envelopeValues.data(), numSamples);

    multiply (inputLeft.data(), envelopeValues.data(), wetLeft.data(), numSamples);
    if (stereo)
        multiply (inputRight.data(), envelopeValues.data(), wetRight.data(), numSamples);

    mixByDepth (numSamples, stereo);

    if (numSamples <= 0)
        return;

    std::copy_n (outputLeft.data(), numSamples, buffer.getWritePointer (0, offset));
    if (stereo)
        std::copy_n (outputRight.data(), numSamples, buffer.getWritePointer (1, offset));
}

void QuellwortTemplateAudioProcessor::copyInput (const juce::AudioBuffer<float>& buffer, int offset,
                                                 int numSamples, int numInputs, bool stereo) noexcept
{
    if (numSamples <= 0)
        return;

    std::copy_n (buffer.getReadPointer (0, offset), numSamples, inputLeft.data());

    if (numInputs > 1)
        std::copy_n (buffer.getReadPointer (1, offset), numSamples, inputRight.data());
    else if (stereo)
        std::copy_n (inputLeft.data(), numSamples, inputRight.data());
}

void QuellwortTemplateAudioProcessor::buildEnvelope (int pattern, int numSamples) noexcept
{
    const auto* const steps = stepValues.data();
    const auto* const phases = phaseValues.data();
    const auto* const shapes = shapeValues.data();
    auto* const envelope = envelopeValues.data();
    auto* const powers = powerValues.data();
    auto* const levels = levelValues.data();

    StepCurveReader reader (patternData, pattern);
    auto lastShape = 0.0f, shapePower = 1.0f;

    for (int k = 0; k < numSamples; ++k)
    {
        const auto& curve = reader.read (steps[k]);
        const auto shape = shapes[k];
        if (shape != lastShape)
        {
            lastShape = shape;
            shapePower = StepCurve::shapePower (shape);
        }

        envelope[k] = curve.baseAt (curve.positionAt (phases[k]), shape);
        powers[k] = curve.bentByShape ? curve.typePower * shapePower : curve.typePower;
        levels[k] = curve.level;
    }

    // The powers in a pass of their own: back to back, the calls overlap. A convex or concave
    // ramp raised by the shape, (x^a)^q, is the single power x^(a q).
    for (int k = 0; k < numSamples; ++k)
        if (powers[k] != 1.0f) // x raised to 1 is x
            envelope[k] = std::pow (envelope[k], powers[k]);

    for (int k = 0; k < numSamples; ++k)
        envelope[k] *= levels[k];
}

void QuellwortTemplateAudioProcessor::mixByDepth (int numSamples, bool stereo) noexcept
{
    mix (inputLeft.data(), wetLeft.data(), depthValues.data(), outputLeft.data(), numSamples);
    if (stereo)
        mix (inputRight.data(), wetRight.data(), depthValues.data(), outputRight.data(), numSamples);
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

bool QuellwortTemplateAudioProcessor::hasEditor() const
{
    return true;
}
int QuellwortTemplateAudioProcessor::getNumPrograms()
{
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

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuellwortTemplateAudioProcessor();
}
