#include "engine/state/PresetPathText.h"

#include "engine/state/StrictUtf8.h"

#include <cstring>

namespace quellwort::PresetPathText
{
namespace
{
// Added to the byte itself: 0xe9 becomes U+DCE9, and subtracting gives 0xe9 back.
constexpr juce::juce_wchar escapeBase = 0xdc00;

bool isEscapedByte (juce::juce_wchar character) noexcept
{
    return character >= escapeBase + 0x80 && character <= escapeBase + 0xff;
}
} // namespace

juce::String toDocument (const juce::String& path)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (path.toRawUTF8());
    const auto numBytes = std::strlen (path.toRawUTF8());

    if (StrictUtf8::isValid (bytes, numBytes))
        return path;

    juce::MemoryOutputStream text;

    for (size_t i = 0; i < numBytes;)
    {
        if (const auto length = StrictUtf8::sequenceLength (bytes + i, numBytes - i))
        {
            text.write (bytes + i, length);
            i += length;
        }
        else
        {
            // Steps one byte only, so a valid sequence starting right after the bad byte is still
            // copied whole.
            text.appendUTF8Char (escapeBase + bytes[i++]);
        }
    }

    return juce::String::fromUTF8 (static_cast<const char*> (text.getData()), (int) text.getDataSize());
}

juce::String fromDocument (const juce::String& text)
{
    juce::MemoryOutputStream bytes;

    for (auto position = text.getCharPointer(); ! position.isEmpty();)
    {
        const auto character = position.getAndAdvance();

        // Must come before the plain append, which would encode U+DCE9 as three bytes instead of
        // one.
        if (isEscapedByte (character))
            bytes.writeByte ((char) (character - escapeBase));
        else if (character != 0)
            bytes.appendUTF8Char (character);
    }

    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getDataSize());
}
} // namespace quellwort::PresetPathText
