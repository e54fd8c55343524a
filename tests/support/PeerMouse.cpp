/*
 * Feeds mouse events to the component's window peer, stamped from a clock this object keeps. The
 * clock starts at the real time and is then moved on by hand, so whether two presses count as a
 * double click does not depend on how fast the test runs. Every gesture ends in send(), which
 * needs the peer that the constructor makes sure of.
 */
#include "support/PeerMouse.h"

namespace testsupport
{
PeerMouse::PeerMouse (juce::Component& topLevel)
    : component (topLevel), time (juce::Time::currentTimeMillis())
{
    if (! component.isOnDesktop())
    {
        component.addToDesktop (0);
        addedToDesktop = true;
    }
    component.setVisible (true);
}

PeerMouse::~PeerMouse()
{
    if (addedToDesktop)
        component.removeFromDesktop();
}

void PeerMouse::send (juce::Point<float> position, juce::ModifierKeys mods)
{
    component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, time);
}

void PeerMouse::press (juce::Point<float> position, juce::ModifierKeys mods)
{
    // Modifier keys are read from the process-wide state as well as from the event.
    juce::ModifierKeys::currentModifiers = mods;
    // The pointer arrives with the buttons up first; the change of button state at the same
    // position is then what makes a press.
    send (position, mods.withoutMouseButtons());
    send (position, mods);
}

void PeerMouse::drag (juce::Point<float> position, juce::ModifierKeys mods)
{
    time += 10;
    juce::ModifierKeys::currentModifiers = mods;
    send (position, mods);
}

void PeerMouse::release (juce::Point<float> position, juce::ModifierKeys keys)
{
    time += 10;
    juce::ModifierKeys::currentModifiers = keys.withoutMouseButtons();
    send (position, keys.withoutMouseButtons());
}

void PeerMouse::click (juce::Point<float> position, juce::ModifierKeys mods)
{
    // Well beyond the double-click interval.
    time += 2000;
    press (position, mods);
    release (position, mods);
}

void PeerMouse::doubleClick (juce::Point<float> position)
{
    click (position);
    // The second press comes 60 ms after the first: 10 from the release inside click() and 50
    // here.
    time += 50;
    press (position);
    release (position);
}
} // namespace testsupport
