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

// Each derived font makes its source first, so module unload destroys them in reverse.
const juce::Font& bookTypefaceFont()
{
    static const juce::Font font = fontFromData (bookFontData, bookFontDataSize);
    return font;
}

const juce::Font& boldTypefaceFont()
{
    static const juce::Font font = fontFromData (boldFontData, boldFontDataSize);
    return font;
}

#define QUELLWORT_DERIVED_FONT(name, source, points)                                                              \
    const juce::Font& name()                                                                                      \
    {                                                                                                             \
        static const juce::Font font = source().withPointHeight (points);                                         \
        return font;                                                                                              \
    }

QUELLWORT_DERIVED_FONT (stepNumberFont, bookTypefaceFont, 10.0f)
QUELLWORT_DERIVED_FONT (labelFont, bookTypefaceFont, 11.0f)
QUELLWORT_DERIVED_FONT (laneMarkFont, boldTypefaceFont, 10.0f)
QUELLWORT_DERIVED_FONT (menuFont, bookTypefaceFont, 11.0f)
QUELLWORT_DERIVED_FONT (patternNumberFont, bookTypefaceFont, 11.0f)
QUELLWORT_DERIVED_FONT (ratioFont, bookTypefaceFont, 12.0f)
QUELLWORT_DERIVED_FONT (titleFont, bookTypefaceFont, 13.0f)

#undef QUELLWORT_DERIVED_FONT
} // namespace quellwort::EditorFonts
