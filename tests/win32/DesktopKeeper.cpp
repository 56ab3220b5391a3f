// Holds Wine's desktop for a whole test run. Wine starts its desktop process
// for the first program that needs it, handing it that program's output
// handles, and ends it a while after the last one; started by a test, it
// kept the test runner's pipe open and every test waited that while before
// counting as done. Started first with no pipe of the runner's, this keeper
// makes the desktop process inherit none and stay up until the run ends.
// Usage: desktop-keeper.exe READY_FILE, made once the desktop is up.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR readyFile, int)
{
    if (!GetDesktopWindow())  // returns once the desktop process is up
        return 1;
    // A message-only window: attached to the desktop, never shown or focused.
    if (!CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
        return 1;
    HANDLE ready = CreateFileA(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
