/*
 * Checks the link between one parameter and one widget from both ends: a recording listener shows
 * what reaches the widget, and a host recording shows what the processor reports outwards. The
 * usual course is to attach, empty the recordings so that set-up leaves no trace, act, and compare
 * what arrived. Changes on the message thread are expected at once, while changes from another
 * thread need the message loop to run first. Values pass in real units through setValue and the
 * listener, and from 0 to 1 through setNormalisedValue and the host events.
 */
#include "editor/Quellwort_ParameterAttachment.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/HostParameters.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using quellwort::Quellwort_ParameterAttachment;
namespace ids = quellwort::PluginConstants;
using Kind = testsupport::HostRecording::Kind;
using Values = std::vector<float>;

// A widget stand-in: remembers every value it is told about, with the parameter it came from.
struct RecordingListener final : quellwort::Quellwort_ParameterListener
{
    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override
    {
        parameterIDs.add (parameter.paramID);
        values.push_back (newValue);
    }

    // The values delivered since the last call, oldest first.
    Values take()
    {
        // The IDs are cleared together with the values, so a test that wants to check parameterIDs
        // must do so before it calls take().
        parameterIDs.clear();
        return std::exchange (values, {});
    }

    juce::StringArray parameterIDs;
    Values values;
};

class ParameterAttachmentTest : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        // The id must exist: getParameter returns null for an unknown one, and it is dereferenced
        // here. Tests of unknown ids hand the text straight to the attachment instead.
        return *processor.getValueTreeState().getParameter (id);
    }

    float realValue (const juce::String& id) { return testsupport::realValueOf (parameter (id)); }

    // Changes the parameter as the host would, on the message thread.
    void hostSets (const juce::String& id, float real) { testsupport::setFromHost (parameter (id), real); }

    // The host recording is looked up by parameter index, not by ID.
    int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }

    QuellwortTemplateAudioProcessor processor;
    // Declared after the processor because it is built from it, and so also destroyed before it.
    // The attachments are locals of the tests, so they are gone before any of these members.
    testsupport::HostRecording host{processor};
    RecordingListener widget;
};

TEST_F (ParameterAttachmentTest, SetListenerDeliversTheCurrentValueAtOnce)
{
    // Moved away from the default of 16 first, so that a delivery of 8 can only be the current
    // value.
    hostSets (ids::sequencerRateDenomId, 8.0f);
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateDenomId);
    EXPECT_EQ (widget.take(), Values{}) << "construction alone delivers nothing";

    attachment.setListener (&widget);
    EXPECT_EQ (widget.parameterIDs, juce::StringArray (ids::sequencerRateDenomId));
    EXPECT_EQ (widget.take(), Values{8.0f});

    attachment.setListener (nullptr);
    // Changed while nobody listens, so the 4 that arrives below comes from setListener reading the
    // current value, not from this change.
    hostSets (ids::sequencerRateDenomId, 4.0f);
    EXPECT_EQ (widget.take(), Values{}) << "no listener, no delivery";

    attachment.setListener (&widget);
    EXPECT_EQ (widget.take(), Values{4.0f});
}

TEST_F (ParameterAttachmentTest, ChangesOnTheMessageThreadArriveBeforeTheCallReturns)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateNumId);
    attachment.setListener (&widget);
    // Drops the value that setListener has just delivered; otherwise it would be counted with the
    // changes below.
    widget.take();

    hostSets (ids::sequencerRateNumId, 7.0f);
    EXPECT_EQ (widget.take(), Values{7.0f});

    // A widget has to expect parameterChanged while it is still inside its own call to setValue.
    attachment.setValue (3.0f);
    EXPECT_EQ (widget.take(), Values{3.0f}) << "a widget's own write comes straight back to it";
}

TEST_F (ParameterAttachmentTest, AGestureReachesTheHostAsBeginValueEnd)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::patternNumberId);
    host.clear();

    attachment.beginGesture();
    // The value must differ from the default pattern, 1, because an unchanged value is not sent
    // and the middle event would be missing.
    attachment.setValue (3.0f);
    attachment.endGesture();

    const auto events = host.forParameter (indexOf (ids::patternNumberId));
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].kind, Kind::begin);
    EXPECT_EQ (events[1].kind, Kind::value);
    // The host sees the position within the range: (3 - 1) / (8 - 1) = 2/7.
    EXPECT_FLOAT_EQ (events[1].normalisedValue, 2.0f / 7.0f) << "pattern 3 of 1 to 8";
    EXPECT_EQ (events[2].kind, Kind::end);
    EXPECT_EQ (host.events.size(), 3u) << "no other parameter is touched";
}

TEST_F (ParameterAttachmentTest, AValueThatSnapsToTheCurrentOneIsNotSent)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateDenomId);
    attachment.setListener (&widget);
    widget.take();
    host.clear();

    // The default is 16; each of these snaps to it.
    attachment.setValue (16.0f);
    // The range holds whole numbers, so 16.3 and 15.6 both become 16. The comparison with the
    // current value therefore has to come after the snapping.
    attachment.setValue (16.3f);
    attachment.setValue (15.6f);
    // Feeding the parameter's own normalised value back must not count as a change either, even
    // after conversion to real units and back.
    attachment.setNormalisedValue (parameter (ids::sequencerRateDenomId).getValue());
    EXPECT_EQ (widget.take(), Values{});
    EXPECT_TRUE (host.events.empty());

    // 17.4 snaps to 17, which differs from 16 and goes out. It is a single event because setValue
    // does not open a gesture by itself.
    attachment.setValue (17.4f);
    EXPECT_EQ (widget.take(), Values{17.0f}) << "delivered snapped";
    EXPECT_EQ (host.events.size(), 1u);
}

TEST_F (ParameterAttachmentTest, NormalisedValuesOutsideZeroToOneSetTheLimits)
{
    struct Case
    {
        juce::String id;
        float minimum, maximum;
    };

    for (const auto& c :
         {Case{ids::sequencerRateDenomId, 1.0f, 32.0f}, Case{ids::envelopeDepthId, 0.0f, 200.0f},
          Case{ids::envelopeShapeId, -100.0f, 100.0f}, Case{ids::envelopeLagId, 1.0f, 300.0f}})
    {
        SCOPED_TRACE (c.id);
        Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), c.id);

        // Values beyond either end are limited, not ignored or wrapped: -0.5 acts as 0 and 1.7 as
        // 1.
        attachment.setNormalisedValue (-0.5f);
        EXPECT_EQ (realValue (c.id), c.minimum);
        attachment.setNormalisedValue (1.7f);
        EXPECT_EQ (realValue (c.id), c.maximum);
    }
}

TEST_F (ParameterAttachmentTest, ResetToDefaultSetsEachParametersDefault)
{
    struct Case
    {
        juce::String id;
        float defaultValue;
    };

    for (const auto& c : {Case{ids::patternNumberId, 1.0f}, Case{ids::sequencerRateNumId, 1.0f},
                          Case{ids::sequencerRateDenomId, 16.0f}, Case{ids::sequencerSwingId, 50.0f},
                          Case{ids::envelopeShapeId, 0.0f}, Case{ids::envelopeLagId, 5.0f},
                          Case{ids::envelopeDepthId, 100.0f}})
    {
        SCOPED_TRACE (c.id);
        Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), c.id);
        attachment.setNormalisedValue (1.0f);
        // Makes sure that the parameter has really left its default; otherwise the check after the
        // reset would pass even if the reset did nothing.
        ASSERT_GT (std::abs (realValue (c.id) - c.defaultValue), 0.5f);

        attachment.resetToDefault();
        EXPECT_EQ (realValue (c.id), c.defaultValue);
    }
}

TEST_F (ParameterAttachmentTest, ABurstOfAutomationFromAnotherThreadArrivesOnceWithTheLastValue)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateDenomId);
    attachment.setListener (&widget);
    widget.take();

    // The last value, 24, is not the largest, and 32 comes just before it, so the result below can
    // only mean the latest value.
    testsupport::setFromAnotherThread (parameter (ids::sequencerRateDenomId),
                                       {1.0f, 5.0f, 9.0f, 2.0f, 30.0f, 12.0f, 32.0f, 24.0f});
    EXPECT_EQ (widget.take(), Values{}) << "nothing reaches the widget off the message thread";

    // The waiting update is delivered only while the message loop runs. Eight changes lead to one
    // call, so a widget must not count on seeing the steps between.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (widget.take(), Values{24.0f});
}

TEST_F (ParameterAttachmentTest, APendingUpdateDiesWithTheAttachment)
{
    // Held by pointer so that the attachment can be destroyed in the middle of the test while the
    // widget lives on.
    auto attachment =
        std::make_unique<Quellwort_ParameterAttachment> (processor.getValueTreeState(), ids::envelopeDepthId);
    attachment->setListener (&widget);
    widget.take();

    testsupport::setFromAnotherThread (parameter (ids::envelopeDepthId), {50.0f});
    // Destroyed before the message loop has run, so the update is still waiting. Delivering it
    // later would use a deleted attachment.
    attachment.reset();

    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (widget.take(), Values{});
}

TEST_F (ParameterAttachmentTest, AnUnknownIdIgnoresEveryCall)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), "NoSuchParameter");
    host.clear();

    attachment.setListener (&widget);
    attachment.beginGesture();
    attachment.setValue (3.0f);
    attachment.setNormalisedValue (0.7f);
    attachment.resetToDefault();
    attachment.endGesture();

    EXPECT_FALSE (attachment.isAttached());
    EXPECT_EQ (attachment.getParameterID(), juce::String());
    EXPECT_EQ (attachment.getNumSteps(), 0);
    EXPECT_EQ (widget.take(), Values{});
    // Even beginGesture and endGesture must stay silent, so the host never sees a gesture for a
    // parameter that is not there.
    EXPECT_TRUE (host.events.empty());
}

TEST_F (ParameterAttachmentTest, DetachIgnoresEveryCallUntilAttachToBindsAgain)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateDenomId);
    attachment.setListener (&widget);
    // One step for each whole number from 1 to 32.
    EXPECT_EQ (attachment.getNumSteps(), 32);

    attachment.detach();
    // Emptied only after detach, so the value from setListener and anything detach itself might
    // cause are left out of the checks below.
    widget.take();
    host.clear();

    EXPECT_FALSE (attachment.isAttached());
    EXPECT_EQ (attachment.getParameterID(), juce::String());
    EXPECT_EQ (attachment.getNumSteps(), 0);
    attachment.setValue (3.0f);
    attachment.resetToDefault();
    hostSets (ids::sequencerRateDenomId, 8.0f);
    EXPECT_EQ (host.events.size(), 1u) << "only the host's own change";
    EXPECT_EQ (widget.take(), Values{}) << "detach also forgets the listener";

    attachment.attachTo (ids::sequencerRateDenomId);
    EXPECT_TRUE (attachment.isAttached());
    EXPECT_EQ (attachment.getParameterID(), ids::sequencerRateDenomId);
    EXPECT_EQ (widget.take(), Values{}) << "attachTo sends no value";

    // The listener has to be set again after detach. It then receives 8, the value that the host
    // set while nothing was attached.
    attachment.setListener (&widget);
    EXPECT_EQ (widget.take(), Values{8.0f});
}

TEST_F (ParameterAttachmentTest, AttachToAnotherIdMovesTheBindingAndKeepsTheListener)
{
    Quellwort_ParameterAttachment attachment (processor.getValueTreeState(), ids::sequencerRateDenomId);
    attachment.setListener (&widget);
    attachment.attachTo (ids::sequencerRateNumId);
    // Empties the recorded IDs as well, so that the check further down sees only the new
    // parameter's ID.
    widget.take();

    hostSets (ids::sequencerRateDenomId, 4.0f);
    EXPECT_EQ (widget.take(), Values{}) << "the old parameter no longer reaches the widget";

    hostSets (ids::sequencerRateNumId, 3.0f);
    EXPECT_EQ (widget.parameterIDs, juce::StringArray (ids::sequencerRateNumId));
    EXPECT_EQ (widget.take(), Values{3.0f});

    // An unknown id still ends the old binding: the attachment is left unattached and does not
    // fall back to the previous parameter, whose next change goes unheard.
    attachment.attachTo ("NoSuchParameter");
    EXPECT_FALSE (attachment.isAttached());
    hostSets (ids::sequencerRateNumId, 5.0f);
    EXPECT_EQ (widget.take(), Values{});
}
} // namespace
