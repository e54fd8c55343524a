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

const juce::String makerName{"Quellwort"};
const juce::String productName{"Tolvane v3"};
const juce::String versionString{"3.0.2"};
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
