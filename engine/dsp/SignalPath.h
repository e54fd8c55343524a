#pragma once

#include "engine/dsp/LagSmoother.h"
#include "engine/dsp/ParameterRamp.h"
#include "engine/dsp/PatternData.h"
#include "engine/dsp/StepClock.h"

#include <vector>

// The envelope sequencer's block pipeline: from one block's audio, transport and parameter
// values to the enveloped output (clock timing and placement, the three ramps, the envelope of
// the playing pattern, lag and depth). It knows nothing of the host or the framework: the
// processor reads those and hands the values over. Allocates only in prepare.
namespace quellwort
{
class SignalPath final
{
public:
    // What the host's play head reports for a block, with the defaults for whatever it leaves out.
    struct Transport final
    {
        double bpm = 120.0;
        double timeInSamples = 0.0;
        double ppqPosition = 0.0;
        double ppqPositionOfLastBarStart = 0.0;
        bool playing = false;
    };

    // The block's parameter values, read once, in the units the pipeline works in.
    struct BlockParameters final
    {
        int pattern = 0;
        double rateRatio = 1.0;
        float swing = 0.5f;
        float shapeTarget = 0.0f;
        float lagTarget = 0.005f;
        float depthTarget = 1.0f;
    };

    // Makes room for blocks of up to maximumBlockSize samples. Without memory it keeps none, and
    // the pipeline is not prepared.
    void prepare (double sampleRate, int maximumBlockSize);

    // The ramps and the smoother take their next values as they are, without gliding there.
    void reset() noexcept;

    bool isPrepared() const noexcept { return preparedBlockSize > 0 && stepClock.sampleRate > 0.0f; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    // Replaces the block in place: channel 0, and channel 1 when stereo, of numSamples samples;
    // when numInputs is 1 the one input feeds both outputs. Needs isPrepared(). Blocks longer than
    // prepared go through in pieces of the prepared size.
    void process (float* const* channels, int numInputs, bool stereo, int numSamples,
                  const Transport& transport, const BlockParameters& parameters,
                  const PatternData& patterns) noexcept;

    // The step the last block with samples started on.
    int getStepAtBlockStart() const noexcept { return stepAtBlockStart; }

private:
    void allocateScratch (int numSamples);
    void placeClockWhenDue (const Transport& transport, double rateRatio, int numSamples) noexcept;
    void processPiece (float* const* channels, int offset, int numSamples, int numInputs, bool stereo,
                       const BlockParameters& parameters, const PatternData& patterns) noexcept;
    void copyInput (const float* const* channels, int offset, int numSamples, int numInputs,
                    bool stereo) noexcept;
    void buildEnvelope (const PatternData& patterns, int pattern, int numSamples) noexcept;
    void mixByDepth (int numSamples, bool stereo) noexcept;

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

    ParameterRamp shapeRamp, lagRamp, depthRamp;
    StepClock stepClock;
    LagSmoother lagSmoother;

    bool resyncPending = false;
    bool wasPlaying = false;
    double expectedTimeInSamples = 0.0;
    int lastStepCount = 0;
    double lastRateRatio = 0.0;
    int stepAtBlockStart = 0;
};
} // namespace quellwort
