// Proves that the signal path allocates nothing: this executable replaces the global operator
// new and delete with counting versions, which count only while the test has switched counting
// on for its own thread, so the framework's other threads and the test's own bookkeeping do
// not show up.
#include "engine/PluginConstants.h"
#include "engine/dsp/EnvelopeType.h"
#include "support/ProcessorHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace
{
// Both counters start from constant initialisers, so they already hold false and zero if operator
// new runs during static initialisation, before main.
thread_local bool countingOnThisThread = false;
std::atomic<long> allocationCount{0};

// Shared by the unaligned forms of operator new. A zero-byte request becomes one byte, because
// malloc (0) may return null, which would be taken for a failure and thrown as bad_alloc.
void* allocate (std::size_t size)
{
    if (countingOnThisThread)
        allocationCount.fetch_add (1);
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (countingOnThisThread)
        allocationCount.fetch_add (1);
    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 give (100 + 63) / 64 * 64 = 128. Zero bytes round to 0, and the
    // next line asks for one alignment unit instead.
    const auto rounded = (size + align - 1) / align * align;
    if (auto* memory = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
// Must not throw, so the bad_alloc from allocate turns into the null that callers of this form
// test for.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
// Goes through the single-object form above, which counts the request once.
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
// Memory from malloc and from aligned_alloc both go back through free, so each delete form here
// can end the same way. Replacing new without these would hand malloc memory to the library's own
// delete.
void operator delete (void* memory) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}

namespace
{
namespace ids = quellwort::PluginConstants;

// Counts the allocations made on this thread while it is alive.
class ScopedAllocationCount final
{
public:
    // The count is zeroed before counting is switched on. The counter is shared, so these scopes
    // must not be nested: an inner one would wipe the outer count and, on leaving, switch counting
    // off for both.
    ScopedAllocationCount()
    {
        allocationCount.store (0);
        countingOnThisThread = true;
    }
    ~ScopedAllocationCount() { countingOnThisThread = false; }
    long count() const noexcept { return allocationCount.load(); }
};

// Blocks of every kind a host sends; counted only while processBlock runs.
class AllocationFree : public testing::Test
{
protected:
    // Adds one block to the running totals. They are needed because each new ScopedAllocationCount
    // starts again from zero.
    void processCounted (testsupport::ProcessorHost& host, juce::AudioBuffer<float>& block)
    {
        {
            ScopedAllocationCount counting;
            host.processor.processBlock (block, host.midi);
            allocations += counting.count();
        }
        // Counting has ended by now, so whatever the play head does is not charged to
        // processBlock. The position stands still while the transport is stopped.
        if (host.playHead.playing)
            host.playHead.moveOn (block.getNumSamples(), host.sampleRate);
        ++blocks;
    }

    long allocations = 0;
    int blocks = 0;
};

// Guards the test below: if the replaced operators were not in use, its count of zero would prove
// nothing.
TEST_F (AllocationFree, CountingSeesAnAllocation)
{
    ScopedAllocationCount counting;
    auto* leakCheck = new int (3);
    // Read before the expectation, since counting stays on until the test ends and the test
    // framework may allocate too.
    const auto seen = counting.count();
    delete leakCheck;
    EXPECT_EQ (seen, 1);
}

TEST_F (AllocationFree, ProcessBlockAllocatesNothingAcrossBlocksJumpsAndParameterChanges)
{
    struct Layout
    {
        int ins, outs;
    };

    for (const auto layout : {Layout{2, 2}, Layout{1, 2}, Layout{1, 1}})
    {
        SCOPED_TRACE (testing::Message() << layout.ins << " in, " << layout.outs << " out");
        testsupport::ProcessorHost host (48000.0, 512, layout.ins, layout.outs);

        for (int step = 0; step < quellwort::PatternData::stepsPerLane; ++step)
            host.setStep (step, {0.3f + 0.02f * (float) step, (float) (step % 2), (float) (step % 4),
                                 (float) (step % 6)});
        // Overwrites one ordinary step with not-a-number and out-of-scale values, so that handling
        // bad input is covered as well.
        host.setStep (5, {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0e30f, 9.0f});

        // Every buffer is made before counting starts, as a host's are.
        auto ordinary = host.makeBlock (512, 0.5f);
        auto shorter = host.makeBlock (37, 0.5f);
        auto empty = host.makeBlock (0, 0.5f);
        auto longer = host.makeBlock (2000, 0.5f); // beyond the prepared size

        const float rates[][2] = {{1, 16}, {16, 1}, {3, 8}, {1, 32}};
        // Zero, negative, not-a-number and enormous tempos sit among the usual ones.
        const double tempos[] = {120.0, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1.0e300, 87.5};

        // The cycle lengths below differ, so the settings meet in changing combinations. 48 is a
        // multiple of 4, 6 and 8, so rates, tempos and pattern numbers each complete whole cycles.
        for (int round = 0; round < 48; ++round)
        {
            // Parameter changes between blocks, as a host sends them.
            const auto* rate = rates[round % 4];
            host.setParameter (ids::sequencerRateNumId, rate[0]);
            host.setParameter (ids::sequencerRateDenomId, rate[1]);
            host.setParameter (ids::patternNumberId, (float) (round % 8 + 1));
            host.setParameter (ids::sequencerSwingId, 20.0f + (float) (round % 7) * 10.0f);
            host.setParameter (ids::envelopeShapeId, -100.0f + (float) (round % 5) * 50.0f);
            host.setParameter (ids::envelopeLagId, 1.0f + (float) (round % 3) * 100.0f);
            host.setParameter (ids::envelopeDepthId, (float) (round % 5) * 50.0f);
            // The length runs from 0 to 32, so both an empty and a full-range value occur.
            host.setLength ((float) (round % 33), round % 8);
            host.playHead.bpm = tempos[round % 6];

            // Transport: playing, stopped, jumps (the last pair of the cycle too), pre-roll.
            host.playHead.playing = round % 5 != 4;
            // The position is withheld in rounds 10, 21, 32 and 43.
            host.playHead.hasPosition = round % 11 != 10;
            // Every third round jumps: even ones such as 0 and 6 to 4095.9, odd ones such as 3 and
            // 9 to -2.5, before the start.
            if (round % 3 == 0)
                host.playFrom (round % 2 == 0 ? 3968.0 + 127.9 : -2.5);
            if (round % 13 == 12)
                host.processor.reset();

            // The repeated ordinary block gives two equal blocks in a row. The last one follows
            // the oversized block, so a return to normal size is covered too.
            for (auto* block : {&ordinary, &ordinary, &shorter, &empty, &longer, &ordinary})
                processCounted (host, *block);
        }

        EXPECT_GT (blocks, 0);
        EXPECT_EQ (allocations, 0) << "over " << blocks << " blocks";
        // The totals belong to the fixture, not to the layout, so they are cleared to keep one
        // layout's allocations out of the next one's result.
        blocks = 0;
        allocations = 0;
    }
}
} // namespace
