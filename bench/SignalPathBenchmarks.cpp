// What the signal path costs: a block at 48 kHz stereo for three block sizes, the default and a
// busy pattern, the placement on a far song position, and a plain gain on the same buffers as the
// floor. Each reports nanoseconds per sample frame and times faster than real time. The pipeline
// runs on its own, as the processor hands it each block, without the framework.
#include "engine/dsp/EnvelopeType.h"
#include "engine/dsp/SignalPath.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

namespace
{
using quellwort::PatternData;
using quellwort::SignalPath;

constexpr double sampleRate = 48000.0;
constexpr double samplesPerQuarterNote = sampleRate * 60.0 / 120.0;

// Times the benchmark's loop from construction to destruction and reports, per sample frame,
// "ns_per_frame" and "x_realtime" (how many times faster than real time the frames ran).
class FrameCounters final
{
public:
    FrameCounters (benchmark::State& benchmarkState, int framesPerIteration)
        : state (benchmarkState), frames (framesPerIteration), start (std::chrono::steady_clock::now())
    {
    }

    ~FrameCounters()
    {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const auto totalFrames = (double) state.iterations() * frames;
        if (totalFrames <= 0.0 || elapsed.count() <= 0.0)
            return;
        state.counters["ns_per_frame"] = elapsed.count() * 1.0e9 / totalFrames;
        state.counters["x_realtime"] = totalFrames / sampleRate / elapsed.count();
    }

private:
    benchmark::State& state;
    const int frames;
    const std::chrono::steady_clock::time_point start;
};

// A stereo block of a constant value.
struct StereoBlock
{
    explicit StereoBlock (int numSamples)
        : left ((size_t) numSamples, 0.5f), right ((size_t) numSamples, 0.5f)
    {
    }

    float* const* channels() noexcept { return pointers.data(); }

    std::vector<float> left, right;
    std::array<float*, 2> pointers{left.data(), right.data()};
};

// A prepared pipeline on a playing transport at 120 bpm, rate 1/16 and the default parameters.
struct Playing
{
    explicit Playing (int blockSize)
    {
        patterns.fillWithDefaults();
        path.prepare (sampleRate, blockSize);
        path.reset();
        transport.playing = true;
        parameters.rateRatio = 1.0 / 16.0;
    }

    // Every step a ramp, convex, concave or triangle with 1 to 4 repetitions; shape 40 %, lag
    // 5 ms, depth 150 %.
    void makeBusy() noexcept
    {
        const float types[] = {quellwort::ramp, quellwort::convexRamp, quellwort::concaveRamp,
                               quellwort::triangle};
        for (int step = 0; step < PatternData::stepsPerLane; ++step)
        {
            patterns.storeValue (0, quellwort::levelLane, step, 0.4f + 0.6f * (float) (step % 3) / 2.0f);
            patterns.storeValue (0, quellwort::polarityLane, step, (float) (step % 2));
            patterns.storeValue (0, quellwort::divisionsLane, step, (float) (step % 4));
            patterns.storeValue (0, quellwort::typeLane, step, types[step % 4]);
        }
        parameters.shapeTarget = 0.4f;
        parameters.lagTarget = 0.005f;
        parameters.depthTarget = 1.5f;
    }

    void playFrom (double ppq) noexcept
    {
        transport.ppqPosition = ppq;
        transport.timeInSamples = ppq * samplesPerQuarterNote;
    }

    void process (StereoBlock& block, int numSamples) noexcept
    {
        path.process (block.channels(), 2, true, numSamples, transport, parameters, patterns);
        transport.timeInSamples += numSamples;
        transport.ppqPosition += numSamples / samplesPerQuarterNote;
    }

    PatternData patterns;
    SignalPath path;
    SignalPath::Transport transport;
    SignalPath::BlockParameters parameters;
};

enum Pattern
{
    defaultPattern = 0,
    busyPattern = 1
};

void signalPath (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    Playing playing (blockSize);
    if (state.range (1) == busyPattern)
        playing.makeBusy();

    StereoBlock block (blockSize);
    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        playing.process (block, blockSize);
        benchmark::ClobberMemory();
    }
}

// Every block jumps to the last pair of a 32-step cycle at rate 16/1, so every block is placed
// on the song position before it is processed.
void placementJump (benchmark::State& state)
{
    const auto blockSize = 512;
    Playing playing (blockSize);
    playing.makeBusy();
    playing.parameters.rateRatio = 16.0;

    // A pair at rate 16/1 is 128 quarter notes; the cycle of 32 pairs is 4 096.
    const double lastPair[] = {4096.0 - 128.0 + 127.9, 4096.0 - 128.0 + 64.3};
    StereoBlock block (blockSize);
    int jump = 0;
    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        playing.playFrom (lastPair[jump ^= 1]);
        playing.process (block, blockSize);
        benchmark::ClobberMemory();
    }
}

// The floor: a plain per-sample gain on the same stereo buffers.
void plainGain (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    StereoBlock block (blockSize);
    const auto gain = 0.999f;

    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        for (auto* samples : block.pointers)
            for (int k = 0; k < blockSize; ++k)
                samples[k] *= gain;
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK (signalPath)
    ->ArgNames ({"block", "busy"})
    ->ArgsProduct ({{64, 512, 4096}, {defaultPattern, busyPattern}});
BENCHMARK (placementJump);
BENCHMARK (plainGain)->ArgName ("block")->Arg (64)->Arg (512)->Arg (4096);

BENCHMARK_MAIN();
