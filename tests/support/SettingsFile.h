#pragma once

#include <juce_core/juce_core.h>

// The plug-in's settings file in the framework's XML properties form: written by hand with one
// value, and read back as text to see what the plug-in stored.
namespace testsupport
{
inline juce::String settingsText (const juce::String& key, const juce::String& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"" + key + "\" val=\"" +
           value + "\"/>\n</PROPERTIES>\n";
}

// The stored value of a key as the file's text holds it; empty when the file holds none.
inline juce::String storedSettingText (const juce::File& file, const juce::String& key)
{
    if (auto xml = juce::parseXML (file))
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == key)
                return value->getStringAttribute ("val");
    return {};
}
} // namespace testsupport
