#include "engine/XdgApplicationProperties.h"

namespace quellwort
{
namespace
{
// The XDG rule: only absolute paths count; a relative or empty one is ignored. ("~" is no
// absolute path here, though the framework's File would expand it.)
bool isAbsoluteXdgPath (const juce::String& path)
{
    return path.startsWithChar ('/');
}
} // namespace

void XdgApplicationProperties::setStorageParameters (const juce::PropertiesFile::Options& newOptions)
{
    options = newOptions;
}

juce::File XdgApplicationProperties::getUserConfigFolder()
{
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (isAbsoluteXdgPath (configHome))
        return juce::File (configHome);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

// $XDG_CONFIG_DIRS is the XDG list of system configuration folders, most preferred first; unset,
// empty or without an absolute entry it means /etc/xdg. Desktops that set it keep /etc/xdg in it,
// and tests point it at a temporary folder, because a normal user cannot write /etc/xdg.
juce::Array<juce::File> XdgApplicationProperties::getSystemConfigFolders()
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

juce::File XdgApplicationProperties::getFileIn (const juce::File& configFolder) const
{
    return configFolder.getChildFile (options.folderName)
        .getChildFile (options.applicationName)
        .withFileExtension (options.filenameSuffix);
}

juce::PropertiesFile* XdgApplicationProperties::getUserSettings()
{
    if (userProperties == nullptr)
    {
        auto userOptions = options;
        userOptions.commonToAllUsers = false;
        userProperties =
            std::make_unique<juce::PropertiesFile> (getFileIn (getUserConfigFolder()), userOptions);

        // The first system folder that holds the file, as the XDG search goes; the most preferred
        // folder when none does (nothing is ever written there).
        const auto folders = getSystemConfigFolders();
        auto commonFile = getFileIn (folders.getFirst());

        for (const auto& folder : folders)
        {
            if (getFileIn (folder).existsAsFile())
            {
                commonFile = getFileIn (folder);
                break;
            }
        }

        auto commonOptions = options;
        commonOptions.commonToAllUsers = true;
        commonProperties = std::make_unique<juce::PropertiesFile> (commonFile, commonOptions);

        userProperties->setFallbackPropertySet (commonProperties.get());
    }

    return userProperties.get();
}

bool XdgApplicationProperties::saveIfNeeded()
{
    return (userProperties == nullptr || userProperties->saveIfNeeded()) &&
           (commonProperties == nullptr || commonProperties->saveIfNeeded());
}

void XdgApplicationProperties::closeFiles()
{
    userProperties.reset();
    commonProperties.reset();
}
} // namespace quellwort
