// What the three windows share as they are set up and first shown.
#pragma once

#include <QIcon>
#include <QWidget>

#include "ui/Layout.h"

namespace forms {

enum class WindowKind {
    Main,  // minimize and close, no maximize
    Dialog,  // close only
};

// Window flags, name, caption, font and face colour of a window as
// designed, fixed to its client size unless it has a menu bar to make room
// for, and centred on its screen when it is first shown.
void ApplyDesign(QWidget* window, const ui::WindowDesign& design, WindowKind kind, bool fixedSize = true);

// Centres a top-level window's client area on its screen.
void CentreOnScreen(QWidget* window);

// Marks a dialog as transient for the main window, when that is on show: a
// hint to the window manager, which then keeps the dialog over it and
// offers no minimize. The dialog stays without an owner.
void MakeTransientForMainWindow(QWidget* dialog);
// The main window while it is shown, else nullptr.
QWidget* VisibleMainWindow();

// The application icon, at 16, 32, 48 and 128 pixels.
QIcon ApplicationIcon();

}  // namespace forms
