#include "engine/PluginConstants.h"

namespace quellwort::PluginConstants
{
// Definition order is initialisation order: each path is built after the names it contains.
const juce::String patternNumberId{"PatternNumber"};
const juce::String sequencerRateNumId{"SequencerRateNum"};
const juce::String sequencerRateDenomId{"SequencerRateDenom"};
const juce::String sequencerSwingId{"SequencerSwing"};
const juce::String envelopeShapeId{"EnvelopeShape"};
const juce::String envelopeLagId{"EnvelopeLag"};
const juce::String envelopeDepthId{"EnvelopeDepth"};

// The maker, the product and the version are written once, in the plug-in's identity
// (plugin/CMakeLists.txt and the project's version), which the build hands over.
const juce::String makerName{JucePlugin_Manufacturer};
const juce::String productName{JucePlugin_Name};
const juce::String versionString{JucePlugin_VersionString};
const juce::String presetWildcard{"*.qw"};

#if JUCE_WINDOWS
const juce::String sharedDataPrefix{"C:/Program Files/Common Files/"};
#elif JUCE_MAC
const juce::String sharedDataPrefix{"/Library/Application Support/"};
#else
const juce::String sharedDataPrefix{"/usr/share/"};
#endif

const juce::String presetFolder{sharedDataPrefix + makerName + "/" + productName + "/Presets"};
const juce::String defaultPresetFile{presetFolder + "/Factory/Default.qw"};
} // namespace quellwort::PluginConstants
