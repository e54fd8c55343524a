/*
 * Pins down how parameter values turn into display text and into positions from 0 to 1, working
 * from the inside out. Table-driven cases call the conversion functions directly, the builder
 * tests then go through a single parameter object, and the processor tests read the complete set
 * back from a constructed processor and its value tree store. Many comparisons are exact on
 * purpose: a default that moved by one float step on its way to a position and back would
 * otherwise go unnoticed. The tests share only constant tables, so they may run in any order.
 */
#include "engine/ParameterBuilders.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The parameter toolkit and the seven parameters as the processor builds them.
namespace
{
using quellwort::RangeKind;
using quellwort::ValueTextKind;

// One expected text for one value. The tables hold the boundary values of each format, so a change
// to rounding or to a unit switch should show up as a single failing row.
struct TextCase
{
    ValueTextKind kind;
    float value;
    const char* text;
};

const TextCase textCases[]{
    {ValueTextKind::integer, 16.0f, "16"},
    {ValueTextKind::integer, 0.0f, "0"},
    {ValueTextKind::integer, 2.9f, "2"},
    {ValueTextKind::integer, -2.9f, "-2"},
    {ValueTextKind::signedDecibels, -6.0f, "- 6.0 dB"},
    {ValueTextKind::signedDecibels, 6.0f, "+ 6.0 dB"},
    {ValueTextKind::signedDecibels, 0.0f, "0.0 dB"},
    {ValueTextKind::signedDecibels, -0.0f, "0.0 dB"},
    {ValueTextKind::degrees, -90.0f, "90.0 deg"},
    {ValueTextKind::degrees, 45.0f, "45.0 deg"},
    {ValueTextKind::hertz, 5.0f, "5.00 Hz"},
    {ValueTextKind::hertz, 9.996f, "10.00 Hz"},
    {ValueTextKind::hertz, 10.0f, "10.0 Hz"},
    {ValueTextKind::hertz, 440.0f, "440.0 Hz"},
    {ValueTextKind::hertz, 999.96f, "1000.0 Hz"},
    {ValueTextKind::hertz, 1000.0f, "1.00 kHz"},
    {ValueTextKind::hertz, 1500.0f, "1.50 kHz"},
    {ValueTextKind::signedHertz, 0.0f, "0.00 Hz"},
    {ValueTextKind::signedHertz, -2.5f, "- 2.50 Hz"},
    {ValueTextKind::signedHertz, 2.5f, "+ 2.50 Hz"},
    {ValueTextKind::milliseconds, 1.0f, "1.0 ms"},
    {ValueTextKind::milliseconds, 5.0f, "5.0 ms"},
    {ValueTextKind::milliseconds, 49.94f, "49.9 ms"},
    {ValueTextKind::milliseconds, 49.96f, "50.0 ms"},
    {ValueTextKind::milliseconds, 50.0f, "50 ms"},
    {ValueTextKind::milliseconds, 50.94f, "50 ms"},
    {ValueTextKind::milliseconds, 99.96f, "100 ms"},
    {ValueTextKind::milliseconds, 127.14f, "127 ms"},
    {ValueTextKind::milliseconds, 127.140625f, "127 ms"},
    {ValueTextKind::milliseconds, 300.0f, "300 ms"},
    {ValueTextKind::percent, 50.0f, "50.0 %"},
    {ValueTextKind::percent, 66.66f, "66.7 %"},
    {ValueTextKind::percent, 200.0f, "200.0 %"},
    {ValueTextKind::signedPercent, -100.0f, "- 100.0 %"},
    {ValueTextKind::signedPercent, 25.0f, "+ 25.0 %"},
    {ValueTextKind::signedPercent, 0.0f, "0.0 %"},
    {ValueTextKind::signedPercent, -0.0f, "0.0 %"},
    {ValueTextKind::signedPercent, -0.04f, "- 0.0 %"},
    {ValueTextKind::signedPercent, 0.04f, "+ 0.0 %"},
    {ValueTextKind::direction, -0.5f, "0.50 rev"},
    {ValueTextKind::direction, 0.5f, "0.50 fwd"},
    {ValueTextKind::direction, 0.0f, "stop"},
    {ValueTextKind::direction, -0.0f, "stop"},
    {ValueTextKind::character, 0.0f, "Lo-Fi"},
    {ValueTextKind::character, 1.0f, "Vintage"},
    {ValueTextKind::character, 2.0f, "Modern"},
    {ValueTextKind::character, 1.5f, ""},
    {ValueTextKind::character, 3.0f, ""},
};

TEST (ValueText, EveryKindWritesItsWorkedValuesWhateverTheMaximumLength)
{
    for (const auto& c : textCases)
    {
        const auto toText = quellwort::makeValueToText (c.kind);
        // A length of 1 is shorter than nearly all of the texts, so a formatter that cut its
        // output to the requested length would fail here, for example by writing "1" for 16.
        for (const int maximumLength : {1, 100})
            EXPECT_EQ (toText (c.value, maximumLength), c.text)
                << "kind " << (int) c.kind << ", value " << c.value << ", maximum length " << maximumLength;
    }
}

// Converting a float to an int that cannot hold it is undefined behaviour in C++, so the function
// has to test the value before the cast. These three inputs cover not a number, infinity and a
// finite value that is too large.
TEST (ValueText, IntegerTextOfAValueNoIntHoldsIsZeroNotACrash)
{
    const auto toText = quellwort::makeValueToText (ValueTextKind::integer);
    EXPECT_EQ (toText (std::numeric_limits<float>::quiet_NaN(), 100), "0");
    EXPECT_EQ (toText (std::numeric_limits<float>::infinity(), 100), "0");
    // 3.0e9 is above 2147483647, the largest 32-bit int. The expected text is "0" and not the
    // nearest int, so out-of-range values are replaced, not limited.
    EXPECT_EQ (toText (3.0e9f, 100), "0");
}

// One point on a curve, used in both directions by the same test.
struct RangeCase
{
    RangeKind kind;
    float start, end;
    float position, value; // position -> value and value -> position
};

// The curve is applied to the position and then stretched over the range. Cube from 1 to 300 at
// 0.25: 0.25^3 = 0.015625, times 299 is 4.671875, plus 1 is 5.671875. The symmetric kinds bend
// outwards from the middle: 0.75 lies halfway from the centre to the end, so the square gives
// 0.5^2 * 100 = 25 and the cube 0.5^3 * 100 = 12.5, with the sign mirrored below 0.5. All these
// values are exact in binary.
const RangeCase rangeCases[]{
    {RangeKind::linear, 20.0f, 80.0f, 0.0f, 20.0f},
    {RangeKind::linear, 20.0f, 80.0f, 0.5f, 50.0f},
    {RangeKind::linear, 20.0f, 80.0f, 1.0f, 80.0f},
    {RangeKind::square, 0.0f, 100.0f, 0.5f, 25.0f},
    {RangeKind::square, 0.0f, 100.0f, 1.0f, 100.0f},
    {RangeKind::symmetricSquare, -100.0f, 100.0f, 0.5f, 0.0f},
    {RangeKind::symmetricSquare, -100.0f, 100.0f, 0.75f, 25.0f},
    {RangeKind::symmetricSquare, -100.0f, 100.0f, 0.25f, -25.0f},
    {RangeKind::cube, 1.0f, 300.0f, 0.0f, 1.0f},
    {RangeKind::cube, 1.0f, 300.0f, 0.25f, 5.671875f},
    {RangeKind::cube, 1.0f, 300.0f, 0.5f, 38.375f},
    {RangeKind::cube, 1.0f, 300.0f, 0.75f, 127.140625f},
    {RangeKind::cube, 1.0f, 300.0f, 1.0f, 300.0f},
    {RangeKind::symmetricCube, -100.0f, 100.0f, 0.5f, 0.0f},
    {RangeKind::symmetricCube, -100.0f, 100.0f, 0.75f, 12.5f},
    {RangeKind::symmetricCube, -100.0f, 100.0f, 0.25f, -12.5f},
    {RangeKind::symmetricCube, -100.0f, 100.0f, 1.0f, 100.0f},
};

TEST (RangeKinds, MapTheWorkedPositionsBothWays)
{
    for (const auto& c : rangeCases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << (int) c.kind << ", position " << c.position);
        // Exact equality works in this direction because the positions are binary fractions and
        // their powers lose nothing.
        EXPECT_EQ (quellwort::makeConvertFrom0To1 (c.kind) (c.start, c.end, c.position), c.value);
        // The way back takes a root, which is rounded, so a small tolerance is allowed here.
        EXPECT_NEAR (quellwort::makeConvertTo0To1 (c.kind) (c.start, c.end, c.value), c.position, 1.0e-6f);
    }
}

TEST (RangeKinds, ValuesOutsideTheRangeAreLimitedBeforeTheCurve)
{
    // All five kinds run through the same checks, because limiting has to give the range's ends
    // whatever the curve's shape.
    for (const auto kind : {RangeKind::linear, RangeKind::square, RangeKind::symmetricSquare, RangeKind::cube,
                            RangeKind::symmetricCube})
    {
        SCOPED_TRACE ((int) kind);
        const auto to0To1 = quellwort::makeConvertTo0To1 (kind);
        const auto from0To1 = quellwort::makeConvertFrom0To1 (kind);
        EXPECT_EQ (to0To1 (1.0f, 300.0f, 400.0f), 1.0f);
        EXPECT_EQ (to0To1 (1.0f, 300.0f, 0.0f), 0.0f);
        // Without a limit, position 1.5 on the linear kind would give 1 + 299 * 1.5 = 449.5.
        EXPECT_EQ (from0To1 (1.0f, 300.0f, 1.5f), 300.0f);

        // The framework limits a position to [0, 1] before it calls the from-0..1 side.
        const juce::NormalisableRange<float> range (1.0f, 300.0f, from0To1, to0To1);
        // A negative position needs the limit as much as a large one: squaring -0.5 would give
        // +0.25 and so a value of 75.75, well inside the range and hard to spot.
        EXPECT_EQ (range.convertFrom0to1 (-0.5f), 1.0f);
        EXPECT_EQ (range.convertFrom0to1 (1.5f), 300.0f);
    }
}

// A restored value goes to a position and back on its way into the parameter store; every value
// the from-0..1 side produces must come back as itself, and any other value must settle at once.
TEST (RangeKinds, AValueTakenToItsPositionAndBackIsStable)
{
    struct Range
    {
        RangeKind kind;
        float start, end;
    };

    for (const auto& r :
         {Range{RangeKind::cube, 1.0f, 300.0f}, Range{RangeKind::linear, 20.0f, 80.0f},
          Range{RangeKind::linear, -100.0f, 100.0f}, Range{RangeKind::linear, 0.0f, 200.0f},
          Range{RangeKind::square, 0.0f, 100.0f}, Range{RangeKind::symmetricSquare, -100.0f, 100.0f},
          Range{RangeKind::symmetricCube, -100.0f, 100.0f}})
    {
        SCOPED_TRACE (testing::Message()
                      << "kind " << (int) r.kind << " from " << r.start << " to " << r.end);
        const auto to0To1 = quellwort::makeConvertTo0To1 (r.kind);
        const auto from0To1 = quellwort::makeConvertFrom0To1 (r.kind);
        // Takes a real value to its position and back, using the range of the current case.
        const auto roundTrip = [&] (float value)
        { return from0To1 (r.start, r.end, to0To1 (r.start, r.end, value)); };

        // Failures are counted and checked once after the loop, so a broken curve reports a total
        // instead of up to a hundred thousand separate messages.
        int moved = 0, unsettled = 0;
        constexpr int count = 100000;

        // The upper bound is included, so positions 0 and 1 are both tested.
        for (int i = 0; i <= count; ++i)
        {
            // A value made by the from-0..1 side is already on the grid of reachable values, so a
            // single round trip has to return the identical float.
            const auto produced = from0To1 (r.start, r.end, (float) i / count);
            moved += roundTrip (produced) != produced ? 1 : 0;

            // Sweeps from a tenth of the range below the start to a tenth above the end. For 1 to
            // 300 that is -28.9 to 329.9, so limiting takes part in the round trip too.
            const auto outside = r.start + (r.end - r.start) * (-0.1f + 1.2f * (float) i / count);
            // The first trip may move an arbitrary value to a neighbouring float or to an end of
            // the range. The second trip must then change nothing, or repeated saving and loading
            // could make a value drift.
            const auto settled = roundTrip (outside);
            unsettled += roundTrip (settled) != settled ? 1 : 0;
        }

        EXPECT_EQ (moved, 0);
        EXPECT_EQ (unsettled, 0);
    }
}

TEST (RangeKinds, LagDefaultSitsAtTheCubeRootPosition)
{
    // 5 ms of 1 to 300 ms is 4 / 299 of the range, 0.013377926 in single precision. Raised to the
    // float nearest a third (0.33333334, a little above it) that is 0.237390265, whose value is
    // 299 * 0.237390265^3 + 1 = 4.99999905 ms, not 5. The next float up, 0.23739028 (the cube root
    // in single precision), gives exactly 5 ms, so that is the position handed out: the default
    // comes back as itself.
    const auto cube = RangeKind::cube;
    const auto position = quellwort::makeConvertTo0To1 (cube) (1.0f, 300.0f, 5.0f);
    EXPECT_EQ (position, 0.23739028f);
    EXPECT_EQ (quellwort::makeConvertFrom0To1 (cube) (1.0f, 300.0f, position), 5.0f);
    // Shows that the neighbouring lower position really gives a different value, so the exact
    // position checked above matters.
    EXPECT_EQ (quellwort::makeConvertFrom0To1 (cube) (1.0f, 300.0f, 0.237390265f), 4.99999905f);
}

TEST (ParameterBuilders, FloatParameterUsesTheKindsAndTheFrameworkTextReading)
{
    const auto made = quellwort::makeFloatParameter ("EnvelopeShape", "Envelope Shape", -100.0f, 100.0f, 0.0f,
                                                     ValueTextKind::signedPercent, RangeKind::linear);
    // The typed pointer in made is still needed below, because the range member belongs to the
    // float parameter and not to this base class.
    juce::RangedAudioParameter* shape = made.get(); // as the store and the hosts see it
    EXPECT_EQ (shape->getParameterID(), "EnvelopeShape");
    EXPECT_EQ (shape->getVersionHint(), 0);
    EXPECT_EQ (shape->getName (100), "Envelope Shape");
    EXPECT_EQ (shape->getLabel(), "");
    EXPECT_EQ (shape->getCategory(), juce::AudioProcessorParameter::genericParameter);
    // The default is given as a real value but reported as a position: 0 in -100 to 100 lies at (0
    // + 100) / 200 = 0.5.
    EXPECT_FLOAT_EQ (shape->getDefaultValue(), 0.5f);
    // An interval of 0 means no snapping to steps, and a skew of 1 leaves the framework's own
    // curve flat, so all bending comes from the conversion functions.
    EXPECT_EQ (made->range.interval, 0.0f);
    EXPECT_EQ (made->range.skew, 1.0f);
    // Position 0.625 is -100 + 200 * 0.625 = 25.
    EXPECT_EQ (shape->getText (0.625f, 100), "+ 25.0 %");

    // The framework reads typed text as a plain number: a space after a sign reads as 0.
    EXPECT_FLOAT_EQ (shape->getValueForText ("+ 25.0 %"), 0.5f);
    // So the parameter's own signed text does not read back as the value it shows; it lands on 0,
    // at the middle position.
    EXPECT_FLOAT_EQ (shape->getValueForText ("- 25.0 %"), 0.5f);
    EXPECT_FLOAT_EQ (shape->getValueForText ("25"), 0.625f);
    // With no space after the sign, the number is read in full: (-25 + 100) / 200 = 0.375. The
    // unit behind it is ignored.
    EXPECT_FLOAT_EQ (shape->getValueForText ("-25 %"), 0.375f);

    const auto madeSwing = quellwort::makeFloatParameter ("SequencerSwing", "Seq Swing", 20.0f, 80.0f, 50.0f,
                                                          ValueTextKind::percent, RangeKind::linear);
    juce::RangedAudioParameter* swing = madeSwing.get();
    // (45 - 20) / (80 - 20) = 25 / 60.
    EXPECT_FLOAT_EQ (swing->getValueForText ("45 %"), 25.0f / 60.0f);
    // 95 lies above the maximum of 80 and is limited to the end of the range.
    EXPECT_FLOAT_EQ (swing->getValueForText ("95 %"), 1.0f);
}

TEST (ParameterBuilders, IntParameterWritesPlainWholeNumbers)
{
    // 1 to 32 has 31 steps between its 32 values, which is why the positions below are fractions
    // of 31.
    const auto made = quellwort::makeIntParameter ("SequencerRateDenom", "Seq Rate Denom", 1, 32, 16);
    juce::RangedAudioParameter* denominator = made.get();
    EXPECT_EQ (denominator->getParameterID(), "SequencerRateDenom");
    EXPECT_EQ (denominator->getVersionHint(), 0);
    EXPECT_EQ (denominator->getLabel(), "");
    EXPECT_EQ (made->get(), 16);
    EXPECT_EQ (denominator->getText (0.0f, 100), "1");
    EXPECT_EQ (denominator->getText (1.0f, 100), "32");
    // 16 is 15 steps above the minimum. The length of 1 again checks that the text is not cut.
    EXPECT_EQ (denominator->getText (15.0f / 31.0f, 1), "16");
    EXPECT_FLOAT_EQ (denominator->getValueForText ("8"), 7.0f / 31.0f);
}

TEST (ProcessorParameters, HostSeesSevenParametersInOrderWithTheirTexts)
{
    const auto& cases = testsupport::parameterTable;

    QuellwortTemplateAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // This has to stop the test on a mismatch, since the loop uses the parameter index to read the
    // table.
    ASSERT_EQ (parameters.size(), (int) std::size (cases));
    // A null pointer tells the host that the processor offers no bypass parameter of its own.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& c = cases[i];
        // The processor's list holds base class pointers, and the parameter ID is only available
        // on the derived class.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (c.name);

        EXPECT_EQ (parameter->getParameterID(), c.id);
        EXPECT_EQ (parameter->getName (100), c.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 100), c.atDefault);
        EXPECT_EQ (parameter->getText (0.0f, 100), c.atZero);
        EXPECT_EQ (parameter->getText (1.0f, 100), c.atOne);
        // Compares addresses: the store has to hand out the very object the host sees, not another
        // one with the same ID.
        EXPECT_EQ (processor.getValueTreeState().getParameter (c.id), parameter);
    }
}

TEST (ProcessorParameters, DefaultsAreRealValuesAtTheirPositions)
{
    QuellwortTemplateAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    namespace ids = quellwort::PluginConstants;

    // Pairs each ID with its default in real units, not as a position. The IDs are held by
    // pointer, so they are not copied.
    const std::pair<const juce::String*, float> defaults[]{
        {&ids::patternNumberId, 1.0f},       {&ids::sequencerRateNumId, 1.0f},
        {&ids::sequencerRateDenomId, 16.0f}, {&ids::sequencerSwingId, 50.0f},
        {&ids::envelopeShapeId, 0.0f},       {&ids::envelopeLagId, 5.0f},
        {&ids::envelopeDepthId, 100.0f},
    };

    // The raw value is what the store publishes through an atomic, so it is checked without going
    // through text or a position.
    for (const auto& [id, value] : defaults)
        EXPECT_EQ (state.getRawParameterValue (*id)->load(), value) << *id;

    // Ties the real parameter to the position worked out in the lag test above. The lower
    // neighbour would publish 4.99999905 instead of 5.
    EXPECT_EQ (state.getParameter (ids::envelopeLagId)->getDefaultValue(), 0.23739028f);
    EXPECT_EQ (state.getParameter (ids::sequencerSwingId)->getDefaultValue(), 0.5f);
    EXPECT_EQ (state.getParameter (ids::envelopeShapeId)->getDefaultValue(), 0.5f);
    EXPECT_EQ (state.getParameter (ids::envelopeDepthId)->getDefaultValue(), 0.5f);
}

// Only the branch for the platform being built is compiled, so a path changed for another system
// shows up only when the tests are built there.
TEST (PluginConstants, NamesVersionAndSharedPresetFolderOnThisPlatform)
{
    namespace c = quellwort::PluginConstants;
    EXPECT_EQ (c::makerName, "Quellwort");
    EXPECT_EQ (c::productName, "Tolvane v3");
    EXPECT_EQ (c::versionString, "3.0.2");
    EXPECT_EQ (c::presetWildcard, "*.qw");

    // Written out by hand: the platform's shared-data folder, then "Quellwort/Tolvane v3/Presets",
    // and the default preset "Factory/Default.qw" inside that.
#if JUCE_WINDOWS
    EXPECT_EQ (c::sharedDataPrefix, "C:/Program Files/Common Files/");
    EXPECT_EQ (c::presetFolder, "C:/Program Files/Common Files/Quellwort/Tolvane v3/Presets");
    EXPECT_EQ (c::defaultPresetFile,
               "C:/Program Files/Common Files/Quellwort/Tolvane v3/Presets/Factory/Default.qw");
#elif JUCE_MAC
    // The prefix ends in a slash, while the preset folder does not. Whatever joins them has to
    // keep this, or a separator is doubled or lost.
    EXPECT_EQ (c::sharedDataPrefix, "/Library/Application Support/");
    EXPECT_EQ (c::presetFolder, "/Library/Application Support/Quellwort/Tolvane v3/Presets");
    EXPECT_EQ (c::defaultPresetFile,
               "/Library/Application Support/Quellwort/Tolvane v3/Presets/Factory/Default.qw");
#else
    EXPECT_EQ (c::sharedDataPrefix, "/usr/share/");
    EXPECT_EQ (c::presetFolder, "/usr/share/Quellwort/Tolvane v3/Presets");
    EXPECT_EQ (c::defaultPresetFile, "/usr/share/Quellwort/Tolvane v3/Presets/Factory/Default.qw");
#endif
}
} // namespace

namespace
{
// A limit built from plain comparisons can let not a number through, because each comparison with
// it is false. The conversions therefore need to deal with it explicitly.
TEST (RangeKinds, AValueThatIsNotANumberLandsInsideTheRange)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto kind : {RangeKind::linear, RangeKind::square, RangeKind::symmetricSquare, RangeKind::cube,
                            RangeKind::symmetricCube})
    {
        SCOPED_TRACE ((int) kind);
        const auto position = quellwort::makeConvertTo0To1 (kind) (1.0f, 300.0f, nan);
        const auto value = quellwort::makeConvertFrom0To1 (kind) (1.0f, 300.0f, nan);
        // Only membership of the range is required, not a particular value. Not a number would
        // fail both comparisons and so fail the check.
        EXPECT_TRUE (position >= 0.0f && position <= 1.0f) << position;
        EXPECT_TRUE (value >= 1.0f && value <= 300.0f) << value;
    }
}

TEST (ProcessorParameters, NoHostValueOrStoredTextMakesARawValueNotANumber)
{
    QuellwortTemplateAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    // Checks both forms of each parameter, since the store's raw value and the parameter's own
    // position are read from different places and either could carry the bad number.
    auto expectFiniteRawValues = [&] (const char* how)
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
            EXPECT_TRUE (std::isfinite (state.getRawParameterValue (id)->load())) << how << ": " << id;
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << how << ": " << id;
        }
    };

    // Every parameter gets the bad value before anything is checked, so the check also sees the
    // state after all notifications have run.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    expectFiniteRawValues ("host value");

    // The framework reads "nan" in a stored parameter value as not a number.
    juce::ValueTree stored ("Parameters");
    for (auto* parameter : processor.getParameters())
    {
        juce::ValueTree entry ("PARAM");
        // The store matches entries to parameters by these property names. Under other names the
        // text would never reach a parameter, and the test would pass without testing anything.
        entry.setProperty ("id", dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID(),
                           nullptr);
        entry.setProperty ("value", "nan", nullptr);
        stored.appendChild (entry, nullptr);
    }
    // Replacing the state takes the route of a restored session, which does not pass through the
    // host call tested above.
    state.replaceState (stored);
    expectFiniteRawValues ("stored text");
}
} // namespace
