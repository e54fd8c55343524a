// The test processes that ctest runs side by side share one X server, so a request can name
// another process's window just as that window goes away (the framework asks which window has
// the keyboard focus when a button is pressed). The framework installs its own forgiving X
// error handler only in standalone applications, and Xlib's default one would end the test
// process, so the tests install a forgiving one themselves, as a plug-in's host does.
#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

const XErrorHandler previousHandler = XSetErrorHandler (ignoreXError);
} // namespace
