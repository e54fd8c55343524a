#pragma once

#include <juce_graphics/juce_graphics.h>

struct _XDisplay;

// A second connection to the X server that a test drives windows through, as a user would:
// real pointer moves and button presses made by the server's XTest extension, window sizes as
// the server knows them, and pictures of what the server shows.
namespace testsupport
{
class XDisplayDriver final
{
public:
    XDisplayDriver();
    ~XDisplayDriver();

    // False when no display could be opened or it lacks the XTest extension.
    bool isOpen() const noexcept { return display != nullptr; }

    // Moves the pointer to (x, y) inside the window and clicks the left button there.
    void clickAt (unsigned long window, int x, int y);
    juce::Rectangle<int> getWindowArea (unsigned long window);
    juce::Rectangle<int> getScreenArea();
    // What the server shows of the window.
    juce::Image capture (unsigned long window);

private:
    ::_XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XDisplayDriver)
};
} // namespace testsupport
