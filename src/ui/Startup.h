// Which display platform the program starts on, decided before any window
// code runs.
#pragma once

#include <string>

namespace ui {

struct PlatformChoice {
    bool noDisplay = false;  // nothing to show a window on
    std::string platform;  // the platform list to ask for; empty: as chosen
};

// userChose: the platform was named (QT_QPA_PLATFORM or -platform).
// X11 comes first, also through a Wayland desktop's XWayland: native
// Wayland cannot place windows, draw whole-window alpha or raise another
// window. Wayland alone is the fallback.
PlatformChoice ChoosePlatform(bool userChose, const char* display, const char* waylandDisplay);

// The one line printed when there is no display to start on (English: show
// it through text::Tr).
extern const char* const NoDisplayMessage;
// The one line printed when the display named cannot be reached.
extern const char* const UnreachableDisplayMessage;
// The error box's message where the system refuses to make a window or one
// of its controls: the system's reason in place of %s.
extern const char* const WindowNotMadeMessage;

}  // namespace ui
