#include "ui/Startup.h"

#include "text/Translate.h"

namespace ui {

const char* const NoDisplayMessage =
    text::N_("Tablorin needs a graphical desktop: no X11 or Wayland display was found to show its window on.");

const char* const UnreachableDisplayMessage =
    text::N_("Tablorin needs a graphical desktop: the display it was given could not be reached.");

const char* const WindowNotMadeMessage =
    // TRANSLATORS: shown in the error box where Windows refuses to make one
    // of the program's windows; %s is Windows' own reason.
    text::N_("Tablorin could not make its window: %s");

PlatformChoice ChoosePlatform(bool userChose, const char* display, const char* waylandDisplay)
{
    if (userChose)
        return {};
    const bool x11 = display && *display;
    const bool wayland = waylandDisplay && *waylandDisplay;
    if (!x11 && !wayland)
        return {true, {}};
    if (!wayland)
        return {false, "xcb"};
    if (!x11)
        return {false, "wayland"};
    return {false, "xcb;wayland"};
}

}  // namespace ui
