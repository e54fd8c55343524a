/*
 * Compares two images row by row as raw bytes and looks at single pixels only in rows that differ.
 * Images of different size or format fail at once, so the loops can use one image's width, height
 * and stride for both.
 */
#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>

// Whether two pictures hold the same pixels; a failure says how many differ and where the first
// one lies, with both colours.
namespace testsupport
{
inline ::testing::AssertionResult samePixels (const juce::Image& expected, const juce::Image& actual)
{
    if (expected.getBounds() != actual.getBounds() || expected.getFormat() != actual.getFormat())
        return ::testing::AssertionFailure() << "pictures of " << expected.getBounds().toString() << " and "
                                             << actual.getBounds().toString();

    const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (actual, juce::Image::BitmapData::readOnly);
    int differing = 0;
    juce::Point<int> first;
    for (int y = 0; y < a.height; ++y)
    {
        // Only the bytes of the row's pixels are compared, since padding up to the line stride may
        // hold anything.
        if (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)) == 0)
            continue;
        for (int x = 0; x < a.width; ++x)
            if (a.getPixelColour (x, y) != b.getPixelColour (x, y) && differing++ == 0)
                first = {x, y};
    }
    // Rows whose bytes differ still pass when every pixel in them reads as the same colour.
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at " << first.toString() << ": "
           << a.getPixelColour (first.x, first.y).toDisplayString (true) << " against "
           << b.getPixelColour (first.x, first.y).toDisplayString (true);
}
} // namespace testsupport
