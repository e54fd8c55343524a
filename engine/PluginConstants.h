#pragma once

#include <juce_core/juce_core.h>

// The fixed texts that both halves of the plug-in share: parameter IDs, names, version and the
// preset paths. Made once when the module loads, in the order declared.
namespace quellwort::PluginConstants
{
// Parameter IDs, in the order hosts list them.
extern const juce::String patternNumberId;
extern const juce::String sequencerRateNumId;
extern const juce::String sequencerRateDenomId;
extern const juce::String sequencerSwingId;
extern const juce::String envelopeShapeId;
extern const juce::String envelopeLagId;
extern const juce::String envelopeDepthId;

extern const juce::String makerName;
extern const juce::String productName;
extern const juce::String versionString;
extern const juce::String presetWildcard;

// The machine-wide folder that the shared presets live under: Common Files on Windows,
// /usr/share on Linux.
extern const juce::String sharedDataPrefix;
extern const juce::String presetFolder;
extern const juce::String defaultPresetFile;
} // namespace quellwort::PluginConstants
