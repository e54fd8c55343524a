#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drives a component with mouse events through its window, the way the windowing system does:
// the framework hit-tests, finds the component under the pointer, counts clicks and calls the
// mouse listeners. Positions are in the top-level component's own coordinates.
namespace testsupport
{
class PeerMouse final
{
public:
    // Puts the component on the desktop (in a hidden-taskbar window) when it is not there yet.
    explicit PeerMouse (juce::Component& topLevel);
    ~PeerMouse();

    void press (juce::Point<float> position,
                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void drag (juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<float> position, juce::ModifierKeys keys = {});
    // A press and a release, long enough after the previous click not to count as its second.
    void click (juce::Point<float> position,
                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void doubleClick (juce::Point<float> position);

private:
    void send (juce::Point<float> position, juce::ModifierKeys mods);

    juce::Component& component;
    bool addedToDesktop = false;
    juce::int64 time = 0;
};
} // namespace testsupport
