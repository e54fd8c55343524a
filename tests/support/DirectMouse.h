#pragma once

#include "support/TestSupport.h"

// Mouse events handed straight to one widget's own handlers, in its coordinates, with no window in
// between (PeerMouse goes through the window), and the modifier sets that the widgets' rules name.
namespace testsupport
{
namespace modifiers
{
inline const juce::ModifierKeys left{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys altLeft{juce::ModifierKeys::leftButtonModifier |
                                        juce::ModifierKeys::altModifier};
inline const juce::ModifierKeys shiftLeft{juce::ModifierKeys::leftButtonModifier |
                                          juce::ModifierKeys::shiftModifier};
inline const juce::ModifierKeys shiftKey{juce::ModifierKeys::shiftModifier};
} // namespace modifiers

class DirectMouse final
{
public:
    explicit DirectMouse (juce::Component& target) : component (target) {}

    void press (juce::Point<float> at, juce::ModifierKeys mods = modifiers::left, int clicks = 1)
    {
        component.mouseDown (makeMouseEvent (component, at.x, at.y, mods, clicks));
    }
    void drag (juce::Point<float> at, juce::ModifierKeys mods = modifiers::left)
    {
        component.mouseDrag (makeMouseEvent (component, at.x, at.y, mods));
    }
    void release (juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        component.mouseUp (makeMouseEvent (component, at.x, at.y, mods));
    }
    void wheel (juce::Point<float> at, float deltaY, juce::ModifierKeys mods = {}, bool reversed = false)
    {
        component.mouseWheelMove (makeMouseEvent (component, at.x, at.y, mods), makeWheel (deltaY, reversed));
    }

private:
    juce::Component& component;
};
} // namespace testsupport
