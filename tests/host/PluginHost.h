#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads a VST3 bundle the way a DAW does: the framework's VST3 hosting scans the bundle, then
// creates instances from the description the scan found.
namespace quellwort::hosting
{
class PluginHost final
{
public:
    PluginHost();

    // Scans the bundle; false, with the reason in getError(), when it holds no plug-in.
    bool scan (const juce::File& bundle);

    const juce::File& getBundle() const noexcept { return bundle; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    const juce::String& getError() const noexcept { return error; }

    // A new instance of the scanned plug-in, not yet prepared; null, with getError() set, when
    // the module refuses.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0,
                                                               int blockSize = 512);

private:
    juce::AudioPluginFormatManager formatManager;
    juce::File bundle;
    juce::PluginDescription description;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHost)
};
} // namespace quellwort::hosting
