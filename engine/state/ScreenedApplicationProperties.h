#pragma once

#include "engine/state/ScreenedPropertiesFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The framework's application-properties pair (a user file with an all-users fallback, the same
// calls as juce::ApplicationProperties), each file a ScreenedPropertiesFile: a file that is not a
// regular file or whose text does not pass the XML screen counts as one that cannot be read, and
// the all-users file is never written. On Linux the files lie where a desktop keeps
// configuration: the user's under $XDG_CONFIG_HOME (else ~/.config), the read-only fallback under
// $XDG_CONFIG_DIRS (else /etc/xdg); elsewhere where the framework puts them.
namespace quellwort
{
class ScreenedApplicationProperties final
{
public:
    ScreenedApplicationProperties() = default;
    ~ScreenedApplicationProperties() { closeFiles(); }

    void setStorageParameters (const juce::PropertiesFile::Options& newOptions);

    // Opens both files on first use; never null. A file that exists but cannot be read stays
    // invalid for as long as this object lives (see ScreenedPropertiesFile::isValidFile).
    ScreenedPropertiesFile* getUserSettings();
    bool saveIfNeeded();
    void closeFiles();

#if JUCE_LINUX || JUCE_BSD
    static juce::File getUserConfigFolder();
    // In order of preference; never empty.
    static juce::Array<juce::File> getSystemConfigFolders();
#endif

private:
    juce::File getUserFile() const;
    juce::File getCommonFile() const;

    juce::PropertiesFile::Options options;
    bool opened = false;
    std::unique_ptr<ScreenedPropertiesFile> userProperties, commonProperties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenedApplicationProperties)
};
} // namespace quellwort
