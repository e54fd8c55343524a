#pragma once

// Runs the message thread's queue for a while, as a host's event loop would, so asynchronous
// updates, change broadcasts and timers reach the components under test. The plug-in is built
// without modal loops, so the framework's own runDispatchLoopUntil is not there.
namespace testsupport
{
void runMessageLoopFor (int milliseconds);
} // namespace testsupport
