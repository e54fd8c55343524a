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

    // A timer brings the last message, so the loop ends on time even when nothing else sends one.
    struct EndTimer final : juce::Timer
    {
        void timerCallback() override
        {
            due = true;
            stopTimer();
        }
        bool due = false;
    } end;

    end.startTimer (milliseconds);
    while (! end.due)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace testsupport
