#include "engine/dsp/SignalPath.h"

#include "engine/dsp/StepCurve.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace quellwort
{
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

void SignalPath::allocateScratch (int numSamples)
{
    const auto floatArrays = {&inputLeft,      &inputRight,  &wetLeft,    &wetRight,    &outputLeft,
                              &outputRight,    &shapeValues, &lagValues,  &depthValues, &phaseValues,
                              &envelopeValues, &powerValues, &levelValues};

    // The earlier arrays go first, so two sets never live at once.
    for (auto* array : floatArrays)
        std::vector<float>().swap (*array);
    std::vector<int>().swap (stepValues);
    preparedBlockSize = 0;

    const auto size = (size_t) std::max (numSamples, 0);

    // An exception must not reach the host; without memory the pipeline keeps no scratch and is
    // not prepared, so the processor passes the audio through unchanged.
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

void SignalPath::prepare (double sampleRate, int maximumBlockSize)
{
    allocateScratch (maximumBlockSize);

    const auto rate = (float) sampleRate;
    shapeRamp.prepare (rate);
    lagRamp.prepare (rate);
    depthRamp.prepare (rate);
    lagSmoother.prepare (rate);
    stepClock.sampleRate = rate;
}

void SignalPath::reset() noexcept
{
    shapeRamp.markForSeed();
    lagRamp.markForSeed();
    depthRamp.markForSeed();
    lagSmoother.markForSeed();
}

void SignalPath::process (float* const* channels, int numInputs, bool stereo, int numSamples,
                          const Transport& transport, const BlockParameters& parameters,
                          const PatternData& patterns) noexcept
{
    stepClock.setTiming (usableLength (patterns.loadLength (parameters.pattern)), parameters.rateRatio,
                         parameters.swing, (float) transport.bpm);
    placeClockWhenDue (transport, parameters.rateRatio, numSamples);

    // A block longer than the prepared size goes through in pieces that fit the scratch arrays;
    // the ramps, the clock and the smoother carry on across pieces as they do across blocks. A
    // block of no samples still runs once, so that the ramps take their seeds.
    auto offset = 0;
    do
    {
        const auto pieceLength = std::min (preparedBlockSize, numSamples - offset);
        processPiece (channels, offset, pieceLength, numInputs, stereo, parameters, patterns);
        offset += pieceLength;
    } while (offset < numSamples);
}

void SignalPath::placeClockWhenDue (const Transport& transport, double rateRatio, int numSamples) noexcept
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

void SignalPath::processPiece (float* const* channels, int offset, int numSamples, int numInputs, bool stereo,
                               const BlockParameters& parameters, const PatternData& patterns) noexcept
{
    copyInput (channels, offset, numSamples, numInputs, stereo);

    shapeRamp.rampTo (parameters.shapeTarget, shapeValues.data(), numSamples);
    lagRamp.rampTo (parameters.lagTarget, lagValues.data(), numSamples);
    depthRamp.rampTo (parameters.depthTarget, depthValues.data(), numSamples);

    stepClock.advance (stepValues.data(), phaseValues.data(), numSamples);
    if (numSamples > 0 && offset == 0)
        stepAtBlockStart = stepValues[0];

    buildEnvelope (patterns, parameters.pattern, numSamples);
    lagSmoother.smooth (envelopeValues.data(), lagValues.data(), envelopeValues.data(), numSamples);

    multiply (inputLeft.data(), envelopeValues.data(), wetLeft.data(), numSamples);
    if (stereo)
        multiply (inputRight.data(), envelopeValues.data(), wetRight.data(), numSamples);

    mixByDepth (numSamples, stereo);

    if (numSamples <= 0)
        return;

    std::copy_n (outputLeft.data(), numSamples, channels[0] + offset);
    if (stereo)
        std::copy_n (outputRight.data(), numSamples, channels[1] + offset);
}

void SignalPath::copyInput (const float* const* channels, int offset, int numSamples, int numInputs,
                            bool stereo) noexcept
{
    if (numSamples <= 0)
        return;

    std::copy_n (channels[0] + offset, numSamples, inputLeft.data());

    if (numInputs > 1)
        std::copy_n (channels[1] + offset, numSamples, inputRight.data());
    else if (stereo)
        std::copy_n (inputLeft.data(), numSamples, inputRight.data());
}

void SignalPath::buildEnvelope (const PatternData& patterns, int pattern, int numSamples) noexcept
{
    const auto* const steps = stepValues.data();
    const auto* const phases = phaseValues.data();
    const auto* const shapes = shapeValues.data();
    auto* const envelope = envelopeValues.data();
    auto* const powers = powerValues.data();
    auto* const levels = levelValues.data();

    StepCurveReader reader (patterns, pattern);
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

void SignalPath::mixByDepth (int numSamples, bool stereo) noexcept
{
    mix (inputLeft.data(), wetLeft.data(), depthValues.data(), outputLeft.data(), numSamples);
    if (stereo)
        mix (inputRight.data(), wetRight.data(), depthValues.data(), outputRight.data(), numSamples);
}
} // namespace quellwort
