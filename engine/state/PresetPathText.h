#pragma once

#include <juce_core/juce_core.h>

// The current preset path as the host-state document holds it. A path is bytes, and on Linux a
// file name need not be valid UTF-8, while the framework's XML writer decodes every string as
// UTF-8 on its way out (an invalid byte may even end the text there). So each byte that is not
// part of a valid UTF-8 sequence goes into the document as one character of its own, U+DC80 to
// U+DCFF (a lone surrogate, which valid UTF-8 never holds), and comes back as that byte. A valid
// path is written unchanged.
namespace quellwort::PresetPathText
{
juce::String toDocument (const juce::String& path);
juce::String fromDocument (const juce::String& text);
} // namespace quellwort::PresetPathText
