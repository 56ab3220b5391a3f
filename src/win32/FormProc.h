// The window-procedure plumbing of the three windows: the object behind a
// window, and the guarded procedure of a form class.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "win32/Application.h"

namespace forms {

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
