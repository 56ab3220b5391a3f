/*
 * Checks which display platform is chosen from the two display names and whether the user already
 * chose one, and when the lack of a display is reported.
 */
#include <gtest/gtest.h>

#include "ui/Startup.h"

namespace {

TEST(ChoosePlatform, X11FirstWaylandAsFallbackAndNothingWithoutADisplay)
{
    struct Row {
        bool userChose;
        // Null stands for a name that is not set; an empty one must count the same.
        const char* display;
        const char* wayland;
        bool noDisplay;
        const char* platform;
    };
    const Row rows[] = {
        {false, ":0", nullptr, false, "xcb"},
        {false, ":0", "wayland-0", false, "xcb;wayland"},  // a Wayland desktop with XWayland
        {false, nullptr, "wayland-0", false, "wayland"},  // Wayland without XWayland
        {false, nullptr, nullptr, true, ""},
        {false, "", "", true, ""},
        {true, nullptr, nullptr, false, ""},  // the user's choice stands, offscreen too
        {true, ":0", "wayland-0", false, ""},
    };
    for (const Row& r : rows) {
        const ui::PlatformChoice choice = ui::ChoosePlatform(r.userChose, r.display, r.wayland);
        // Null is shown as "-", since a std::string cannot be made from a null pointer.
        SCOPED_TRACE(std::string(r.display ? r.display : "-") + " " + (r.wayland ? r.wayland : "-"));
        EXPECT_EQ(choice.noDisplay, r.noDisplay);
        EXPECT_EQ(choice.platform, r.platform);
    }
}

}  // namespace
