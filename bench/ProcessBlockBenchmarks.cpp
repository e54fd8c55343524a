// What the signal path costs: processBlock at 48 kHz stereo for three block sizes, the default
// and a busy pattern, the placement on a far song position, and a plain gain on the same
// buffers as the floor. Each reports nanoseconds per sample frame and times faster than real
// time.
#include "engine/EnvelopeType.h"
#include "engine/PluginConstants.h"
#include "support/ProcessorHost.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
namespace ids = quellwort::PluginConstants;
constexpr double sampleRate = 48000.0;

// Times the benchmark's loop from construction to destruction and reports, per sample frame,
// "ns_per_frame" and "x_realtime" (how many times faster than real time the frames ran).
class FrameCounters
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

// Every step a ramp, convex, concave or triangle with 1 to 4 repetitions; shape 40 %, lag
// 5 ms, depth 150 %.
void makeBusy (testsupport::ProcessorHost& host)
{
    const float types[] = {quellwort::ramp, quellwort::convexRamp, quellwort::concaveRamp,
                           quellwort::triangle};
    for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
        host.setStep (step, {0.4f + 0.6f * (float) (step % 3) / 2.0f, (float) (step % 2), (float) (step % 4),
                             types[step % 4]});
    host.setParameter (ids::envelopeShapeId, 40.0f);
    host.setParameter (ids::envelopeLagId, 5.0f);
    host.setParameter (ids::envelopeDepthId, 150.0f);
}

enum Pattern
{
    defaultPattern = 0,
    busyPattern = 1
};

void processBlock (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    testsupport::ProcessorHost host (sampleRate, blockSize);
    if (state.range (1) == busyPattern)
        makeBusy (host);
    host.playFrom (0.0);

    auto block = host.makeBlock (blockSize, 0.5f);
    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        host.process (block);
        benchmark::ClobberMemory();
    }
}

// Every block jumps to the last pair of a 32-step cycle at rate 16/1, so every block is placed
// on the song position before it is processed.
void placementJump (benchmark::State& state)
{
    const auto blockSize = 512;
    testsupport::ProcessorHost host (sampleRate, blockSize);
    makeBusy (host);
    host.setParameter (ids::sequencerRateNumId, 16.0f);
    host.setParameter (ids::sequencerRateDenomId, 1.0f);

    // A pair at rate 16/1 is 128 quarter notes; the cycle of 32 pairs is 4 096.
    const double lastPair[] = {4096.0 - 128.0 + 127.9, 4096.0 - 128.0 + 64.3};
    auto block = host.makeBlock (blockSize, 0.5f);
    int jump = 0;
    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        host.playFrom (lastPair[jump ^= 1]);
        host.process (block);
        benchmark::ClobberMemory();
    }
}

// The floor: a plain per-sample gain on the same stereo buffers.
void plainGain (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    const auto gain = 0.999f;

    const FrameCounters counters (state, blockSize);
    for (auto _ : state)
    {
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* samples = block.getWritePointer (channel);
            for (int k = 0; k < blockSize; ++k)
                samples[k] *= gain;
        }
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({"block", "busy"})
    ->ArgsProduct ({{64, 512, 4096}, {defaultPattern, busyPattern}});
BENCHMARK (placementJump);
BENCHMARK (plainGain)->ArgName ("block")->Arg (64)->Arg (512)->Arg (4096);
