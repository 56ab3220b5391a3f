// The probe library that the driver loads into the program it runs
// (Driver.cpp): Wine reads menus and GDI objects only in the process that
// owns them, and reports no counts through GetGuiResources. The program file
// itself carries nothing of this.
#include "win32/Probe.h"

namespace {

// Handles are counted by trying every handle value: Wine takes a handle's
// low 16 bits for the handle.
DWORD GdiObjects()
{
    DWORD n = 0;
    for (UINT_PTR h = 1; h <= 0xFFFF; ++h)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0)
            ++n;
    return n;
}

DWORD UserObjects()
{
    DWORD n = 0;
    for (UINT_PTR h = 1; h <= 0xFFFF; ++h) {
        DWORD pid = 0;
        const auto w = reinterpret_cast<HWND>(h);
        if ((IsWindow(w) && GetWindowThreadProcessId(w, &pid) && pid == GetCurrentProcessId()) ||
            IsMenu(reinterpret_cast<HMENU>(h)))
            ++n;
    }
    return n;
}

DWORD Answer(Probe& r)
{
    const auto menu = reinterpret_cast<HMENU>(r.handle);
    switch (r.kind) {
    case ProbeKind::MenuState: return GetMenuState(menu, r.item, r.flags);
    case ProbeKind::MenuText:
        return static_cast<DWORD>(GetMenuStringW(menu, r.item, r.text, sizeof r.text / sizeof *r.text, r.flags));
    case ProbeKind::FontFace: {
        // Sent from this thread of the program: Wine hands no WM_GETFONT to
        // another process.
        DWORD_PTR handle = 0;
        LOGFONTW font{};
        if (!SendMessageTimeoutW(reinterpret_cast<HWND>(r.handle), WM_GETFONT, 0, 0, SMTO_NORMAL, 60000, &handle) ||
            !handle || !GetObjectW(reinterpret_cast<HGDIOBJ>(handle), sizeof font, &font))
            return 0;
        lstrcpynW(r.text, font.lfFaceName, sizeof r.text / sizeof *r.text);
        return 1;
    }
    case ProbeKind::GdiObjects: return GdiObjects();
    case ProbeKind::UserObjects: return UserObjects();
    }
    return 0;
}

}  // namespace

// One thread for every reading, for as long as the program runs: a thread
// started in another process for each reading costs two trips through the
// Wine server and the start and end of a thread in every library the program
// has loaded.
extern "C" __declspec(dllexport) DWORD WINAPI ProbeServe(void* block)
{
    auto* r = static_cast<Probe*>(block);
    while (WaitForSingleObject(r->asked, INFINITE) == WAIT_OBJECT_0) {
        r->answer = Answer(*r);
        if (!SetEvent(r->answered))
            break;
    }
    return 0;
}
