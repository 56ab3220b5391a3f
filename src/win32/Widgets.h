// The small set of controls the three windows are built from: the panel
// (text over the button face, a raised bevel or none, optionally clickable)
// and the sponsor picture, and the texts of controls in UTF-8.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "ui/Layout.h"

namespace forms {

// Registers the panel and picture classes; call once before any window.
void RegisterControlClasses();

// The window a control goes into, and its width as designed.
struct Parent {
    HWND handle;
    int designWidth;
};
// Where a control goes, scaled, in its parent's coordinates: where the
// learner sees it (ui::ShownLeft), which a mirrored window (WS_EX_LAYOUTRTL)
// counts from its right edge.
RECT PlacedRect(const ui::ControlDesign& design, const Parent& parent);

// Creates a control as designed, scaled, as a child of parent with id.
HWND CreatePanel(const Parent& parent, const ui::ControlDesign& design, int id);
HWND CreateImage(const Parent& parent, const ui::ControlDesign& design, int id);
// Sets a panel's text colour and repaints it.
void SetPanelColour(HWND panel, COLORREF colour);

// Texts are UTF-8 inside the program and UTF-16 at the system's calls, so
// every language's letters survive whatever the ANSI code page is.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string WindowText(HWND window);
void SetText(HWND window, const std::string& utf8);

}  // namespace forms
