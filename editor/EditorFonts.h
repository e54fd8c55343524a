#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's fonts: one embedded typeface in a book and a bold weight, made once per module
// and shared by every editor window.
namespace quellwort::EditorFonts
{
extern const juce::Font bookTypefaceFont;
extern const juce::Font boldTypefaceFont;

extern const juce::Font stepNumberFont;
extern const juce::Font labelFont;
extern const juce::Font laneMarkFont;
extern const juce::Font menuFont;
extern const juce::Font patternNumberFont;
extern const juce::Font ratioFont;
extern const juce::Font titleFont;
} // namespace quellwort::EditorFonts
