#include "engine/QuellwortTemplateAudioProcessor.h"
#include "engine/state/PresetManager.h"
#include "engine/state/SafeXmlReader.h"
#include "support/CutPoints.h"
#include "support/HostParameters.h"
#include "support/LimitDocuments.h"
#include "support/StateBlock.h"
#include "support/StateSupport.h"

#include <gtest/gtest.h>

// A document from outside is applied whole or not at all, and whatever is applied is written back
// as a state and a preset that a fresh instance applies in full and writes as the same text.
using namespace testsupport;

namespace
{
// A state block holding the first `length` bytes of the block's text, with a length field that
// announces exactly those bytes, as a host that kept a cut copy would hand it back.
juce::MemoryBlock blockOfPrefix (const juce::MemoryBlock& block, size_t length)
{
    return makeStateBlock (static_cast<const char*> (block.getData()) + 8, length);
}

// An instance that differs from the documents' writer in everything a document can change.
class WholeDocuments : public ::testing::Test
{
protected:
    WholeDocuments()
    {
        folder.createDirectory();
        subject.getPresetManager().showWarning = [this] (const juce::MessageBoxOptions&) { ++warnings; };

        fillPatterns (writer.patternData, 0, 3.0f);
        moveParameters (writer, 0.81f);
        writer.getPresetManager().setCurrentPresetPath (
            juce::CharPointer_UTF8 ("/home/someone/Pr\xc3\xa4sets/Cut & \"Dried\".qw"));

        fillPatterns (subject.patternData, 5, 9.0f);
        moveParameters (subject, 0.23f);
        subject.getPresetManager().setCurrentPresetPath ("/elsewhere/Before.qw");
        changes.restart();
    }

    ~WholeDocuments() override { folder.deleteRecursively(); }

    // The snapshot's differences from the subject's state before, as failures with the case's
    // name; true when there were none.
    bool subjectUnchanged (const ProcessorSnapshot& before, const juce::String& what)
    {
        const auto difference = firstDifference (before, ProcessorSnapshot::of (subject));
        EXPECT_TRUE (difference.isEmpty()) << what << ": " << difference;
        return difference.isEmpty();
    }

    juce::File folder{juce::File::createTempFile ("tolvane-whole")};
    QuellwortTemplateAudioProcessor writer, subject;
    ChangeCounter changes{subject.getPresetManager()};
    int warnings = 0;
};

TEST_F (WholeDocuments, AStateCutShortChangesNothing)
{
    const auto block = stateBlockOf (writer);
    const auto textBytes = block.getSize() - 9;
    const auto before = ProcessorSnapshot::of (subject);

    // Every prefix of the text, announced as it stands: nothing but the whole text is applied.
    for (size_t length = 0; length < textBytes; ++length)
    {
        applyStateBlock (subject, blockOfPrefix (block, length));
        if (! subjectUnchanged (before, "the first " + juce::String ((int) length) + " bytes"))
            break;
    }

    // The block itself cut short, so that its length field announces more than it holds.
    for (size_t size = 9; size < block.getSize() - 1; size += 7)
    {
        applyStateBlock (subject, juce::MemoryBlock (block.getData(), size));
        if (! subjectUnchanged (before, "a block of " + juce::String ((int) size) + " bytes"))
            break;
    }

    EXPECT_EQ (changes.deliver(), 0);

    // The whole of it is applied.
    applyStateBlock (subject, blockOfPrefix (block, textBytes));
    expectCarriedOver (writer, subject, 9.0f);
}

TEST_F (WholeDocuments, APresetCutShortChangesNothing)
{
    const auto saved = folder.getChildFile ("Whole.qw");
    writer.getPresetManager().savePreset (saved);
    juce::MemoryBlock text;
    ASSERT_TRUE (saved.loadFileAsData (text));

    const auto before = ProcessorSnapshot::of (subject);
    const auto cut = folder.getChildFile ("Cut.qw");

    // As another program rewriting the preset in small writes leaves it while it is loaded.
    for (const auto length : cutPointsOf (static_cast<const char*> (text.getData()), text.getSize()))
    {
        cut.replaceWithData (text.getData(), length);
        subject.getPresetManager().loadPreset (cut);
        if (! subjectUnchanged (before, "the first " + juce::String ((int) length) + " bytes"))
            break;
    }

    EXPECT_EQ (changes.deliver(), 0);
    EXPECT_EQ (warnings, 0);

    subject.getPresetManager().loadPreset (saved);
    expectSameSnapshot (ProcessorSnapshot::of (writer), ProcessorSnapshot::of (subject),
                        PatternEntries::written);
}

// The instance's state, applied by a fresh instance, carries everything and is written again as
// the same text.
void expectStateReadsBackInAFreshInstance (QuellwortTemplateAudioProcessor& reader)
{
    const auto state = stateBlockOf (reader);
    QuellwortTemplateAudioProcessor fromState;
    applyStateBlock (fromState, state);
    expectSameSnapshot (ProcessorSnapshot::of (reader), ProcessorSnapshot::of (fromState),
                        PatternEntries::written);
    expectSameText (textOfStateBlock (state), textOfStateBlock (stateBlockOf (fromState)));
}

// Reads a document of the kind into the instance as its reader does.
void applyDocument (QuellwortTemplateAudioProcessor& processor, DocumentKind kind, const juce::String& text,
                    const juce::File& file)
{
    if (kind == DocumentKind::hostState)
    {
        applyStateBlock (processor, makeStateBlock (text));
    }
    else
    {
        file.replaceWithText (text);
        processor.getPresetManager().loadPreset (file);
    }
}

const char* nameOf (DocumentKind kind)
{
    return kind == DocumentKind::hostState ? "host state" : "preset file";
}

// At each limit the document is applied, with its foreign content; the state and the preset
// written afterwards are applied in full by a fresh instance, which writes them as the same text.
TEST_F (WholeDocuments, DocumentsAtTheReadersLimitsLeadToStatesAndPresetsThatReadBack)
{
    for (const auto kind : {DocumentKind::hostState, DocumentKind::presetFile})
    {
        for (const auto& limit : limitsOf (kind))
        {
            SCOPED_TRACE (juce::String (nameOf (kind)) + ", " + limit.name);
            const auto text = documentAtLimit (kind, limit.limit, 0);
            if (limit.limit == DocumentLimit::size)
            {
                ASSERT_EQ (text.getNumBytesAsUTF8(), quellwort::SafeXmlReader::maxDocumentBytes);
            }

            QuellwortTemplateAudioProcessor reader;
            const auto source = folder.getChildFile ("Limit.qw");
            applyDocument (reader, kind, text, source);

            for (const auto& entry : limitDocumentParameters())
                EXPECT_FLOAT_EQ (rawValueOf (reader.getValueTreeState(), entry.id), entry.value) << entry.id;
            EXPECT_EQ (reader.patternData.loadLength (0), limitDocumentFirstLength);
            EXPECT_EQ (reader.getPresetManager().getCurrentPresetPath(),
                       kind == DocumentKind::hostState ? limitDocumentPresetPath (limit.limit, 0)
                                                       : source.getFullPathName());

            expectStateReadsBackInAFreshInstance (reader);

            const auto preset = folder.getChildFile ("Written.qw"), again = folder.getChildFile ("Again.qw");
            reader.getPresetManager().savePreset (preset);
            QuellwortTemplateAudioProcessor fromPreset;
            fromPreset.getPresetManager().loadPreset (preset);
            expectSameSnapshot (ProcessorSnapshot::of (reader), ProcessorSnapshot::of (fromPreset),
                                PatternEntries::written);
            fromPreset.getPresetManager().savePreset (again);
            expectSameText (preset.loadFileAsString(), again.loadFileAsString());
        }
    }
}

// A character the framework cannot write as one (beyond Unicode's range, or a lone surrogate, which
// a state may hold as a numeric reference) goes back into the next state as several: the path's
// limit counts them as the next state writes them.
TEST_F (WholeDocuments, APresetPathIsMeasuredAsTheNextStateWritesIt)
{
    struct Case
    {
        const char* reference;
        int charactersWritten;
    };

    for (const auto& c : {Case{"&#4194303;", 4}, Case{"&#55296;", 3}})
    {
        for (const int overBy : {0, 1})
        {
            SCOPED_TRACE (juce::String (c.reference) + (overBy == 0 ? " at the limit" : " past it"));
            const auto letters =
                quellwort::PresetManager::maxPresetPathLength - 4 - c.charactersWritten + overBy;
            const auto document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Quellwort presetPath=\"/" +
                                  juce::String::repeatedString ("a", letters) + c.reference +
                                  ".qw\"><Sequencer><Pattern length=\"7\"/></Sequencer></Quellwort>";

            QuellwortTemplateAudioProcessor reader;
            ChangeCounter readerChanges{reader.getPresetManager()};

            if (overBy > 0)
            {
                expectChangesNothing (reader, readerChanges,
                                      [&] { applyStateBlock (reader, makeStateBlock (document)); });
                continue;
            }

            applyStateBlock (reader, makeStateBlock (document));
            EXPECT_EQ (reader.patternData.loadLength (0), 7.0f);

            expectStateReadsBackInAFreshInstance (reader);
        }
    }
}

TEST_F (WholeDocuments, DocumentsJustPastTheReadersLimitsChangeNothing)
{
    for (const auto kind : {DocumentKind::hostState, DocumentKind::presetFile})
    {
        for (const auto& limit : limitsOf (kind))
        {
            SCOPED_TRACE (juce::String (nameOf (kind)) + ", " + limit.name);
            const auto text = documentAtLimit (kind, limit.limit, 1);
            changes.restart();
            expectChangesNothing (subject, changes,
                                  [&]
                                  { applyDocument (subject, kind, text, folder.getChildFile ("Past.qw")); });
            EXPECT_EQ (warnings, 0);
        }
    }
}
} // namespace
