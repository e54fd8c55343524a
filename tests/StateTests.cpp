/*
 * Drives a whole processor through the state a host saves and reopens, and through hand-written
 * documents no host would produce. Text is wrapped into a binary block and handed to the
 * processor; parameters, pattern data, preset path and pending change messages are then read back,
 * or the state is written out again and compared as text. Bad input has to leave all of that as it
 * was, while an incomplete but readable document is applied entry by entry. Where a test needs to
 * show that a value came from the document and not from the instance, it starts from other values
 * or from a second processor.
 */
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/HostParameters.h"
#include "support/StateSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;
using quellwort::PatternData;
namespace PluginConstants = quellwort::PluginConstants;

namespace
{
// Shared by the documents fed in and by the text expected back from a fresh instance, so a change
// here alters both sides.
const juce::String declaration{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"};

// A host state document around the given children.
juce::String stateDocument (const juce::String& children, const juce::String& rootAttributes = {})
{
    // The attributes follow the tag name directly, so a caller has to bring the leading space, as
    // in " presetPath=\"/x/Bad.qw\"". Nothing is escaped here; children and attributes must
    // already be valid XML. The single space after the declaration is also what the exact-text
    // test expects from the writer.
    return declaration + " <Quellwort" + rootAttributes + ">" + children + "</Quellwort>";
}

// Gives the value in the parameter's own units, such as 150 for EnvelopeDepth, not the 0 to 1 form
// that getValue() returns.
float parameterValue (QuellwortTemplateAudioProcessor& processor, const juce::String& id)
{
    return rawValueOf (processor.getValueTreeState(), id);
}

// GoogleTest builds a new fixture for each test, so each one begins with an untouched processor.
// Within a test the processor is shared, and what one document leaves behind is the starting point
// for the next.
class StateDocument : public ::testing::Test
{
protected:
    QuellwortTemplateAudioProcessor processor;
    // Has to stay below the processor: members are built in order of declaration, and the counter
    // is constructed from the processor's preset manager. It is also destroyed first, while that
    // manager still exists.
    ChangeCounter changes{processor.getPresetManager()};

    void applyText (const juce::String& text) { applyStateBlock (processor, makeStateBlock (text)); }
};

TEST_F (StateDocument, FreshInstanceWritesTheExactBlock)
{
    const auto block = stateBlockOf (processor);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    const auto size = block.getSize();

    // An assertion that ends the test, because the lines below compute size - 9 and read
    // bytes[size - 1], which need a block larger than its frame: 4 bytes of magic, 4 of length and
    // 1 closing zero.
    ASSERT_GT (size, 9u);
    EXPECT_EQ (0, std::memcmp (bytes, "VC2!", 4));
    // The length counts the text alone, without header and closing zero: 200 bytes of text make a
    // block of 209 bytes with 200 in this field.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (size - 9));
    EXPECT_EQ (bytes[size - 1], 0);

    // The whole text is compared, so the order of attributes, the spacing and the number format
    // are all part of what is fixed here.
    const auto expected = declaration + " <Quellwort presetPath=\"" + PluginConstants::defaultPresetFile +
                          "\">" + freshParametersText (false) + freshSequencerText (false) + "</Quellwort>";
    EXPECT_EQ (textOfStateBlock (block), expected);
}

TEST_F (StateDocument, RoundTripRestoresEverythingBitForBitButLaneSlotsFourToSeven)
{
    fillPatterns (processor.patternData, 0, 7.0f);
    moveParameters (processor, 0.37f);
    // The path mixes characters that XML has to escape, a tab, and UTF-8 sequences of two and four
    // bytes, so a slip in escaping or encoding shows up as a different path.
    processor.getPresetManager().setCurrentPresetPath (juce::String (
        juce::CharPointer_UTF8 ("/home/someone/Pr\xc3\xa4sets/Bass & \"Drums\"\t<1> \xf0\x9f\x8e\xb9.qw")));

    QuellwortTemplateAudioProcessor restored;
    // Other values than the source's, so that an entry which agrees afterwards was carried by the
    // block and one that was not carried is recognisable. The 9.0f is passed on to the final check
    // for that reason.
    fillPatterns (restored.patternData, 5, 9.0f);
    applyStateBlock (restored, stateBlockOf (processor));

    expectCarriedOver (processor, restored, 9.0f);
}

// Each of these is not a state block, does not parse, or belongs to someone else: nothing is
// applied and no change message follows.
struct BadBlock
{
    const char* name;
    juce::MemoryBlock block;
    int sizeAdjustment = 0; // added to the real size when the block is handed over
    // Hands over a null pointer while the size stays that of the real block.
    bool nullData = false;
};

// Takes the block by value, so the caller's copy keeps its true length. The block needs at least
// its eight header bytes.
juce::MemoryBlock withLengthField (juce::MemoryBlock block, juce::uint32 length)
{
    // Element 1 of the block seen as 32-bit words is bytes 4 to 7, right after the magic. The swap
    // makes the stored order little-endian on any machine.
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
    return block;
}

std::vector<BadBlock> badBlocks()
{
    // The cases are cut from a block that would set a preset path if it were accepted, so one that
    // slips through is seen as a changed path.
    const auto valid = makeStateBlock (stateDocument ("", " presetPath=\"/x/Bad.qw\""));
    const auto validText = textOfStateBlock (valid);

    auto wrongMagic = valid;
    // Turns "VC2!" into "VC3!" and leaves length and text correct, so the magic alone decides.
    static_cast<char*> (wrongMagic.getData())[2] = '3';

    // Header without any text: the smallest block whose length field can be read. The half block
    // below also keeps the original length field, which then announces more bytes than follow.
    juce::MemoryBlock eightBytes (valid.getData(), 8);
    juce::MemoryBlock halfBlock (valid.getData(), valid.getSize() / 2);

    // A recursive document-type entity would send the framework's parser round for ever.
    const auto entityLoop =
        declaration + R"(<!DOCTYPE Quellwort [<!ENTITY e "&ae;">]>)" + R"(<Quellwort presetPath="&e;"/>)";

    // Sizes are worked out when the block is handed over: for "negative size" the adjustment is
    // -size - 5, which added to the real size gives -5. The length 0x80000000 is negative when
    // read as a signed 32-bit number. The comment in the last case holds 1 << 20 characters, so
    // that document exceeds a megabyte by its wrapping alone.
    return {
        {"empty", {}},
        {"null data", valid, 0, true},
        {"negative size", valid, -(int) valid.getSize() - 5},
        {"exactly eight bytes", eightBytes},
        {"wrong magic", wrongMagic},
        {"length field zero", withLengthField (valid, 0)},
        {"length field negative", withLengthField (valid, 0x80000000u)},
        {"truncated in the middle", halfBlock},
        {"not xml", makeStateBlock ("presetPath=\"/x/Bad.qw\" is what I would like")},
        {"declaration only", makeStateBlock (declaration)},
        {"foreign root", makeStateBlock (validText.replace ("<Quellwort", "<Other"))},
        {"root in other case", makeStateBlock (validText.replace ("<Quellwort", "<quellwort"))},
        {"root with prefix", makeStateBlock (validText.replace ("<Quellwort", "<QuellwortX"))},
        {"nested a hundred thousand deep", makeStateBlock (deeplyNestedDocument (100000))},
        {"recursive entity", makeStateBlock (entityLoop)},
        {"an attribute given twice",
         makeStateBlock (stateDocument (
             R"(<Parameters><PARAM id="EnvelopeDepth" value="10.0" value="50.0"/></Parameters>)",
             " presetPath=\"/x/Bad.qw\""))},
        {"larger than a megabyte",
         makeStateBlock (stateDocument ("<!--" + juce::String::repeatedString ("x", 1 << 20) + "-->",
                                        " presetPath=\"/x/Bad.qw\""))},
    };
}

TEST_F (StateDocument, BadBlocksChangeNothing)
{
    // One processor takes all the cases in turn, so a change that one of them caused would also be
    // carried into those after it.
    for (const auto& bad : badBlocks())
    {
        SCOPED_TRACE (bad.name);
        expectChangesNothing (processor, changes,
                              [&]
                              {
                                  // Calls the processor directly, because pointer and size must be
                                  // able to disagree with the block that holds the bytes.
                                  processor.setStateInformation (bad.nullData ? nullptr : bad.block.getData(),
                                                                 (int) bad.block.getSize() +
                                                                     bad.sizeAdjustment);
                              });
    }
}

// The framework's parser loops for ever on these; a host opening such a project must not hang.
TEST_F (StateDocument, InstructionsInsideElementsAreRefusedAtOnce)
{
    // Applied even in part, these pieces would show: they carry a preset path, a depth of 150 and
    // a pattern length of 3.
    const auto documents =
        instructionThenTextDocuments ("<Quellwort presetPath=\"/tmp/h.qw\">", "</Quellwort>",
                                      "<Parameters><PARAM id=\"EnvelopeDepth\" "
                                      "value=\"150\"/></Parameters><Sequencer><Pattern length=\"3\">",
                                      "</Pattern></Sequencer>");

    for (const auto& document : documents)
    {
        SCOPED_TRACE (document.name);
        expectChangesNothing (processor, changes, [&] { applyText (document.text); });
    }

    // Before the root, instructions are what every document starts with.
    applyText ("<?xml version=\"1.0\"?><?a?>\n<?b?><Quellwort presetPath=\"/tmp/h.qw\"/>");
    // The counterpart to the refusals above: two instructions and a line break before the root do
    // not stop the path from being taken.
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), "/tmp/h.qw");
}

TEST_F (StateDocument, ReadsExactlyTheBytesAnnounced)
{
    const auto block = makeStateBlock (stateDocument ("", " presetPath=\"/x/Long.qw\""));

    // A length field beyond the data: the block has lost its end, even where the text still
    // looks whole.
    expectChangesNothing (processor, changes,
                          [&] { applyStateBlock (processor, withLengthField (block, 0x7fffffff)); });
    // The smallest overstatement: in a block of 100 bytes, 92 follow the header, and the field
    // announces 93. The true value would be 91, the text without its zero.
    expectChangesNothing (
        processor, changes,
        [&] { applyStateBlock (processor, withLengthField (block, (juce::uint32) block.getSize() - 7)); });

    // Without its closing zero byte the whole text is still there.
    applyStateBlock (processor, juce::MemoryBlock (block.getData(), block.getSize() - 1));
    // Dropping the last byte leaves exactly as many bytes after the header as the length field
    // announces, so nothing counts as lost.
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), "/x/Long.qw");

    // Bytes after the announced length (a wrapper's own tail) are not read.
    juce::MemoryBlock withTail (block);
    // The count of 8 leaves out the zero that ends the literal. The two "<" would break the parse
    // if the tail were read as text.
    withTail.append ("\x01\x02junk<<", 8);
    // The path already is "/x/Long.qw" from the load before. Without moving it away, the last
    // expectation would hold even if the block were ignored.
    processor.getPresetManager().setCurrentPresetPath ("/elsewhere.qw");
    applyStateBlock (processor, withTail);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), "/x/Long.qw");
}

TEST_F (StateDocument, SectionTagsIgnoreCaseButTheRootDoesNot)
{
    applyText (stateDocument (R"(<parameters><PARAM id="EnvelopeDepth" value="150.0"/></parameters>)"
                              R"(<SEQUENCER><Pattern length="5"/></SEQUENCER>)"));

    EXPECT_EQ (parameterValue (processor, "EnvelopeDepth"), 150.0f);
    EXPECT_EQ (parameterValue (processor, "SequencerSwing"), 50.0f); // not in the document: kept
    EXPECT_EQ (processor.patternData.loadLength (0), 5.0f);
    // The document lists one pattern, so the second keeps the 32 it had in a fresh instance.
    EXPECT_EQ (processor.patternData.loadLength (1), 32.0f);
}

TEST_F (StateDocument, PresetPathIsTakenOnlyWhenNotEmpty)
{
    auto& manager = processor.getPresetManager();

    // An empty path counts like an absent one: the default preset stays and no change message is
    // sent.
    applyText (stateDocument ("", " presetPath=\"\""));
    EXPECT_EQ (manager.getCurrentPresetPath(), PluginConstants::defaultPresetFile);
    EXPECT_EQ (changes.deliver(), 0);

    // A preset file's root, handed over as host state: applied, the current preset stays.
    applyText (stateDocument (R"(<Sequencer><Pattern length="3"/></Sequencer>)",
                              " product=\"Tolvane v3\" version=\"3.0.2\""));
    EXPECT_EQ (manager.getCurrentPresetPath(), PluginConstants::defaultPresetFile);
    EXPECT_EQ (processor.patternData.loadLength (0), 3.0f);
    EXPECT_EQ (changes.deliver(), 0);

    // The folder need not exist. The path is stored as given, and the preset name is its file name
    // without the extension.
    applyText (stateDocument ("", " presetPath=\"/no/such/folder/Lead.qw\""));
    EXPECT_EQ (manager.getCurrentPresetPath(), "/no/such/folder/Lead.qw");
    EXPECT_EQ (manager.getPresetName(), "Lead");
    EXPECT_EQ (changes.deliver(), 1);
}

TEST_F (StateDocument, PatternsGoByPositionAndStepsByTheirId)
{
    // Patterns listed with their ids in reverse; in lane 0 the steps run backwards, step 3 comes
    // first under another tag, and ids that only look like 7 are ignored.
    juce::String sequencer = "<Sequencer>";
    // Position and id disagree on purpose: the first pattern listed has id 7 and length 1, and its
    // length has to arrive at pattern 0.
    for (int p = 0; p < 8; ++p)
    {
        sequencer << "<Pattern id=\"" << (7 - p) << "\" length=\"" << (p + 1) << "\">";
        // For step 3 the first entry with that id wins, whatever its tag: 0.25 is kept over the
        // 1.5 and the 9 that follow. The ids are compared as text, so "07" and " 7" do not reach
        // step 7, which gets 3.5 from its own entry further down instead of 9.
        sequencer
            << R"(<LANE id="0"><Other id="3" value="0.25"/><STEP id="07" value="9"/><STEP id=" 7" value="9"/>)";
        for (int s = 31; s >= 0; --s)
            sequencer << "<STEP id=\"" << s << "\" value=\"" << (s * 0.5) << "\"/>";
        sequencer << R"(<STEP id="3" value="9"/></LANE></Pattern>)";
    }
    applyText (stateDocument (sequencer + "</Sequencer>"));

    for (int p = 0; p < 8; ++p)
    {
        EXPECT_EQ (processor.patternData.loadLength (p), (float) (p + 1));
        for (int s = 0; s < 32; ++s)
            EXPECT_EQ (processor.patternData.loadValue (p, 0, s), s == 3 ? 0.25f : (float) s * 0.5f) << s;
    }
}

TEST_F (StateDocument, AbsentOrWordyNumbersStoreZero)
{
    applyText (stateDocument (R"(<Sequencer><Pattern><LANE><STEP id="0"/><STEP id="1" value="many"/>)"
                              R"(<STEP id="2" value="2.5 or so"/></LANE></Pattern></Sequencer>)"));

    // A pattern that is present without a length stores 0, unlike a pattern that is missing
    // altogether, which keeps the length it had.
    EXPECT_EQ (processor.patternData.loadLength (0), 0.0f);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 0), 0.0f);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 1), 0.0f);
    // The number is read up to the first character that cannot belong to it, so "2.5 or so" gives
    // 2.5 and "many" gives 0.
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 2), 2.5f);
}

// The reader's own choice: a pattern, lane or step that the document lacks keeps its entries,
// as a missing "Sequencer" keeps all of them; the rest of the document is still applied.
TEST_F (StateDocument, MissingPatternsLanesAndStepsKeepTheirValues)
{
    fillPatterns (processor.patternData, 3, 7.0f);
    // Taken after the fill and before the load, as the reference for all entries the document does
    // not mention.
    const auto before = ProcessorSnapshot::of (processor);

    juce::String sequencer = "<Sequencer>";
    // Three patterns with gaps at each level: lane 0 lacks step 5, lane 1 has step 0 alone, the
    // further lanes are absent, and so are the patterns from index 3 on.
    for (int p = 0; p < 3; ++p)
    {
        sequencer << R"(<Pattern length="4"><LANE>)";
        for (int s = 0; s < 32; ++s)
            if (s != 5)
                sequencer << "<STEP id=\"" << s << "\" value=\"0.75\"/>";
        sequencer << R"(</LANE><LANE><STEP id="0" value="0.5"/></LANE></Pattern>)";
    }
    applyText (stateDocument (sequencer + "</Sequencer>", " presetPath=\"/x/Partial.qw\""));

    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), "/x/Partial.qw");

    // Walks the flat storage: the lengths of all patterns first, then the values pattern by
    // pattern, 32 to a lane. Entry numPatterns + 37, for example, is pattern 0, lane 1, step 5,
    // which the document does not name.
    for (int i = 0; i < PatternData::size; ++i)
    {
        const bool isLength = i < PatternData::numPatterns;
        const int p = isLength ? i : (i - PatternData::numPatterns) / PatternData::valuesPerPattern;
        const int within = isLength ? 0 : (i - PatternData::numPatterns) % PatternData::valuesPerPattern;
        const int lane = within / 32, s = within % 32;

        // The three cases name what the document sets; whatever falls through must still have the
        // bits of the snapshot. A new entry in the document above needs its own case here.
        if (isLength && p < 3)
            EXPECT_EQ (processor.patternData.load (i), 4.0f);
        else if (! isLength && p < 3 && lane == 0 && s != 5)
            EXPECT_EQ (processor.patternData.load (i), 0.75f);
        else if (! isLength && p < 3 && lane == 1 && s == 0)
            EXPECT_EQ (processor.patternData.load (i), 0.5f);
        else
            EXPECT_EQ (bitsOf (processor.patternData.load (i)), before.patternBits[(size_t) i]) << i;
    }
}

// Numbers beyond any range are stored as read; they survive the next save, and the audio that
// plays them stays finite.
TEST_F (StateDocument, NonFiniteNumbersAreStoredWrittenAndPlayedSafely)
{
    applyText (
        stateDocument (R"(<Sequencer><Pattern length="1e999"><LANE><STEP id="0" value="nan"/>)"
                       R"(<STEP id="1" value="-1e999"/></LANE><LANE><STEP id="0" value="nan"/></LANE>)"
                       R"(<LANE><STEP id="0" value="1e999"/></LANE><LANE><STEP id="0" value="nan"/></LANE>)"
                       R"(</Pattern><Pattern length="nan"/></Sequencer>)"));

    auto& patterns = processor.patternData;
    // isinf does not tell the sign, hence the extra comparison: "1e999" is too large for a double
    // and has to become positive infinity.
    EXPECT_TRUE (std::isinf (patterns.loadLength (0)) && patterns.loadLength (0) > 0);
    EXPECT_TRUE (std::isnan (patterns.loadLength (1)));
    EXPECT_TRUE (std::isnan (patterns.loadValue (0, 0, 0)));
    EXPECT_TRUE (std::isinf (patterns.loadValue (0, 0, 1)) && patterns.loadValue (0, 0, 1) < 0);

    // The writer's spellings "inf", "-inf" and "nan" differ from the "1e999" that was read, so the
    // second instance below shows that the reader understands them too.
    const auto text = textOfStateBlock (stateBlockOf (processor));
    EXPECT_TRUE (text.contains (R"(<Pattern id="0" length="inf">)"));
    EXPECT_TRUE (text.contains (R"(<Pattern id="1" length="nan">)"));
    EXPECT_TRUE (text.contains (R"(<STEP id="1" value="-inf"/>)"));

    QuellwortTemplateAudioProcessor second;
    applyStateBlock (second, stateBlockOf (processor));
    EXPECT_TRUE (std::isnan (second.patternData.loadValue (0, 0, 0)));
    EXPECT_TRUE (std::isinf (second.patternData.loadLength (0)));

    processor.prepareToPlay (48000.0, 256);
    // Plays the two damaged patterns one after the other: pattern 0 with an infinite length,
    // pattern 1 with a length that is not a number.
    for (int pattern = 0; pattern < 2; ++pattern)
    {
        // The host side takes a value from 0 to 1. Eight patterns lie 1/7 apart, so 0 picks the
        // first and 1/7 the second.
        processor.getParameters()[0]->setValueNotifyingHost ((float) pattern / 7.0f);
        juce::AudioBuffer<float> buffer (2, 256);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (channel, i, std::sin ((float) i * 0.1f));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        // Stops at the first bad sample; otherwise one fault could report up to 512 failures for a
        // pattern.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "pattern " << pattern;
    }
}

TEST_F (StateDocument, ParameterValuesWithoutANumberStayWithinTheirRanges)
{
    struct Case
    {
        const char* text;
        float expectedDepth;
    };

    // The cases run on one instance, so the depth has to move up to 200 and back to 0. Infinity
    // lands on the nearer end of the range, while text without a number, and "nan", give 0.
    for (const auto& c :
         {Case{"nan", 0.0f}, Case{"1e999", 200.0f}, Case{"-1e999", 0.0f}, Case{"a lot", 0.0f}})
    {
        SCOPED_TRACE (c.text);
        const auto value = juce::String (c.text);
        applyText (stateDocument ("<Parameters><PARAM id=\"EnvelopeDepth\" value=\"" + value +
                                  "\"/><PARAM id=\"EnvelopeLag\" value=\"" + value + "\"/></Parameters>"));

        EXPECT_EQ (parameterValue (processor, "EnvelopeDepth"), c.expectedDepth);
        // Looks at all parameters, not just the two in the document, so that a bad value reaching
        // a neighbour is noticed too.
        for (auto* parameter : processor.getParameters())
            EXPECT_TRUE (std::isfinite (parameter->getValue()));
        EXPECT_TRUE (std::isfinite (parameterValue (processor, "EnvelopeLag")));
    }
}

// A project opened again in a fresh instance must hold the same values, however often it is
// saved and opened: here 100 001 values across and beyond each parameter's range.
TEST_F (StateDocument, EveryParameterValueSettlesAtItsFirstLoad)
{
    auto& manager = processor.getPresetManager();
    const auto& parameters = processor.getParameters();

    // ids, ranges and the processor's parameters share one index: entry k of each belongs to the
    // same parameter, and the loops below rely on it.
    std::vector<juce::String> ids;
    std::vector<juce::NormalisableRange<float>> ranges;
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ids.push_back (ranged->paramID);
        ranges.push_back (ranged->getNormalisableRange());
    }

    // Builds the element directly instead of going through text and a block, which keeps the
    // roughly 400 000 loads of this test affordable.
    const auto documentOf = [&] (const std::vector<float>& values)
    {
        juce::XmlElement root (PluginConstants::makerName);
        auto* element = root.createNewChildElement ("Parameters");
        for (size_t k = 0; k < values.size(); ++k)
        {
            auto* param = element->createNewChildElement ("PARAM");
            param->setAttribute ("id", ids[k]);
            param->setAttribute ("value", (double) values[k]);
        }
        return root;
    };

    std::vector<float> defaults;
    // The default is reported in the 0 to 1 form, but the document holds values in the parameter's
    // own units, so it is converted first.
    for (size_t k = 0; k < ranges.size(); ++k)
        defaults.push_back (ranges[k].convertFrom0to1 (parameters[(int) k]->getDefaultValue()));
    const auto defaultsDocument = documentOf (defaults);

    // As a fresh instance would take the document: from its defaults.
    const auto loadAfresh = [&] (const std::vector<float>& values)
    {
        // Without this step the second load would start from the result of the first, and a
        // parameter that ignores tiny changes would hide its drift.
        manager.loadStateXml (&defaultsDocument);
        const auto document = documentOf (values);
        manager.loadStateXml (&document);

        std::vector<float> loaded;
        for (const auto& id : ids)
            loaded.push_back (parameterValue (processor, id));
        return loaded;
    };

    constexpr int count = 100000;
    // Differences are counted and reported once per parameter at the end, instead of up to 100 001
    // times.
    std::vector<int> drifting (ids.size(), 0);

    for (int i = 0; i <= count; ++i)
    {
        std::vector<float> outside;
        // Runs from 5 % below the range to 5 % above it. For a range of 0 to 200, i = 0 gives -10,
        // i = 50 000 gives 100 and i = 100 000 gives 210.
        for (const auto& range : ranges)
            outside.push_back (range.start + (range.end - range.start) * (-0.05f + 1.1f * (float) i / count));

        // The first load may clamp or round what it gets. Its result is then loaded as a document
        // of its own and has to come back with the same bits.
        const auto firstLoad = loadAfresh (outside);
        const auto secondLoad = loadAfresh (firstLoad);

        for (size_t k = 0; k < ids.size(); ++k)
            drifting[k] += bitsOf (firstLoad[k]) != bitsOf (secondLoad[k]) ? 1 : 0;
    }

    for (size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ (drifting[k], 0) << ids[k];
}

// Whatever the plug-in writes, read into a fresh instance and written again, is the same text.
TEST_F (StateDocument, AStateReadAndWrittenAgainIsTheSameText)
{
    fillPatterns (processor.patternData, 3, 2.0f);
    processor.getPresetManager().setCurrentPresetPath ("/home/someone/Presets/Lag & \"Depth\".qw");

    for (const auto position : {0.0f, 0.013f, 0.2374f, 0.37f, 0.5f, 0.81f, 0.999f, 1.0f})
    {
        SCOPED_TRACE (position);
        moveParameters (processor, position);
        const auto written = stateBlockOf (processor);

        // Two generations: the first reads the original block, the second reads what the first
        // wrote.
        QuellwortTemplateAudioProcessor first, second;
        applyStateBlock (first, written);
        applyStateBlock (second, stateBlockOf (first));

        // Both are compared with the original text, not with each other, so a small shift in
        // either generation is caught.
        expectSameText (textOfStateBlock (written), textOfStateBlock (stateBlockOf (first)));
        expectSameText (textOfStateBlock (written), textOfStateBlock (stateBlockOf (second)));
    }
}

// An outside document saves as the same text whatever the instance held before it, and that text
// is then stable: entries out of range, between whole steps, without a number, without a value,
// for no parameter, given twice, and parameters without an entry.
TEST_F (StateDocument, AnOutsideDocumentSavesTheSameTextInAnyInstance)
{
    const auto document =
        stateDocument (R"(<Parameters><PARAM id="PatternNumber" value="0"/>)"
                       R"(<PARAM id="SequencerRateNum" value="2.5"/><PARAM id="EnvelopeDepth" value="nan"/>)"
                       R"(<PARAM id="SequencerSwing" value="1e999"/><PARAM id="EnvelopeLag"/>)"
                       R"(<PARAM id="Unknown" value="7"/><PARAM id="EnvelopeDepth" value="150"/>)"
                       R"(<other/></Parameters>)",
                       " presetPath=\"/p/Outside.qw\"");

    // One instance that holds the outcome already, and fresh ones.
    applyText (document);
    // Applied twice on purpose: the second time the instance already holds the outcome, which is a
    // different start from that of the fresh one below.
    applyText (document);
    QuellwortTemplateAudioProcessor fresh;
    applyStateBlock (fresh, makeStateBlock (document));

    const auto saved = textOfStateBlock (stateBlockOf (fresh));
    expectSameText (saved, textOfStateBlock (stateBlockOf (processor)));

    QuellwortTemplateAudioProcessor again;
    applyStateBlock (again, stateBlockOf (fresh));
    expectSameText (saved, textOfStateBlock (stateBlockOf (again)));

    // The results by kind of entry: 0 lies below the range and becomes 1, 1e999 ends at the top of
    // 80, and an entry without a value reads 5. Of the two depths the later one counts, 150 after
    // "nan", unlike pattern steps, where the first entry wins. SequencerRateDenom has no entry and
    // reads 16.
    EXPECT_EQ (parameterValue (fresh, "PatternNumber"), 1.0f);
    EXPECT_EQ (parameterValue (fresh, "SequencerSwing"), 80.0f);
    EXPECT_EQ (parameterValue (fresh, "EnvelopeLag"), 5.0f);
    EXPECT_EQ (parameterValue (fresh, "EnvelopeDepth"), 150.0f);
    EXPECT_EQ (parameterValue (fresh, "SequencerRateDenom"), 16.0f);
}

// Hostile documents that still parse are applied quickly, entry by entry like any other; only one
// with more elements than any document of the plug-in holds is refused.
TEST_F (StateDocument, CrowdedAndLongDocumentsAreAppliedAndOversizedOnesRefused)
{
    juce::String crowdedLane = "<LANE>";
    // Ids 32 to 10031 match no step, so the one real entry, step 31 at the very end, is found
    // after passing all of them.
    for (int i = 0; i < 10000; ++i)
        crowdedLane << "<x id=\"" << (32 + i) << "\"/>";
    crowdedLane << R"(<STEP id="31" value="0.125"/></LANE>)";

    // Trailing zeros do not change the number, so exactly 0.625 is expected. The document comes to
    // roughly 650 000 characters, below the megabyte at which size alone is a reason to refuse.
    const auto longNumber = "0.625" + juce::String::repeatedString ("0", 500000);
    applyText (stateDocument ("<Sequencer><Pattern length=\"" + longNumber + "\">" + crowdedLane +
                              "</Pattern></Sequencer>"));

    EXPECT_EQ (processor.patternData.loadLength (0), 0.625f);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 31), 0.125f);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 30), 1.0f); // not in the lane: kept

    // Beyond what any document of the plug-in holds: refused as a whole.
    juce::String tooCrowded = "<Sequencer><Pattern length=\"2\">";
    // About 80 000 characters in total, so it is the number of elements that gets this one
    // refused, not its length. The length of 2 must not be applied either, so 0.625 stays.
    for (int i = 0; i < 20000; ++i)
        tooCrowded << "<x/>";
    applyText (stateDocument (tooCrowded + "</Pattern></Sequencer>"));
    EXPECT_EQ (processor.patternData.loadLength (0), 0.625f);
}
} // namespace
