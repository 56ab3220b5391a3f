/*
 * Registers form classes and works out the size, place and styles of top-level windows.
 * CentredWindowRect gives the rectangle to create a window with, and FitClientArea corrects the
 * size once the window exists and its real client area can be measured.
 */
#include "win32/WindowSetup.h"

#include <string>

#include "win32/Application.h"
#include "win32/Widgets.h"
#include "ui/Layout.h"

namespace forms {

void RegisterFormClass(const char* name, WNDPROC procedure, int extraBytes)
{
    const std::wstring className = Wide(name);
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands for a brush here when 1 is added to its index.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(Instance(), L"MAINICON");
    wc.lpszClassName = className.c_str();
    wc.cbWndExtra = extraBytes;
    Registered(RegisterClassW(&wc));
}

DWORD LanguageExStyle()
{
    return ui::RightToLeft() ? WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT : 0;
}

RECT CentredWindowRect(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu)
{
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, menu ? TRUE : FALSE, exStyle);
    RECT work{};
    // In a work area of 1920 by 1040, a window of 800 by 600 goes to x = 560, y = 220.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int x = work.left + (work.right - work.left - w) / 2;
    const int y = work.top + (work.bottom - work.top - h) / 2;
    return RECT{x, y, x + w, y + h};
}

void FitClientArea(HWND window, int clientWidth, int clientHeight)
{
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    // A client rectangle starts at 0, 0, so right and bottom are its size.
    const int dw = clientWidth - client.right, dh = clientHeight - client.bottom;
    if (dw != 0 || dh != 0)
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + dw, outer.bottom - outer.top + dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
