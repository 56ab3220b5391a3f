// What the three windows share as they are set up and first shown.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace forms {

// Registers a form's window class: button face, arrow cursor, the program's
// icon. Registering a class twice does no harm; throws EWindowError where
// Windows refuses it.
void RegisterFormClass(const char* name, WNDPROC procedure, int extraBytes = 0);

// The extended styles of a top-level window in the language in use: mirrored
// (its title bar and menu bar, the places of its controls) in a right-to-left
// language, its controls not (they are placed as the learner sees them, and
// pictures keep their sides).
DWORD LanguageExStyle();

// The client rectangle of a design size, placed so the window is centred on
// the work area; returns the window rectangle for style/exStyle.
RECT CentredWindowRect(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu);
// Grows or shrinks the window so that its client area is exactly this size
// (a menu bar may wrap onto a second line).
void FitClientArea(HWND window, int clientWidth, int clientHeight);

}  // namespace forms
