#include "engine/XdgApplicationProperties.h"

namespace quellwort
{
void XdgApplicationProperties::setStorageParameters (const juce::PropertiesFile::Options& newOptions)
{
    options = newOptions;
}

juce::File XdgApplicationProperties::getUserConfigFolder()
{
    // The XDG rule: a relative or empty $XDG_CONFIG_HOME is ignored.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (juce::File::isAbsolutePath (configHome))
        return juce::File (configHome);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

juce::File XdgApplicationProperties::getSystemConfigFolder() { return juce::File ("/etc/xdg"); }

juce::PropertiesFile* XdgApplicationProperties::getUserSettings()
{
    if (userProperties == nullptr)
    {
        auto fileIn = [&] (const juce::File& base) {
            return base.getChildFile (options.folderName)
                .getChildFile (options.applicationName)
                .withFileExtension (options.filenameSuffix);
        };

        auto userOptions = options;
        userOptions.commonToAllUsers = false;
        userProperties = std::make_unique<juce::PropertiesFile> (fileIn (getUserConfigFolder()), userOptions);

        auto commonOptions = options;
        commonOptions.commonToAllUsers = true;
        commonProperties = std::make_unique<juce::PropertiesFile> (fileIn (getSystemConfigFolder()), commonOptions);

        userProperties->setFallbackPropertySet (commonProperties.get());
    }

    return userProperties.get();
}

bool XdgApplicationProperties::saveIfNeeded()
{
    return (userProperties == nullptr || userProperties->saveIfNeeded())
        && (commonProperties == nullptr || commonProperties->saveIfNeeded());
}

void XdgApplicationProperties::closeFiles()
{
    userProperties.reset();
    commonProperties.reset();
}
} // namespace quellwort
