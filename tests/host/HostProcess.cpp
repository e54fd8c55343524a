/*
 * Readies Xlib for a host process, once however often it is called.
 */
#include "HostProcess.h"

#include <X11/Xlib.h>

namespace quellwort::hosting
{
namespace
{
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void prepareHostProcess()
{
    static const bool prepared = []
    {
        XInitThreads();
        // Xlib's default handler would end the process.
        XSetErrorHandler (ignoreError);
        return true;
    }();
    (void) prepared;
}
} // namespace quellwort::hosting
