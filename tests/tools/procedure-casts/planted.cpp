// Casts that hide a procedure's calling convention, one a line, each line
// ending in the comment "planted"; the check must name each of them and no
// other line. Laid out by hand: the spaces are part of what it must find.
// clang-format off
#include <windows.h>

LRESULT Wrong(HWND, UINT, WPARAM, LPARAM);
INT_PTR WrongDialog(HWND, UINT, WPARAM, LPARAM);

void Plant(WNDCLASSW& wc, HWND w)
{
    wc.lpfnWndProc = (WNDPROC)Wrong;  // planted
    wc.lpfnWndProc = (WNDPROC)&Wrong;  // planted
    wc.lpfnWndProc = ( WNDPROC ) Wrong;  // planted
    wc.lpfnWndProc = (::WNDPROC)(Wrong);  // planted
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(Wrong);  // planted
    wc.lpfnWndProc = reinterpret_cast< WNDPROC >(&Wrong);  // planted
    wc.lpfnWndProc = WNDPROC(Wrong);  // planted
    DialogBoxParamW(nullptr, L"D", w, static_cast<DLGPROC>(WrongDialog), 0);  // planted
    DialogBoxParamW(nullptr, L"D", w, (DLGPROC)WrongDialog, 0);  // planted
    CreateDialogParamW(nullptr, L"D", w, reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(WrongDialog)), 0);  // planted
    SetTimer(w, 1, 10, reinterpret_cast<TIMERPROC>(Wrong));  // planted
    EnumThreadWindows(0, (WNDENUMPROC)  // planted
                      Wrong, 0);
}
