/*
 * Reports state differences as test failures, and produces the awkward values, expected XML text
 * and hostile documents that state tests feed in. Comparisons take snapshots of two processors, or
 * of one before and after a call, and turn the first difference into a single failure. The
 * expected-text builders share one helper, so the same loops give both the single-line and the
 * indented layout. Calls that might hang run under a watchdog thread, which expectChangesNothing
 * combines with the snapshot comparison and the change counter.
 */
#include "support/StateSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace testsupport
{
void expectSameSnapshot (const ProcessorSnapshot& expected, const ProcessorSnapshot& actual,
                         PatternEntries entries)
{
    const auto difference = firstDifference (expected, actual, entries);
    // ADD_FAILURE is non-fatal, so the calling test goes on and its later checks still report.
    if (difference.isNotEmpty())
        ADD_FAILURE() << difference;
}

void expectCarriedOver (QuellwortTemplateAudioProcessor& saved, QuellwortTemplateAudioProcessor& loaded,
                        float unwrittenSlotValue)
{
    expectSameSnapshot (ProcessorSnapshot::of (saved), ProcessorSnapshot::of (loaded),
                        PatternEntries::written);

    using quellwort::PatternData;
    // The written comparison above skips these slots, so they are checked here. The test is by
    // float value: -0 equals 0, and unwrittenSlotValue must not be NaN, which would differ even
    // from itself.
    for (int p = 0; p < PatternData::numPatterns; ++p)
        for (int lane = PatternData::lanesInUse; lane < PatternData::laneSlots; ++lane)
            for (int s = 0; s < PatternData::stepsPerLane; ++s)
                if (loaded.patternData.loadValue (p, lane, s) != unwrittenSlotValue)
                {
                    ADD_FAILURE() << "pattern " << p << ", lane slot " << lane << ", step " << s
                                  << " did not keep the loading instance's value";
                    // One mismatch is enough; carrying on could add a failure for every remaining
                    // step.
                    return;
                }
}

// Keeps only a reference and unregisters on destruction, so the manager must outlive the counter.
ChangeCounter::ChangeCounter (quellwort::PresetManager& m) : manager (m)
{
    manager.addChangeListener (this);
}

ChangeCounter::~ChangeCounter()
{
    manager.removeChangeListener (this);
}

// Returns the running total since the last restart, not just what this call delivered. The
// broadcaster merges pending messages, so three sends followed by one deliver() add 1. Call it on
// the message thread.
int ChangeCounter::deliver()
{
    manager.dispatchPendingMessages();
    return count;
}

void ChangeCounter::restart()
{
    // Pending messages go out before the reset; otherwise one sent earlier would be counted
    // against the next step.
    deliver();
    count = 0;
}

const std::vector<float>& awkwardFloats()
{
    static const std::vector<float> values{0.5f,
                                           0.3f,
                                           0.1f,
                                           0.000001f,
                                           -2.75f,
                                           12345.678f,
                                           3.0e7f,
                                           1.0e-40f,
                                           -0.0f,
                                           1.0f / 3.0f,
                                           31.999f,
                                           17.0f,
                                           std::numeric_limits<float>::max(),
                                           -std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()};
    return values;
}

// Walks the 16 awkward values in a cycle, one for each length or step written. With offset 0,
// pattern 0 gets length 0.5 and its lane 0 starts 0.3, 0.1; offset 1 changes every one of those
// entries, while offset 16 repeats the fill of offset 0.
void fillPatterns (quellwort::PatternData& patterns, int offset, float slotValue)
{
    using quellwort::PatternData;
    const auto& values = awkwardFloats();
    auto next = (size_t) offset;

    for (int p = 0; p < PatternData::numPatterns; ++p)
    {
        patterns.storeLength (p, values[next++ % values.size()]);

        // Only lanes in use advance the cycle, so slotValue never shifts which awkward value lands
        // where.
        for (int lane = 0; lane < PatternData::laneSlots; ++lane)
            for (int s = 0; s < PatternData::stepsPerLane; ++s)
                patterns.storeValue (
                    p, lane, s, lane < PatternData::lanesInUse ? values[next++ % values.size()] : slotValue);
    }
}

// Expects a value from 0 to 1. A parameter whose default already lies at that share does not move,
// so pick one that no default uses.
void moveParameters (QuellwortTemplateAudioProcessor& processor, float normalised)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (normalised);
}

void expectSameText (const juce::String& expected, const juce::String& actual)
{
    const auto difference = firstTextDifference (expected, actual);
    if (difference.isNotEmpty())
        ADD_FAILURE() << difference;
}

namespace
{
// One element's line: indented by level in the preset layout, followed by its line end there.
juce::String line (bool presetLayout, int level, const juce::String& element)
{
    // Level 2 gives four leading spaces in the preset layout; the single-line layout ignores the
    // level.
    return presetLayout ? juce::String::repeatedString ("  ", level) + element + "\r\n" : element;
}
} // namespace

juce::String freshParametersText (bool presetLayout)
{
    // Written out rather than read from a processor, so a changed default, id or order shows up as
    // a text difference.
    const std::pair<const char*, const char*> values[]{
        {"EnvelopeDepth", "100.0"}, {"EnvelopeLag", "5.0"},         {"EnvelopeShape", "0.0"},
        {"PatternNumber", "1.0"},   {"SequencerRateDenom", "16.0"}, {"SequencerRateNum", "1.0"},
        {"SequencerSwing", "50.0"}};

    auto text = line (presetLayout, 1, "<Parameters>");
    for (const auto& [id, value] : values)
        text << line (presetLayout, 2, "<PARAM id=\"" + juce::String (id) + "\" value=\"" + value + "\"/>");
    return text + line (presetLayout, 1, "</Parameters>");
}

juce::String freshSequencerText (bool presetLayout)
{
    // Both arrays are indexed by lane id: lane 3 is "type" and holds 5.0 in each step. The values
    // match the defaults in StepValues.
    const char* laneNames[]{"level", "polarity", "divisions", "type"};
    const char* laneValues[]{"1.0", "1.0", "0.0", "5.0"};
    auto text = line (presetLayout, 1, "<Sequencer>");

    // Each lane takes 34 lines (32 steps and its two tags) and each pattern 4 * 34 + 2 = 138, so
    // the preset layout has 8 * 138 + 2 = 1106 lines.
    for (int p = 0; p < 8; ++p)
    {
        text << line (presetLayout, 2, "<Pattern id=\"" + juce::String (p) + "\" length=\"32.0\">");

        for (int lane = 0; lane < 4; ++lane)
        {
            text << line (presetLayout, 3,
                          "<LANE id=\"" + juce::String (lane) + "\" reference=\"" + laneNames[lane] + "\">");
            for (int s = 0; s < 32; ++s)
                text << line (presetLayout, 4,
                              "<STEP id=\"" + juce::String (s) + "\" value=\"" + laneValues[lane] + "\"/>");
            text << line (presetLayout, 3, "</LANE>");
        }

        text << line (presetLayout, 2, "</Pattern>");
    }

    return text + line (presetLayout, 1, "</Sequencer>");
}

// Depth 2 gives <a><a></a></a> inside the root. The tags balance, so the nesting is the only
// unusual thing about the text. Snapshots include the preset path, so a load that took it from
// this root would show there.
juce::String deeplyNestedDocument (int depth)
{
    juce::MemoryOutputStream text;
    text << "<Quellwort presetPath=\"/nested.qw\">";
    for (int i = 0; i < depth; ++i)
        text << "<a>";
    for (int i = 0; i < depth; ++i)
        text << "</a>";
    text << "</Quellwort>";
    return text.toString();
}

std::vector<NamedText> instructionThenTextDocuments (const juce::String& rootStart,
                                                     const juce::String& rootEnd,
                                                     const juce::String& deeperStart,
                                                     const juce::String& deeperEnd)
{
    // The names are string literals, so the pointers copied into the result stay valid after this
    // array is gone.
    const NamedText contents[]{
        {"instruction then text", "<?a?>x"},
        {"instruction, space, then text", "<?a?> \r\n x"},
        {"instruction then an entity", "<?a?>&amp;"},
        {"two instructions then text", "<?a?><?b?>x"},
        {"comment, instruction, text", "<!--c--><?a?>x"},
        {"a second declaration then text", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n  x"},
    };

    const juce::String declaration{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"};
    std::vector<NamedText> documents;

    // Each entry gives two neighbouring documents with the same name, the shallow one first: 12 in
    // all.
    for (const auto& content : contents)
    {
        documents.push_back ({content.name, rootStart + content.text + rootEnd});
        documents.push_back (
            {content.name, declaration + rootStart + deeperStart + content.text + deeperEnd + rootEnd});
    }

    return documents;
}

void expectReturnsWithinASecond (const std::function<void()>& call)
{
    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by the mutex, since both threads use it.
    bool done = false;

    std::thread watchdog (
        [&]
        {
            std::unique_lock<std::mutex> lock (mutex);
            // The predicate covers spurious wake-ups and a call that finishes before the watchdog
            // starts waiting: done is then already true and the wait ends at once.
            if (! finished.wait_for (lock, std::chrono::seconds (1), [&] { return done; }))
            {
                ADD_FAILURE() << "the call did not return within a second";
                // _Exit runs no destructors or exit handlers and need not flush streams, so the
                // failure text is flushed first.
                std::fflush (stdout);
                std::_Exit (1);
            }
        });

    // The call must not throw: the watchdog would still be joinable, and destroying a joinable
    // thread terminates the process.
    call();

    {
        // The inner scope releases the lock before the notification, so the woken watchdog can
        // take it immediately.
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }

    finished.notify_one();
    // The watchdog refers to this function's locals, so it must end before they do.
    watchdog.join();
}

// Restart the counter beforehand, because deliver() returns the running total and an earlier
// message would fail the last check. The snapshots are compared in full, including the lane slots
// that documents leave out.
void expectChangesNothing (QuellwortTemplateAudioProcessor& processor, ChangeCounter& changes,
                           const std::function<void()>& call)
{
    const auto before = ProcessorSnapshot::of (processor);
    expectReturnsWithinASecond (call);
    expectSameSnapshot (before, ProcessorSnapshot::of (processor));
    EXPECT_EQ (changes.deliver(), 0);
}

juce::File makeNamedPipe (const juce::File& file)
{
    // mkfifo fails if the path already exists, so it must be free. Opening the pipe for reading
    // normally blocks until a writer appears.
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}
} // namespace testsupport
