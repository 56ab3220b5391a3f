// What looks like a cast to a procedure type and is none: the check passes
// this file.
#include <windows.h>

LRESULT CALLBACK Right(HWND, UINT, WPARAM, LPARAM);
void Register(const char* name, WNDPROC procedure, int extraBytes = 0);
void Takes(WNDPROC);
using MyWNDPROC = WNDPROC;

void Use(WNDCLASSW& wc, HWND w)
{
    wc.lpfnWndProc = Right;
    WNDPROC kept = Right;
    WNDPROC alsoKept{Right};
    Register("Form", Right, static_cast<int>(sizeof(WNDPROC)));
    Takes(kept);
    Takes(alsoKept);
    SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(sizeof(WNDPROC) * 2));
    CallWindowProcW(kept, w, WM_NULL, 0, 0);
}
