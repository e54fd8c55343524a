#include "engine/state/ScreenedApplicationProperties.h"

namespace quellwort
{
void ScreenedApplicationProperties::setStorageParameters (const juce::PropertiesFile::Options& newOptions)
{
    options = newOptions;
}

#if JUCE_LINUX || JUCE_BSD

namespace
{
// The XDG rule: only absolute paths count; a relative or empty one is ignored. ("~" is no
// absolute path here, though the framework's File would expand it.)
bool isAbsoluteXdgPath (const juce::String& path)
{
    return path.startsWithChar ('/');
}

juce::File settingsFileIn (const juce::File& configFolder, const juce::PropertiesFile::Options& options)
{
    return configFolder.getChildFile (options.folderName)
        .getChildFile (options.applicationName)
        .withFileExtension (options.filenameSuffix);
}
} // namespace

juce::File ScreenedApplicationProperties::getUserConfigFolder()
{
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (isAbsoluteXdgPath (configHome))
        return juce::File (configHome);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

// $XDG_CONFIG_DIRS is the XDG list of system configuration folders, most preferred first; unset,
// empty or without an absolute entry it means /etc/xdg. Desktops that set it keep /etc/xdg in it,
// and tests point it at a temporary folder, because a normal user cannot write /etc/xdg.
juce::Array<juce::File> ScreenedApplicationProperties::getSystemConfigFolders()
{
    juce::StringArray entries;
    entries.addTokens (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_DIRS", {}), ":", {});

    juce::Array<juce::File> folders;
    for (const auto& entry : entries)
        if (isAbsoluteXdgPath (entry))
            folders.add (juce::File (entry));

    if (folders.isEmpty())
        folders.add (juce::File ("/etc/xdg"));

    return folders;
}

juce::File ScreenedApplicationProperties::getUserFile() const
{
    return settingsFileIn (getUserConfigFolder(), options);
}

// The first system folder that holds the file, as the XDG search goes; the most preferred folder
// when none does (nothing is ever written there).
juce::File ScreenedApplicationProperties::getCommonFile() const
{
    const auto folders = getSystemConfigFolders();

    for (const auto& folder : folders)
        if (settingsFileIn (folder, options).existsAsFile())
            return settingsFileIn (folder, options);

    return settingsFileIn (folders.getFirst(), options);
}

#else

juce::File ScreenedApplicationProperties::getUserFile() const
{
    auto userOptions = options;
    userOptions.commonToAllUsers = false;
    return userOptions.getDefaultFile();
}

juce::File ScreenedApplicationProperties::getCommonFile() const
{
    auto commonOptions = options;
    commonOptions.commonToAllUsers = true;
    return commonOptions.getDefaultFile();
}

#endif

ScreenedPropertiesFile* ScreenedApplicationProperties::getUserSettings()
{
    if (! opened)
    {
        opened = true;
        userProperties = std::make_unique<ScreenedPropertiesFile> (getUserFile(), options);

        // Only read. One that cannot be read holds no values, as if it were absent.
        auto commonOptions = options;
        commonOptions.doNotSave = true;
        commonProperties = std::make_unique<ScreenedPropertiesFile> (getCommonFile(), commonOptions);

        userProperties->setFallbackPropertySet (commonProperties.get());
    }

    return userProperties.get();
}

bool ScreenedApplicationProperties::saveIfNeeded()
{
    return (userProperties == nullptr || userProperties->saveIfNeeded()) &&
           (commonProperties == nullptr || commonProperties->saveIfNeeded());
}

void ScreenedApplicationProperties::closeFiles()
{
    opened = false;
    userProperties.reset();
    commonProperties.reset();
}
} // namespace quellwort
