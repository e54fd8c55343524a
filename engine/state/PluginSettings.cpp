/*
 * Keeps numbers by key in an XML properties file: the constructor only describes it, a store
 * writes through to disk, and a read falls back to the caller's default.
 */
#include "engine/state/PluginSettings.h"

#include "engine/PluginConstants.h"

namespace quellwort
{
PluginSettings::PluginSettings() : maker (PluginConstants::makerName), product (PluginConstants::productName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = product;
    options.filenameSuffix = ".settings";
    options.folderName = maker + "/" + product + "/";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Three seconds for a delayed save, which storeSetting forestalls by saving at once.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    properties.setStorageParameters (options);
}

PluginSettings::~PluginSettings()
{
    properties.saveIfNeeded();
    properties.closeFiles();
}

void PluginSettings::storeSetting (juce::String key, double value)
{
    auto* userFile = properties.getUserSettings();
    // Returning here keeps a save from replacing contents that failed to load.
    if (! userFile->isValidFile())
        return;

    userFile->setValue (key, juce::var (value));
    userFile->saveIfNeeded();
}

double PluginSettings::readSetting (juce::String key, double defaultValue)
{
    auto* userFile = properties.getUserSettings();
    // An unreadable user file gives the default straight away, without the all-users lookup that
    // getDoubleValue can fall back on.
    if (! userFile->isValidFile())
        return defaultValue;

    return userFile->getDoubleValue (key, defaultValue);
}
} // namespace quellwort
