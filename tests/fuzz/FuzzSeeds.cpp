#include "FuzzSupport.h"

#include "support/LimitDocuments.h"
#include "support/StateBlock.h"

#include <cmath>
#include <limits>

// Writes the seed inputs of both fuzz targets into a fresh corpus folder: documents written by
// the plug-in itself (fresh and edited), small hand-made ones that reach the readers' rules with
// few bytes, and documents at each of the readers' limits and one step past them.
// Usage: tolvane_fuzz_seeds <corpus folder>
namespace
{
void write (const juce::File& file, const void* data, size_t size)
{
    // The fuzz runs read no more of an input than this; a larger seed would reach them cut short.
    if (size > (size_t) TOLVANE_FUZZ_MAX_LEN)
    {
        std::fprintf (stderr, "%s has %zu bytes, more than the fuzz runs take (%d)\n",
                      file.getFullPathName().toRawUTF8(), size, TOLVANE_FUZZ_MAX_LEN);
        std::exit (1);
    }

    if (! file.replaceWithData (data, size))
    {
        std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        std::exit (1);
    }
}

// The framework's binary state form around the text as it stands (some seeds would never get
// through the framework's parser).
void writeStateBlock (const juce::File& file, const juce::String& text)
{
    const auto block = testsupport::makeStateBlock (text);
    write (file, block.getData(), block.getSize());
}

// Every value kind the writer knows, and lane slots the documents leave out.
void edit (QuellwortTemplateAudioProcessor& processor)
{
    const float values[]{0.3f,
                         1.0e-40f,
                         -0.0f,
                         3.0e7f,
                         12.5f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         0.000001f};
    for (int i = 0; i < quellwort::PatternData::size; ++i)
        processor.patternData.store (i, values[(size_t) i % std::size (values)]);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (0.7f);

    processor.getPresetManager().setCurrentPresetPath ("/home/someone/Presets/Edited & \"quoted\".qw");
}

const char* smallDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<Quellwort presetPath="/p/Small.qw" product="Tolvane v3" version="3.0.2">
  <parameters><PARAM id="EnvelopeDepth" value="nan"/><PARAM id="PatternNumber" value="2"/></parameters>
  <!-- a comment --><SEQUENCER><Pattern length="1e999"><LANE><STEP id="0" value="nan"/><x id="07"/>
  <STEP id="31" value="&#49;.5"/></LANE><LANE/></Pattern><Pattern length="-3"/><Pattern length="1e9946101110"/></SEQUENCER>
</Quellwort>
)";
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;

    const juce::File corpus (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    corpus.deleteRecursively();
    const auto state = corpus.getChildFile ("state"), preset = corpus.getChildFile ("preset");
    for (const auto& folder :
         {state, preset, corpus.getChildFile ("state-found"), corpus.getChildFile ("preset-found")})
        folder.createDirectory();

    auto fresh = fuzzsupport::makeProcessor();
    auto edited = fuzzsupport::makeProcessor();
    edit (*edited);

    using Named = std::pair<QuellwortTemplateAudioProcessor*, const char*>;
    for (const auto& [processor, name] : {Named{fresh.get(), "fresh"}, Named{edited.get(), "edited"}})
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        write (state.getChildFile (juce::String (name) + ".bin"), block.getData(), block.getSize());

        block.append ("\x01\x00\x00\x00", 4); // a wrapper's tail after the block
        write (state.getChildFile (juce::String (name) + "-tail.bin"), block.getData(), block.getSize());

        processor->getPresetManager().savePreset (preset.getChildFile (juce::String (name) + ".qw"));
    }

    writeStateBlock (state.getChildFile ("small.bin"), smallDocument);
    preset.getChildFile ("small.qw").replaceWithText (smallDocument);
    preset.getChildFile ("foreign.qw")
        .replaceWithText (juce::String (smallDocument).replace ("Tolvane v3", "Other"));

    // Documents on which the framework's own parser never returns, and an earlier version's
    // references for a path that is not valid UTF-8.
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"instruction-text", R"(<Quellwort presetPath="/tmp/h.qw"><?a?>x</Quellwort>)"},
             {"instruction-entity",
              R"(<Quellwort product="Tolvane v3"><Sequencer><?a?>&amp;</Sequencer></Quellwort>)"},
             {"second-declaration",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Quellwort product=\"Tolvane "
              "v3\">\r\n  <Parameters/>\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n  "
              "x\r\n</Quellwort>"},
             {"odd-path",
              R"(<Quellwort presetPath="/p/&#55296;&#56448;&#4194303;.qw" product="Tolvane v3"/>)"}})
    {
        writeStateBlock (state.getChildFile (juce::String (name) + ".bin"), text);
        preset.getChildFile (juce::String (name) + ".qw").replaceWithText (text);
    }

    // At each limit and one step past it, with foreign content that the writer would expand: a
    // mutation can cross the limit either way, and a reader that carried the content into the next
    // state would write one that a fresh instance refuses.
    using testsupport::DocumentKind;
    for (const auto kind : {DocumentKind::hostState, DocumentKind::presetFile})
    {
        for (const auto& limit : testsupport::limitsOf (kind))
        {
            for (const auto overBy : {0, 1})
            {
                const auto text = testsupport::documentAtLimit (kind, limit.limit, overBy);
                const auto name = juce::String (overBy == 0 ? "at-" : "past-") +
                                  juce::String (limit.name).replaceCharacter (' ', '-');

                if (kind == DocumentKind::hostState)
                    writeStateBlock (state.getChildFile (name + ".bin"), text);
                else
                    write (preset.getChildFile (name + ".qw"), text.toRawUTF8(), text.getNumBytesAsUTF8());
            }
        }
    }

    return 0;
}
