// What the program's own controls tell a screen reader through the system's
// accessibility interface (Active Accessibility).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <string>

namespace forms {

// The roles the program's controls take (oleacc's ROLE_SYSTEM_* values).
enum class Role : long {
    Dialog = 0x12,
    StaticText = 0x29,
    Text = 0x2a,
    Link = 0x1e,
    ProgressBar = 0x30,
};

// Makes window answer a screen reader's questions about its client area:
// with role, and with the name and value given below where one is; the rest (place, state, parent, children) as the
// system's own object says. press, if given, is what the object's default action does. A window given a name of its own
// reads as that name alone: its child windows are not read apart from it. A static text with neither a text nor a name
// of its own reads as the frame of what it holds.
void MakeAccessible(HWND window, Role role, std::function<void()> press = {});

// Sets what a screen reader reads for a window made accessible, and tells
// screen readers that it changed.
void SetAccessibleName(HWND window, const std::string& utf8);
void SetAccessibleValue(HWND window, const std::string& utf8);

// Tells screen readers that window, an alert, has opened: they read it at once,
// as they read a message box.
void AnnounceAlert(HWND window);

}  // namespace forms
