#include "engine/state/ScreenedPropertiesFile.h"

#include "engine/state/RegularFiles.h"
#include "engine/state/SafeXmlReader.h"

namespace quellwort
{
namespace
{
// The framework's names for the parts of its XML properties form.
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
} // namespace

ScreenedPropertiesFile::ScreenedPropertiesFile (const juce::File& fileToUse,
                                                const juce::PropertiesFile::Options& optionsToUse)
    : juce::PropertySet (optionsToUse.ignoreCaseOfKeyNames), file (fileToUse), options (optionsToUse),
      loadedOk (load())
{
}

ScreenedPropertiesFile::~ScreenedPropertiesFile()
{
    saveIfNeeded();
}

// Takes the values as the framework's own loader does (tag names match without regard to case
// there too): a value held as an element inside "VALUE" is that element's text on one line.
bool ScreenedPropertiesFile::load()
{
    // A missing file is a valid, empty one; the first save creates it.
    if (! file.exists())
        return true;

    const auto document = SafeXmlReader::parseFile (file);
    if (document == nullptr || ! document->getTagName().equalsIgnoreCase (fileTag))
        return false;

    for (auto* entry : document->getChildIterator())
    {
        const auto name = entry->getStringAttribute (nameAttribute);
        if (! entry->getTagName().equalsIgnoreCase (valueTag) || name.isEmpty())
            continue;

        const auto* element = entry->getFirstChildElement();
        getAllProperties().set (
            name, element != nullptr
                      ? element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                      : entry->getStringAttribute (valueAttribute));
    }

    return true;
}

bool ScreenedPropertiesFile::saveIfNeeded()
{
    const juce::ScopedLock held (getLock());
    return ! needsWriting || save();
}

bool ScreenedPropertiesFile::needsToBeSaved() const
{
    const juce::ScopedLock held (getLock());
    return needsWriting;
}

// Every value goes into "val", where it is text: the framework's own save would parse each value
// to see whether to write it as an element, with its unscreened parser. The text is screened as
// any file read would be, so that a file which would not read back (its values expanded past the
// size limit by escaping) is never written and the one on disk stays whole.
bool ScreenedPropertiesFile::save()
{
    const juce::ScopedLock held (getLock());

    if (options.doNotSave || ! loadedOk || file.isDirectory() ||
        ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement document (fileTag);
    const auto& values = getAllProperties();

    for (int i = 0; i < values.size(); ++i)
    {
        auto* entry = document.createNewChildElement (valueTag);
        entry->setAttribute (nameAttribute, values.getAllKeys()[i]);
        entry->setAttribute (valueAttribute, values.getAllValues()[i]);
    }

    juce::MemoryOutputStream text;
    document.writeTo (text, juce::XmlElement::TextFormat());

    if (! SafeXmlReader::isSafeToParse (static_cast<const char*> (text.getData()), text.getDataSize()) ||
        ! RegularFiles::replaceWithData (file, text.getData(), text.getDataSize()))
        return false;

    needsWriting = false;
    return true;
}

void ScreenedPropertiesFile::propertyChanged()
{
    const juce::ScopedLock held (getLock());
    needsWriting = true;
}
} // namespace quellwort
