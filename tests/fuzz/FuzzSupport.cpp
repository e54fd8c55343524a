#include "FuzzSupport.h"

#include "engine/PluginConstants.h"
#include "support/StateBlock.h"
#include "support/StateComparison.h"
#include "support/TestPlayHead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace fuzzsupport
{
namespace
{
void fail (const juce::String& what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what.toRawUTF8());
    std::abort();
}

// The checks' own loops over an input's bytes are no coverage of the readers: uninstrumented, they
// neither steer the fuzzer nor slow every input.
#define TOLVANE_UNINSTRUMENTED __attribute__ ((no_sanitize ("coverage")))

// 64-bit FNV-1a.
TOLVANE_UNINSTRUMENTED std::uint64_t addToHash (std::uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// Everything a document can change, as one number: the parameter store's tree (with whatever a
// document added to it), the preset path and the written pattern entries.
std::uint64_t fingerprintOf (QuellwortTemplateAudioProcessor& processor)
{
    const auto text = processor.getValueTreeState().copyState().toXmlString() +
                      processor.getPresetManager().getCurrentPresetPath();
    auto hash = addToHash (0xcbf29ce484222325ull, text.toRawUTF8(), text.getNumBytesAsUTF8());

    for (int i = 0; i < quellwort::PatternData::size; ++i)
    {
        if (testsupport::isWrittenPatternEntry (i))
        {
            const auto bits = testsupport::bitsOf (processor.patternData.load (i));
            hash = addToHash (hash, &bits, sizeof bits);
        }
    }

    return hash;
}

void playABlock (QuellwortTemplateAudioProcessor& processor)
{
    constexpr int blockSize = 64;

    // A host's transport, playing at 120 beats per minute from a fixed position.
    testsupport::TestPlayHead transport;
    transport.playing = true;
    transport.timeInSamples = 48000;
    transport.ppqPosition = 2.0;
    transport.ppqPositionOfLastBarStart = {};
    processor.setPlayHead (&transport);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, std::sin ((float) i * 0.3f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    processor.setPlayHead (nullptr);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fail ("the audio is not finite");
}

int warningsShown = 0;

// Where the root element of a text that a reader accepted begins its last tag and ends (just
// past that tag's '>'), found by following the markup the readers accept.
struct RootElement
{
    size_t lastTagStart = 0, end = 0; // an end of 0: the text stops before the root is closed
};

class RootFinder final
{
public:
    RootFinder (const char* textToRead, size_t textLength) : text (textToRead), length (textLength) {}

    TOLVANE_UNINSTRUMENTED RootElement find()
    {
        for (int depth = 0; i < length;)
        {
            const auto tagStart = i;

            if (text[i] != '<')
            {
                ++i;
            }
            else if (const auto* whole = wholeMarkupHere())
            {
                if (! skipPast (whole->end, std::strlen (whole->start)))
                    return {};
            }
            else if (startsWith ("</"))
            {
                if (! skipPast (">", 2))
                    return {};
                if (--depth == 0)
                    return {tagStart, i};
            }
            else
            {
                if (! skipStartTag())
                    return {};

                if (text[i - 2] != '/')
                    ++depth;
                else if (depth == 0)
                    return {tagStart, i};
            }
        }

        return {};
    }

private:
    const char* const text;
    const size_t length;
    size_t i = 0;

    TOLVANE_UNINSTRUMENTED bool startsWith (const char* literal) const
    {
        const auto size = std::strlen (literal);
        return length - i >= size && std::memcmp (text + i, literal, size) == 0;
    }

    // Comments, character data and instructions, stepped over whole.
    struct Markup
    {
        const char *start, *end;
    };

    TOLVANE_UNINSTRUMENTED const Markup* wholeMarkupHere() const
    {
        static constexpr Markup kinds[]{{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
        for (const auto& kind : kinds)
            if (startsWith (kind.start))
                return &kind;
        return nullptr;
    }

    // As the readers search: from `offset` bytes into the markup (past its start, so that "<!-->"
    // opens a comment).
    TOLVANE_UNINSTRUMENTED bool skipPast (const char* literal, size_t offset)
    {
        const auto size = std::strlen (literal);
        const auto* found = std::search (text + i + offset, text + length, literal, literal + size);
        if (found == text + length)
            return false;

        i = (size_t) (found - text) + size;
        return true;
    }

    // To just after the tag's '>', past any quoted value.
    TOLVANE_UNINSTRUMENTED bool skipStartTag()
    {
        char quote = 0;
        for (++i; i < length; ++i)
        {
            if (quote != 0)
            {
                if (text[i] == quote)
                    quote = 0;
            }
            else if (text[i] == '"' || text[i] == '\'')
            {
                quote = text[i];
            }
            else if (text[i] == '>')
            {
                ++i;
                return true;
            }
        }

        return false;
    }
};

// Numbers that differ from input to input, from the length and bytes spread over the whole text,
// without reading all of a large one.
TOLVANE_UNINSTRUMENTED std::uint64_t mixOf (const char* text, size_t length)
{
    constexpr size_t samples = 64;
    auto mix = 0xcbf29ce484222325ull ^ length;
    for (size_t k = 0; k < samples && length > 0; ++k)
        mix = (mix ^ (unsigned char) text[k * (length - 1) / (samples - 1)]) * 0x100000001b3ull;

    // Spread the low bits over all of them (splitmix64's finaliser).
    mix = (mix ^ (mix >> 30)) * 0xbf58476d1ce4e5b9ull;
    mix = (mix ^ (mix >> 27)) * 0x94d049bb133111ebull;
    return mix ^ (mix >> 31);
}
} // namespace

void initialiseFramework()
{
    // Never shut down: libFuzzer ends the process with exit(), after the framework's own statics
    // may already be gone.
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

std::unique_ptr<QuellwortTemplateAudioProcessor> makeProcessor()
{
    auto processor = std::make_unique<QuellwortTemplateAudioProcessor>();
    processor->getPresetManager().showWarning = [] (const juce::MessageBoxOptions&) {};
    return processor;
}

QuellwortTemplateAudioProcessor& freshSubject()
{
    // Never destroyed, like the framework.
    static auto* subject = []
    {
        auto* made = makeProcessor().release();
        made->getPresetManager().showWarning = [] (const juce::MessageBoxOptions&) { ++warningsShown; };
        return made;
    }();
    static const auto freshParameters = subject->getValueTreeState().copyState();

    // What a document can change: the parameter store's tree, the preset path and the patterns.
    subject->getValueTreeState().replaceState (freshParameters.createCopy());
    subject->getPresetManager().setCurrentPresetPath (quellwort::PluginConstants::defaultPresetFile);
    subject->patternData.fillWithDefaults();
    warningsShown = 0;
    return *subject;
}

bool subjectWarned()
{
    return warningsShown > 0;
}

bool checkAppliedState (QuellwortTemplateAudioProcessor& processor)
{
    static std::unordered_set<juce::uint64> checked;
    static const auto fresh = fingerprintOf (*makeProcessor());

    const auto fingerprint = fingerprintOf (processor);
    if (! checked.insert (fingerprint).second)
        return fingerprint != fresh;

    const auto block = testsupport::stateBlockOf (processor);
    auto copy = makeProcessor();
    testsupport::applyStateBlock (*copy, block);

    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a parameter left its range");
    }

    using testsupport::ProcessorSnapshot;
    const auto difference =
        testsupport::firstDifference (ProcessorSnapshot::of (processor), ProcessorSnapshot::of (*copy),
                                      testsupport::PatternEntries::written);
    if (difference.isNotEmpty())
        fail ("a value did not read back as itself: " + difference);

    const auto again = testsupport::stateBlockOf (*copy);
    if (again != block)
        fail ("a saved state read into a fresh instance was saved as another text: " +
              testsupport::firstTextDifference (testsupport::textOfStateBlock (block),
                                                testsupport::textOfStateBlock (again), 80));

    playABlock (*copy);
    return fingerprint != fresh;
}

TOLVANE_UNINSTRUMENTED std::vector<size_t> cutLengthsOf (const char* text, size_t length)
{
    const auto root = RootFinder (text, length).find();
    if (root.end == 0)
        fail ("a document was applied whose root element is not closed in its text");

    const auto mix = mixOf (text, length);
    const auto pick = [mix] (int which, size_t count) { return (size_t) ((mix >> (which * 21)) % count); };

    // Inside the root's last tag, from just after its "</" (or its '<', when it closes itself):
    // where a reader that closed every open element at the end of the text would apply it.
    const auto tagBody = root.lastTagStart + (text[root.lastTagStart + 1] == '/' ? 2 : 1);
    std::vector<size_t> cuts{tagBody + pick (0, root.end - tagBody)};

    // Just after the "</" of the first closing tag from some place on, which may be an inner one.
    const auto* from = text + pick (1, root.end);
    const char closing[] = "</";
    const auto* found = std::search (from, text + root.end, closing, closing + 2);
    if (found != text + root.end)
        cuts.push_back ((size_t) (found - text) + 2);

    // Anywhere.
    cuts.push_back (1 + pick (2, root.end - 1));

    std::sort (cuts.begin(), cuts.end());
    cuts.erase (std::unique (cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

void checkCutsChangeNothing (const juce::String& what, const std::vector<size_t>& lengths,
                             const std::function<void (QuellwortTemplateAudioProcessor&, size_t)>& apply)
{
    // A preset path that no document gives (a state's empty one sets nothing), so that a cut that
    // sets the path at all, even to the one a fresh instance holds, shows.
    static const auto untouched = []
    {
        auto processor = makeProcessor();
        processor->getPresetManager().setCurrentPresetPath ({});
        return fingerprintOf (*processor);
    }();

    auto& subject = freshSubject();
    subject.getPresetManager().setCurrentPresetPath ({});

    // A cut that passes leaves the subject as it was, ready for the next.
    for (const auto length : lengths)
    {
        apply (subject, length);

        if (fingerprintOf (subject) != untouched || subjectWarned())
            fail (what + " " + juce::String ((juce::int64) length) + " bytes was applied: " +
                  (subjectWarned() ? "it showed the warning" : "it changed the instance"));
    }
}
} // namespace fuzzsupport
