#include "LimitDocuments.h"

#include "engine/state/PresetManager.h"
#include "engine/state/SafeXmlReader.h"

namespace testsupport
{
namespace
{
namespace Limits = quellwort::SafeXmlReader;

const juce::String declaration{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"};

// Three bytes as read, twelve as written.
const juce::String expanding{juce::CharPointer_UTF8 ("\"\xc3\xa9")};

// The text as a value in single quotes. In one pass: the framework's replace copies the whole
// text for each of the thousands of markup characters in the longest path.
juce::String quotedValue (const juce::String& text)
{
    juce::MemoryOutputStream quoted;
    quoted << "'";

    // Both characters are ASCII, so never part of a longer UTF-8 sequence.
    for (const auto* byte = text.toRawUTF8(); *byte != 0; ++byte)
    {
        if (*byte == '&')
            quoted << "&amp;";
        else if (*byte == '<')
            quoted << "&lt;";
        else
            quoted.writeByte (*byte);
    }

    quoted << "'";
    return quoted.toUTF8();
}

juce::String rootAttributes (DocumentKind kind, DocumentLimit limit, int overBy)
{
    if (kind == DocumentKind::presetFile)
        return " product=\"Tolvane v3\" version=\"3.0.2\"";

    return " presetPath=" + quotedValue (limitDocumentPresetPath (limit, overBy));
}

int rootAttributeCount (DocumentKind kind)
{
    return kind == DocumentKind::presetFile ? 2 : 1;
}

juce::String parameterEntries()
{
    juce::String text;
    for (const auto& entry : limitDocumentParameters())
        text << "<PARAM id=\"" << entry.id << "\" value=\"" << entry.value << "\"/>";
    return text;
}

// An element with the given number of foreign attributes.
juce::String foreignElement (int attributes)
{
    juce::String text ("<x");
    for (int i = 0; i < attributes; ++i)
        text << " a" << i << "='" << expanding << "'";
    return text + "/>";
}

juce::String documentAround (DocumentKind kind, DocumentLimit limit, int overBy, const juce::String& foreign)
{
    return declaration + "<Quellwort" + rootAttributes (kind, limit, overBy) + "><Parameters>" +
           parameterEntries() + foreign +
           "</Parameters><Sequencer><Pattern length=\"7\"/></Sequencer></Quellwort>";
}

// Elements and attributes of the document around no foreign content.
constexpr int ownElements = 1 + 1 + 7 + 1 + 1;
int ownAttributes (DocumentKind kind)
{
    return rootAttributeCount (kind) + 7 * 2 + 1;
}

juce::String foreignFor (DocumentKind kind, DocumentLimit limit, int overBy)
{
    switch (limit)
    {
    case DocumentLimit::size:
    {
        // One attribute of expanding characters, then '"' to the exact byte.
        const auto around = documentAround (kind, limit, overBy, "<x a=''/>").getNumBytesAsUTF8();
        const auto fill = (int) (Limits::maxDocumentBytes - around) + overBy;
        const auto unitBytes = (int) expanding.getNumBytesAsUTF8();
        return "<x a='" + juce::String::repeatedString (expanding, fill / unitBytes) +
               juce::String::repeatedString ("\"", fill % unitBytes) + "'/>";
    }

    case DocumentLimit::elements:
        return juce::String::repeatedString ("<x>" + expanding + "</x>",
                                             Limits::maxElements - ownElements + overBy);

    case DocumentLimit::attributes:
    {
        auto left = Limits::maxAttributes - ownAttributes (kind) + overBy;
        juce::String text;
        for (; left > 0; left -= Limits::maxAttributesPerElement)
            text << foreignElement (juce::jmin (left, Limits::maxAttributesPerElement));
        return text;
    }

    case DocumentLimit::attributesPerElement:
        return foreignElement (Limits::maxAttributesPerElement + overBy);

    case DocumentLimit::depth:
    {
        // The root and the parameter element are two levels.
        const auto levels = Limits::maxNestingDepth - 2 + overBy;
        return juce::String::repeatedString ("<x a='" + expanding + "'>", levels) +
               juce::String::repeatedString ("</x>", levels);
    }

    case DocumentLimit::presetPathLength:
        return foreignElement (4);
    }

    return {};
}
} // namespace

std::vector<LimitCase> limitsOf (DocumentKind kind)
{
    std::vector<LimitCase> cases{
        {"size", DocumentLimit::size},
        {"elements", DocumentLimit::elements},
        {"attributes", DocumentLimit::attributes},
        {"attributes in one element", DocumentLimit::attributesPerElement},
        {"depth", DocumentLimit::depth},
    };

    if (kind == DocumentKind::hostState)
        cases.push_back ({"preset path length", DocumentLimit::presetPathLength});

    return cases;
}

juce::String limitDocumentPresetPath (DocumentLimit limit, int overBy)
{
    if (limit != DocumentLimit::presetPathLength)
        return juce::CharPointer_UTF8 ("/p/Limit \"\xc3\xa9\".qw");

    // Characters the writer turns into references of up to nine bytes, and markup it escapes.
    const juce::String unit{juce::CharPointer_UTF8 ("\xf0\x9d\x84\x9e\"&<\xc3\xa9/")};
    const auto length = quellwort::PresetManager::maxPresetPathLength + overBy;
    auto path = "/" + juce::String::repeatedString (unit, length / unit.length() + 1);
    return path.substring (0, length - 3) + ".qw";
}

const std::vector<LimitDocumentValue>& limitDocumentParameters()
{
    static const std::vector<LimitDocumentValue> values{
        {"PatternNumber", 3.0f},   {"SequencerRateNum", 3.0f}, {"SequencerRateDenom", 8.0f},
        {"SequencerSwing", 61.0f}, {"EnvelopeShape", -40.0f},  {"EnvelopeLag", 120.0f},
        {"EnvelopeDepth", 150.0f},
    };
    return values;
}

juce::String documentAtLimit (DocumentKind kind, DocumentLimit limit, int overBy)
{
    return documentAround (kind, limit, overBy, foreignFor (kind, limit, overBy));
}
} // namespace testsupport
