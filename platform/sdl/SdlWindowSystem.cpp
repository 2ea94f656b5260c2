#include "platform/sdl/SdlWindowSystem.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>

#include <ctime>
#endif

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Of(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}
#endif

}  // namespace

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       type == XA_WINDOW && items == 1;
    if (data != nullptr) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

bool WindowSystemSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

WindowSystemWait WaitForWindowSystem(SDL_Window* window, uint64_t microseconds) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return WindowSystemWait::Unavailable;
    // Events read off the connection already (while waiting for a reply)
    // would not wake the poll.
    if (XEventsQueued(display, QueuedAlready) > 0) return WindowSystemWait::Ready;
    // Requests still unsent could hold back what we wait for. (A flush also
    // reads the connection: not worth it for a look without waiting.)
    if (microseconds > 0) XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const timespec timeout{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    // Interrupted (a signal): Ready, so that the caller looks at once.
    return ppoll(&connection, 1, &timeout, nullptr) == 0 ? WindowSystemWait::TimedOut : WindowSystemWait::Ready;
#else
    (void)window;
    (void)microseconds;
    return WindowSystemWait::Unavailable;
#endif
}

}  // namespace platform
