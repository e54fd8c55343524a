#pragma once

// What a DAW does once when it starts on Linux, before any window exists: turns on Xlib's
// thread support (the hosted module runs its own message thread) and installs an X error
// handler that carries on, as the framework's own applications do. A host without a window
// manager (a CI display) otherwise dies on the first property that no window manager set.
namespace quellwort::hosting
{
void prepareHostProcess();
} // namespace quellwort::hosting
