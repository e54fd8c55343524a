#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own dispatcher of one queued message, the one its dispatch loops call.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testsupport
{
void runMessageLoopFor (int milliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto endTime = juce::Time::currentTimeMillis() + milliseconds;

    while (juce::Time::currentTimeMillis() < endTime)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void runIdleMessageLoopFor (int milliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto endTime = juce::Time::currentTimeMillis() + milliseconds;

    // Waits in the framework's poll for the next message; the plug-in's own timer brings one
    // every 16 ms, so the loop ends close to its time.
    while (juce::Time::currentTimeMillis() < endTime)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace testsupport
