// Xvfb runs without a window manager, so the atoms a window manager would have made do not
// exist there, and the framework's windows then set properties with atom 0, which the server
// refuses. Before main runs (and before the framework connects), this makes every atom that the
// framework looks up without creating, and keeps its connection open so the server does not
// reset and forget them.
#include <X11/Xlib.h>

namespace
{
const char* const atomNames[] = {"WM_PROTOCOLS",
                                 "WM_TAKE_FOCUS",
                                 "WM_DELETE_WINDOW",
                                 "WM_CHANGE_STATE",
                                 "WM_STATE",
                                 "KWM_WIN_DECORATION",
                                 "_NET_WM_PING",
                                 "_NET_WM_USER_TIME",
                                 "_NET_ACTIVE_WINDOW",
                                 "_NET_WM_PID",
                                 "_NET_WM_WINDOW_TYPE",
                                 "_NET_WM_WINDOW_TYPE_NORMAL",
                                 "_NET_WM_WINDOW_TYPE_COMBO",
                                 "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
                                 "_NET_WM_STATE",
                                 "_NET_WM_STATE_HIDDEN",
                                 "_NET_WM_STATE_FULLSCREEN",
                                 "_NET_WM_ALLOWED_ACTIONS",
                                 "_NET_FRAME_EXTENTS",
                                 "_NET_WORKAREA",
                                 "_MOTIF_WM_HINTS",
                                 "_WIN_HINTS",
                                 "XdndAware",
                                 "XdndEnter",
                                 "XdndLeave",
                                 "XdndPosition",
                                 "XdndStatus",
                                 "XdndDrop",
                                 "XdndFinished",
                                 "XdndSelection",
                                 "XdndTypeList",
                                 "XdndActionList",
                                 "XdndActionCopy",
                                 "XdndActionPrivate",
                                 "XdndActionDescription",
                                 "XdndActionMove",
                                 "XdndActionLink",
                                 "XdndActionAsk",
                                 "_XEMBED",
                                 "_XEMBED_INFO",
                                 "CLIPBOARD",
                                 "TARGETS"};

struct AtomKeeper final
{
    AtomKeeper() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;
        for (const auto* name : atomNames)
            XInternAtom (display, name, False);
        XSync (display, False);
    }

    ~AtomKeeper()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display;
};

const AtomKeeper keeper;
} // namespace
