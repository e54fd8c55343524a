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

// The nine fonts, in creation order (destruction runs in reverse). Deleted at framework
// shutdown rather than with the module's static objects: a typeface caches the glyphs it has
// drawn, and those must be gone before the framework's static leak counters are checked.
class FontSet final : private juce::DeletedAtShutdown
{
public:
    FontSet() = default;
    ~FontSet() override { clearSingletonInstance(); }

    const juce::Font book = fontFromData (bookFontData, bookFontDataSize);
    const juce::Font bold = fontFromData (boldFontData, boldFontDataSize);

    const juce::Font stepNumber = book.withPointHeight (10.0f);
    const juce::Font label = book.withPointHeight (11.0f);
    const juce::Font laneMark = bold.withPointHeight (10.0f);
    const juce::Font menu = book.withPointHeight (11.0f);
    const juce::Font patternNumber = book.withPointHeight (11.0f);
    const juce::Font ratio = book.withPointHeight (12.0f);
    const juce::Font title = book.withPointHeight (13.0f);

    JUCE_DECLARE_SINGLETON (FontSet, false)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontSet)
};

JUCE_IMPLEMENT_SINGLETON (FontSet)

const FontSet& fonts()
{
    return *FontSet::getInstance();
}
} // namespace

const juce::Font& bookTypefaceFont()
{
    return fonts().book;
}

const juce::Font& boldTypefaceFont()
{
    return fonts().bold;
}

const juce::Font& stepNumberFont()
{
    return fonts().stepNumber;
}

const juce::Font& labelFont()
{
    return fonts().label;
}

const juce::Font& laneMarkFont()
{
    return fonts().laneMark;
}

const juce::Font& menuFont()
{
    return fonts().menu;
}

const juce::Font& patternNumberFont()
{
    return fonts().patternNumber;
}

const juce::Font& ratioFont()
{
    return fonts().ratio;
}

const juce::Font& titleFont()
{
    return fonts().title;
}
} // namespace quellwort::EditorFonts
