/*
 * Registers one plug-in format, keeps the description a scan finds and builds instances from it,
 * so scan() has to succeed before createInstance().
 */
#include "PluginHost.h"

namespace quellwort::hosting
{
PluginHost::PluginHost()
{
    // The manager owns the format from here; scan() fetches it by index 0.
    formatManager.addFormat (new juce::VST3PluginFormat());
}

bool PluginHost::scan (const juce::File& bundleToScan)
{
    bundle = bundleToScan;
    // Cleared first, so a failed scan leaves no earlier bundle's description behind.
    description = {};
    error = {};

    if (! bundle.isDirectory())
    {
        error = "No VST3 bundle at " + bundle.getFullPathName();
        return false;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    formatManager.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "The bundle holds no VST3 plug-in: " + bundle.getFullPathName();
        return false;
    }

    // Copied, since the array deletes its descriptions on return.
    description = *found.getFirst();
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance (double sampleRate, int blockSize)
{
    error = {};
    auto instance = formatManager.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr && error.isEmpty())
        error = "The module created no instance";

    return instance;
}
} // namespace quellwort::hosting
