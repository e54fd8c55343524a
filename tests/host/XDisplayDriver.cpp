/*
 * Turns window-relative requests into Xlib calls on a connection of its own, which the constructor
 * opens and the destructor closes. Clicks, areas and captures all use that connection unchecked,
 * so isOpen() has to be true before any of them.
 */
#include "XDisplayDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testsupport
{
XDisplayDriver::XDisplayDriver() : display (XOpenDisplay (nullptr))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // A display without XTest is closed and nulled, so one null test covers both failures.
    if (display != nullptr && ! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (display);
        display = nullptr;
    }
}

XDisplayDriver::~XDisplayDriver()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void XDisplayDriver::clickAt (unsigned long window, int x, int y)
{
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The fake motion takes root coordinates, so the window's point is translated first.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    // Sends the queued requests and waits until the server has processed them; False keeps pending
    // events.
    XSync (display, False);
}

juce::Rectangle<int> XDisplayDriver::getWindowArea (unsigned long window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes (display, window, &attributes);
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent window, so the origin is translated to
    // the root instead.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &rootX, &rootY, &child);
    return {rootX, rootY, attributes.width, attributes.height};
}

juce::Rectangle<int> XDisplayDriver::getScreenArea()
{
    return getWindowArea (DefaultRootWindow (display));
}

juce::Image XDisplayDriver::capture (unsigned long window)
{
    const auto area = getWindowArea (window);
    auto* shot = XGetImage (display, window, 0, 0, (unsigned int) area.getWidth(),
                            (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // The shifts expect eight-bit channels with red on top: 0xd9e360 gives 0xd9, 0xe3 and
            // 0x60.
            const auto pixel = XGetPixel (shot, x, y);
            image.setPixelAt (x, y,
                              juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16),
                                            (juce::uint8) ((pixel & shot->green_mask) >> 8),
                                            (juce::uint8) (pixel & shot->blue_mask)));
        }
    // The image belongs to the caller of XGetImage, so it is freed once its pixels are copied.
    XDestroyImage (shot);
    return image;
}
} // namespace testsupport
