// What the three native windows share: the screen's scale, fonts, the panel
// and picture controls, the error box, modal state, and a guard that keeps
// exceptions from crossing a window procedure.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "text/Translate.h"
#include "ui/Layout.h"

namespace forms {

HINSTANCE Instance();

// The design is laid out at 96 dots per inch. On another density the window
// font's height is scaled by dots per inch over 96, and everything else by
// that font's new text height over the design's 13.
struct Scaling {
    int dpi = 96;
    int numerator = 1;
    int denominator = 1;
    int operator()(int designPixels) const { return MulDiv(designPixels, numerator, denominator); }
};
const Scaling& Scale();

// One font per design design, made once and kept for the run; heights are the
// character height (negative lfHeight), scaled.
HFONT DesignFont(const ui::FontDesign& design);
// The windows' default font: its height scaled by dots per inch alone.
HFONT WindowFont();

COLORREF ToColorRef(ui::Colour colour);

// Registers the panel and picture classes; call once before any window.
void RegisterControlClasses();

// Creates a control as designed, scaled, as a child of parent with id.
HWND CreatePanel(HWND parent, const ui::ControlDesign& design, int id);
HWND CreateImage(HWND parent, const ui::ControlDesign& design, int id);
// Sets a panel's text colour and repaints it.
void SetPanelColour(HWND panel, COLORREF colour);

// The client rectangle of a design size, placed so the window is centred on
// the work area; returns the window rectangle for style/exStyle.
RECT CentredWindowRect(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu);
// Grows or shrinks the window so that its client area is exactly this size
// (a menu bar may wrap onto a second line).
void FitClientArea(HWND window, int clientWidth, int clientHeight);

// Texts are UTF-8 inside the program and UTF-16 at the system's calls, so
// every language's letters survive whatever the ANSI code page is.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string WindowText(HWND window);
void SetText(HWND window, const std::string& utf8);

// The error box: stop icon, OK, the application title, the full-stop rule.
// Every other window of the program is disabled while it is open.
void ShowError(const std::string& message);

// Disables every enabled top-level window of this thread but keep; gives
// them back in the destructor.
class ModalScope {
public:
    explicit ModalScope(HWND keep = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    HWND disabled_[16] = {};
    int count_ = 0;
    HWND active_ = nullptr;
};

// Runs a window procedure's body; an exception shows the error box, as the
// platform's default handler would, and the message counts as handled.
template <class F> LRESULT Guarded(F&& body, LRESULT onError = 0)
{
    try {
        return body();
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError(text::Tr("Unknown error"));
    }
    return onError;
}

// The object behind a window made with CreateWindowEx(..., this).
template <class T> T* Self(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Registers a form's window class: button face, arrow cursor, the program's
// icon. Registering a class twice does no harm.
void RegisterFormClass(const char* name, WNDPROC procedure, int extraBytes = 0);

// The window procedure of a form class T: finds the object, keeps its
// handle, and runs T::Handle guarded. T has handle_ and Handle(message, ...).
template <class T> LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    T* self = Self<T>(window, message, lParam);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE)
        self->handle_ = window;
    return Guarded([&] { return self->Handle(message, wParam, lParam); });
}

}  // namespace forms
