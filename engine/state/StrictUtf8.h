#pragma once

#include <cstddef>
#include <cstdint>

// Strict UTF-8, as the XML screen and the preset path's document text need it: no overlong forms,
// no surrogates, nothing above U+10FFFF. With those gone, every byte below 0x80 is the character
// it looks like, both here and in the framework's lenient decoder.
namespace quellwort::StrictUtf8
{
// The length of the valid sequence at the start of text (1 for a byte below 0x80), or 0 when the
// bytes there are not strict UTF-8. remaining must be at least 1.
inline size_t sequenceLength (const unsigned char* text, size_t remaining) noexcept
{
    const auto lead = text[0];

    if (lead < 0x80)
        return 1;

    size_t extra = 0;
    uint32_t code = 0, smallest = 0;

    if ((lead & 0xe0) == 0xc0)
        extra = 1, code = lead & 0x1fu, smallest = 0x80;
    else if ((lead & 0xf0) == 0xe0)
        extra = 2, code = lead & 0x0fu, smallest = 0x800;
    else if ((lead & 0xf8) == 0xf0)
        extra = 3, code = lead & 0x07u, smallest = 0x10000;
    else
        return 0;

    if (remaining <= extra)
        return 0;

    for (size_t k = 1; k <= extra; ++k)
    {
        const auto next = text[k];
        if ((next & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3fu);
    }

    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;

    return extra + 1;
}

inline bool isValid (const unsigned char* text, size_t numBytes) noexcept
{
    for (size_t i = 0; i < numBytes;)
    {
        const auto length = sequenceLength (text + i, numBytes - i);
        if (length == 0)
            return false;
        i += length;
    }

    return true;
}
} // namespace quellwort::StrictUtf8
