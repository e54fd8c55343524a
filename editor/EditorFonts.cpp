#include "editor/EditorFonts.h"

#include "FontData.h"

namespace quellwort::EditorFonts
{
namespace
{
juce::Font fontFromData (const unsigned char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

// Definition order is creation order; module unload destroys them in reverse.
const juce::Font bookTypefaceFont = fontFromData (bookFontData, bookFontDataSize);
const juce::Font boldTypefaceFont = fontFromData (boldFontData, boldFontDataSize);

const juce::Font stepNumberFont = bookTypefaceFont.withPointHeight (10.0f);
const juce::Font labelFont = bookTypefaceFont.withPointHeight (11.0f);
const juce::Font laneMarkFont = boldTypefaceFont.withPointHeight (10.0f);
const juce::Font menuFont = bookTypefaceFont.withPointHeight (11.0f);
const juce::Font patternNumberFont = bookTypefaceFont.withPointHeight (11.0f);
const juce::Font ratioFont = bookTypefaceFont.withPointHeight (12.0f);
const juce::Font titleFont = bookTypefaceFont.withPointHeight (13.0f);
} // namespace quellwort::EditorFonts
