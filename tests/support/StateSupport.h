#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/StateBlock.h"
#include "support/StateComparison.h"

#include <functional>
#include <vector>

// Helpers for the state, preset and thread tests: the state comparisons as test checks, a counter
// of the preset manager's change messages, hostile documents, and values away from the defaults.
namespace testsupport
{
// Fails the current test with the first difference between the snapshots.
void expectSameSnapshot (const ProcessorSnapshot& expected, const ProcessorSnapshot& actual,
                         PatternEntries entries = PatternEntries::all);

// What a save and a load must carry from one instance to another: everything a document holds,
// bit for bit. The lane slots beyond the lanes in use are not written, so the loading instance
// keeps its own, which must all hold `unwrittenSlotValue`.
void expectCarriedOver (QuellwortTemplateAudioProcessor& saved, QuellwortTemplateAudioProcessor& loaded,
                        float unwrittenSlotValue);

// Counts change messages as a registered listener hears them; deliver() hands over the pending one
// at once, as the message thread would a little later.
class ChangeCounter final : public juce::ChangeListener
{
public:
    explicit ChangeCounter (quellwort::PresetManager& manager);
    ~ChangeCounter() override;

    int deliver();
    // Delivers what is pending and counts from zero again.
    void restart();
    int count = 0;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    quellwort::PresetManager& manager;
};

// Floats whose number text takes every branch of the writer: short fractions, long fractions,
// the scientific ranges, a subnormal, negative zero, the float extremes and infinities.
const std::vector<float>& awkwardFloats();

// Lengths and lanes 0 to 3 of every pattern from awkwardFloats (shifted by offset); lane slots 4
// to 7 all set to slotValue.
void fillPatterns (quellwort::PatternData& patterns, int offset, float slotValue);

// Moves every parameter away from its default, by the given share of its range.
void moveParameters (QuellwortTemplateAudioProcessor& processor, float normalised);

// Fails the current test when the texts differ, showing where they first part.
void expectSameText (const juce::String& expected, const juce::String& actual);

// A fresh instance's parameter element and "Sequencer" section as the framework writes them: on
// one line, as in a state block, or laid out as in a preset file (two spaces a level from the
// given level, "\r\n" after every line).
juce::String freshParametersText (bool presetLayout);
juce::String freshSequencerText (bool presetLayout);

// Deeply nested elements inside a valid root, for hostile-input cases.
juce::String deeplyNestedDocument (int depth);

struct NamedText
{
    const char* name;
    juce::String text;
};

// Documents on which the framework's parser never returns: inside an element, a processing
// instruction followed by text (directly, after an entity, after a second instruction, or as a
// second XML declaration), once in the root and once two levels deeper. rootStart is the root's
// start tag; deeperStart opens two elements inside it and deeperEnd closes them.
std::vector<NamedText> instructionThenTextDocuments (const juce::String& rootStart,
                                                     const juce::String& rootEnd,
                                                     const juce::String& deeperStart,
                                                     const juce::String& deeperEnd);

// Runs the call on this thread; when it has not returned within a second, the test fails and the
// process ends at once (the call still holds the objects under test, so nothing can be torn down).
void expectReturnsWithinASecond (const std::function<void()>& call);

// Runs the call, which must return within a second, and checks that it changed nothing that a
// document can change and queued no change message.
void expectChangesNothing (QuellwortTemplateAudioProcessor& processor, ChangeCounter& changes,
                           const std::function<void()>& call);

// A named pipe in the file system, with nobody at its other end.
juce::File makeNamedPipe (const juce::File& file);
} // namespace testsupport
