#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The framework's application-properties pair (a user file with an all-users fallback) placed
// where a Linux desktop keeps configuration: the user's file under $XDG_CONFIG_HOME (else
// ~/.config) and the read-only fallback under the system configuration folders ($XDG_CONFIG_DIRS,
// else /etc/xdg). Same calls as juce::ApplicationProperties.
namespace quellwort
{
class XdgApplicationProperties
{
public:
    XdgApplicationProperties() = default;
    ~XdgApplicationProperties() { closeFiles(); }

    void setStorageParameters (const juce::PropertiesFile::Options& newOptions);

    // Opens both files on first use.
    juce::PropertiesFile* getUserSettings();
    bool saveIfNeeded();
    void closeFiles();

    static juce::File getUserConfigFolder();
    // In order of preference; never empty.
    static juce::Array<juce::File> getSystemConfigFolders();

private:
    juce::File getFileIn (const juce::File& configFolder) const;

    juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> userProperties, commonProperties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XdgApplicationProperties)
};
} // namespace quellwort
