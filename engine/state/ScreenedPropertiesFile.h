#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A settings file in the framework's XML properties form whose text never reaches the framework's
// XML parser unscreened: it is read once, through the XML screen, and parsed from exactly the
// bytes that passed; a save parses no value, and writes only text that passes the screen, so
// every file it writes reads back.
namespace quellwort
{
class ScreenedPropertiesFile final : public juce::PropertySet
{
public:
    // Reads the file at once. Of the options, only ignoreCaseOfKeyNames and doNotSave apply: it
    // saves when told to, never on a timer, and only in XML.
    ScreenedPropertiesFile (const juce::File& file, const juce::PropertiesFile::Options& options);
    // Saves what is pending.
    ~ScreenedPropertiesFile() override;

    // False when the file exists but could not be read as a properties file; such a file is
    // never written.
    bool isValidFile() const noexcept { return loadedOk; }

    // True when nothing was pending or the write succeeded; a failed write stays pending.
    bool saveIfNeeded();
    bool save();
    bool needsToBeSaved() const;

protected:
    void propertyChanged() override;

private:
    bool load();

    const juce::File file;
    const juce::PropertiesFile::Options options;
    const bool loadedOk;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenedPropertiesFile)
};
} // namespace quellwort
