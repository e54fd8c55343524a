#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's fonts: one embedded typeface in a book and a bold weight, made once per module
// and shared by every editor window. They are made together on first use rather than while the
// module loads (making a typeface reads the system's font configuration through framework
// objects that may not exist yet during static initialisation), and deleted with the
// framework's other shared caches when it shuts down, as the module's last instance goes.
namespace quellwort::EditorFonts
{
const juce::Font& bookTypefaceFont();
const juce::Font& boldTypefaceFont();

const juce::Font& stepNumberFont();
const juce::Font& labelFont();
const juce::Font& laneMarkFont();
const juce::Font& menuFont();
const juce::Font& patternNumberFont();
const juce::Font& ratioFont();
const juce::Font& titleFont();
} // namespace quellwort::EditorFonts
