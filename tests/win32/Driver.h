// Drives the real Tablorin.exe from another process, as a user and a screen
// reader would: finds its windows, reads their texts, types with SendInput,
// clicks. What Wine shows only to the process that owns it (menus, fonts,
// object counts) it reads through the probe library (Probe.h), which it
// loads into the program it started.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win32/Ids.h"
#include "win32/Probe.h"

class Driver {
public:
    // Starts the program next to this test program; waits for its main window.
    explicit Driver(const std::string& programName = "Tablorin.exe");
    // Starts the program file program (a full path) in the current folder
    // folder.
    Driver(const std::wstring& program, const std::wstring& folder);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    bool Started() const { return form1_ != nullptr; }
    HWND Form1() const { return form1_; }
    HWND Control(int id) const { return GetDlgItem(form1_, id); }
    HWND Edit1() const { return GetDlgItem(Control(win32ids::IdPanel3), win32ids::IdEdit1); }
    // The program's top-level window of a class, or nullptr.
    HWND TopLevel(const char* className) const;
    // The open modal window: the verdict dialog or an error box.
    HWND Modal() const;
    DWORD ProcessId() const { return pi_.dwProcessId; }
    HANDLE Process() const { return pi_.hProcess; }

    static std::string Text(HWND w);  // GetWindowText: what a reader sees, in UTF-8
    static std::string EditText(HWND w);  // WM_GETTEXT, for an edit box of another process

    // Keys through SendInput with the program in the foreground; each
    // returns once the program has taken the input and waits for more.
    void Key(WORD vk, bool ctrl = false, bool shift = false, bool alt = false);
    void KeyDown(WORD vk);
    void KeyUp(WORD vk);
    void Type(const std::string& text);  // digits, letters, " .%'-"
    // Characters of any script (UTF-8) as KEYEVENTF_UNICODE input.
    void TypeCharacters(const std::string& utf8);
    // Alt with the key of a character of another script's layout, as the
    // system hands it to the window: the WM_SYSCHAR of the character.
    void AltCharacter(wchar_t c);
    void Click(HWND w);  // left button in the middle of w

    // The menu as the program has it, read between its commands.
    UINT ItemState(int id) const;
    // Returns once the program is back in its message loop: a message sent
    // from another thread is handled only there, so the handler that was
    // running has done all it does (after a verdict closes: the next
    // question is shown).
    void Settle() const;
    std::string ItemText(int id) const;
    std::string MenuCaption(int index) const;
    // The face name of the font a control of any of the program's windows
    // draws in, by the control's identifier.
    std::string Face(int control) const;

    // The practice item marked, as a table number (-1 random), 0 for none.
    int MarkedPractice() const;

    // What the process holds: its GDI objects, its USER objects (windows and
    // menus), its committed private memory in KiB.
    enum class Held { GdiObjects, UserObjects, CommittedKiB };
    long long Holds(Held what) const;

    HWND Focus() const;  // the keyboard focus in the program's thread
    bool InMenuMode() const;  // the program's thread tracks a menu
    // Saves the part of the screen that the program's windows cover as a BMP
    // into the screenshot folder; returns its path.
    std::string Screenshot(const std::string& name) const;
    // The same of the whole screen.
    static std::string ScreenScreenshot(const std::string& name);

private:
    void Foreground() const;
    // Returns once the program has handled its input and waits for more.
    void Idle() const;
    // The probe library's answer, asked of its thread in the program (0
    // where it cannot be asked); the text it gives into text, where given.
    DWORD Ask(ProbeKind kind, ULONG_PTR handle, UINT item = 0, UINT flags = 0, std::string* text = nullptr) const;
    // The library's thread serves in the program: loaded and started there
    // the first time. False where it cannot, or once it failed to answer.
    bool ProbeInProgram() const;

    PROCESS_INFORMATION pi_{};
    HWND form1_ = nullptr;
    DWORD thread_ = 0;
    mutable HANDLE probeServer_ = nullptr;  // the library's thread in the program
    mutable bool probeFailed_ = false;
    mutable void* probeBlock_ = nullptr;  // a Probe in the program's memory
    mutable HANDLE asked_ = nullptr, answered_ = nullptr;  // its events, here
    mutable HANDLE probeHandles_[2] = {};  // the same, as the program's handles
};

// A file in this test program's folder; the folder itself, without the
// separator at its end.
std::string Beside(const char* name);
std::wstring BesideW(const wchar_t* name);
std::wstring ProgramFolder();
// The current folder of the programs started (the folder cwd here).
std::wstring CurrentFolder();

std::string Utf8(const std::wstring& wide);
std::wstring WideOf(const std::string& utf8);

// The screen's pixels inside r, row by row (0x00RRGGBB each), as drawn now.
std::vector<std::uint32_t> ScreenPixels(const RECT& r);

// The launch catchers (main.cpp): the one registered as Internet Explorer,
// the default browser's, and the registry key of the first.
std::wstring RegisteredIexplore();
std::wstring DefaultBrowser();
inline constexpr wchar_t AppPathsIexplore[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\iexplore.exe";
// What the catchers recorded: who was started ("ie-iexplore.exe",
// "browser-browser.exe", or a planted file such as "cwd-iexplore.com") and
// with which parameters.
struct Launch {
    std::string who;
    std::string parameters;
};
std::vector<Launch> Launches();
void ClearLaunches();
// The launches once there is one, waited for.
std::vector<Launch> AwaitedLaunches();
// What a click on the control id started (waited for).
std::vector<Launch> LaunchesAfterClick(Driver& app, int id);
// Exactly one start: of who, with parameters.
bool StartedOnly(const std::vector<Launch>& launches, const std::string& who, const std::string& parameters);
std::string Describe(const std::vector<Launch>& launches);

// Runs the command line, calls meanwhile (where given) while it runs, and
// waits up to milliseconds for it to end; its exit status (98 if it did not
// start, 99 if it had not ended: it is then ended).
DWORD RunAndWait(std::wstring command, DWORD flags, DWORD milliseconds,
                 const std::function<void()>& meanwhile = nullptr);

// Waits for condition until milliseconds of wall time have passed (ten
// seconds), checking at once, then after pauses that double from 1 ms up to
// longestPause: fast where the effect comes at once, and sparing of a slow
// machine's time where each check is a round trip to the program and the Wine
// server.
bool Soon(const std::function<bool()>& condition, int milliseconds = 10000, int longestPause = 16);
