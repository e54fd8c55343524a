#pragma once

#include "XDisplayDriver.h"
#include "support/MessageLoop.h"
#include "support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window as a host opens it on the X display: at the scale the user's settings
// hold, put on the screen, and shown once the plug-in has painted it.
namespace testsupport
{
// Runs the host's message loop, which also serves the plug-in's window through the host's run
// loop, until the condition holds or the time is up.
template <typename Condition> bool runUntil (Condition condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::currentTimeMillis() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::currentTimeMillis() > end)
            return false;
        runMessageLoopFor (10);
    }
    return true;
}

// Writes the user's settings in the private home so that the next window opens at the scale.
inline bool storeEditorScale (const ScopedTemporaryHome& home, double scale)
{
    juce::PropertiesFile settings (home.getSettingsFile(), {});
    settings.setValue ("EditorScale", scale);
    return settings.save();
}

// Puts the editor on the desktop with its top left at the position and returns its X window once
// the server shows the plug-in's background at (4, backgroundY) in it; 0 when that takes more
// than 5 s.
inline unsigned long showOnScreen (juce::AudioProcessorEditor& editor, juce::Point<int> topLeft,
                                   XDisplayDriver& server, int backgroundY)
{
    editor.setTopLeftPosition (topLeft);
    editor.addToDesktop (0);
    editor.setVisible (true);
    const auto window = (unsigned long) (juce::pointer_sized_uint) editor.getPeer()->getNativeHandle();

    const auto background = juce::Colour (0xff282828);
    const auto painted = runUntil (
        [&]
        {
            const auto shot = server.capture (window);
            return shot.isValid() && shot.getPixelAt (4, backgroundY) == background;
        });
    return painted ? window : 0;
}
} // namespace testsupport
