// What the driver asks the probe library (Probe.cpp) inside the program it
// runs: what Wine answers only to the process that owns a handle. The driver
// writes a request into the program's memory and starts ProbeRequest on it
// in a thread of the program; the thread's exit code is the answer, and text
// is written back into the request.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

enum class ProbeKind : int {
    MenuState = 1,  // GetMenuState(handle, item, flags)
    MenuText = 2,  // GetMenuStringW(handle, item, text, flags)
    FontFace = 3,  // the face name of the font the window handle draws in (WM_GETFONT), into text
    GdiObjects = 4,  // the process's GDI objects, every handle value tried
    UserObjects = 5,  // its windows and menus, likewise
};

struct Probe {
    ProbeKind kind;
    ULONG_PTR handle;
    UINT item;
    UINT flags;
    wchar_t text[256];
};

inline constexpr wchar_t ProbeLibrary[] = L"tablorin-probe.dll";
inline constexpr char ProbeEntry[] = "ProbeRequest";
