// What the driver asks the probe library (Probe.cpp) inside the program it
// runs: what Wine answers only to the process that owns a handle. The driver
// starts ProbeServe once, in a thread of the program that stays, on a
// request block in the program's memory. For each reading it writes the
// request into the block and sets the asked event; the thread answers into
// the block (the answer, and text where asked) and sets the answered event.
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
    // The driver's two events (auto-reset), as handles of the program.
    HANDLE asked;
    HANDLE answered;
    ProbeKind kind;
    ULONG_PTR handle;
    UINT item;
    UINT flags;
    DWORD answer;
    wchar_t text[256];
};

inline constexpr wchar_t ProbeLibrary[] = L"tablorin-probe.dll";
inline constexpr char ProbeEntry[] = "ProbeServe";
