// The application: its instance, the default error box for any error a
// window procedure raises, and the modal state around a modal window.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/Translate.h"

namespace forms {

HINSTANCE Instance();

// The error box: stop icon, OK, the application title, the full-stop rule.
// Every other window of the program is disabled while it is open.
void ShowError(const std::string& message);

// Disables every enabled, visible top-level window of this thread but keep
// (a hidden one cannot be clicked, and stays as it is); enables them again
// and gives the activation back in the destructor.
class ModalScope {
public:
    explicit ModalScope(HWND keep = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
    HWND active_ = nullptr;
};

// Raised where Windows refuses to make a window or to register its class;
// its text is the error box's, with Windows' reason.
class EWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every window and class the program makes goes through these, straight
// after the call and before any other, so that the thread's last error is
// the call's: Made returns the window, Registered returns once the class is
// there, registered now or before (the verdict's from the second verdict
// on); either throws EWindowError where the call failed, so that no window
// shows without its controls.
HWND Made(HWND window);
void Registered(ATOM atom);
// The error that Made and Registered raise for the error code.
EWindowError WindowNotMade(DWORD code);

// A handler of ours that sees a window's messages before the window's own
// procedure, and passes on those it leaves through Next. Several may watch
// one window; the last one added sees a message first. Each sees the
// window's last message, WM_NCDESTROY, after which the window leaves them.
// Kept in this process: comctl32's SetWindowSubclass looks its list up in a
// window property at each message, which Wine asks its server for: some 300
// round trips before the first window showed.
struct Subclassed {
    HWND window;
    std::size_t below;  // the handlers under this one
    LRESULT Next(UINT message, WPARAM wParam, LPARAM lParam) const;
};
using SubclassHandler = LRESULT (*)(const Subclassed& self, UINT message, WPARAM wParam, LPARAM lParam, void* data);
// Adds handler with its data to window; false where the window is not there
// or the handler already watches it.
bool Subclass(HWND window, SubclassHandler handler, void* data);
// The data that handler watches window with, or null.
void* SubclassData(HWND window, SubclassHandler handler);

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

}  // namespace forms
