// What a screen reader learns of the program through the system's
// accessibility interface (Active Accessibility), asked from this process as
// a screen reader asks.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

struct Reading {
    bool answered = false;  // the interface gave an object for the window
    long role = 0;  // ROLE_SYSTEM_*
    long state = 0;  // STATE_SYSTEM_*
    std::string name, value;  // UTF-8; empty where none
    long children = 0;
};

// The object of w's client area.
Reading Read(HWND w);
// The objects inside w's client area in the order the interface gives them,
// as (window, reading); a child with no name that holds others (a frame) is
// read through.
std::vector<std::pair<HWND, Reading>> ReadingOrder(HWND w);
// The default action of w's client area, as a screen reader's "activate".
bool DoDefaultAction(HWND w);

// The events the program's windows send to screen readers, as they come.
class WinEvents {
public:
    explicit WinEvents(DWORD processId);
    ~WinEvents();
    WinEvents(const WinEvents&) = delete;
    WinEvents& operator=(const WinEvents&) = delete;
    // Waits up to five seconds for event from the client area of w.
    bool Saw(DWORD event, HWND w);
    void Clear();

private:
    HWINEVENTHOOK hook_;
};
