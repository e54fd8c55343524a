#pragma once

// Runs the message thread's queue for a while, as a host's event loop would, so asynchronous
// updates, change broadcasts and timers reach the components under test. The plug-in is built
// without modal loops, so the framework's own runDispatchLoopUntil is not there.
namespace testsupport
{
void runMessageLoopFor (int milliseconds);

// The same, but between messages the thread sleeps until the next one arrives instead of looking
// again every millisecond, as a host's idle event loop does; for measuring what the plug-in costs.
void runIdleMessageLoopFor (int milliseconds);
} // namespace testsupport
