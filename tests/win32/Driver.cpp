#include "win32/Driver.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>

#include "text/Text.h"

using namespace win32ids;

namespace {

struct Find {
    DWORD pid;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND w, LPARAM lParam)
{
    auto* f = reinterpret_cast<Find*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == f->pid && lstrcmpA(cls, f->className) == 0) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindModal(HWND w, LPARAM lParam)
{
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (IsWindowVisible(w) && (lstrcmpA(cls, FrmResultClass) == 0 || lstrcmpA(cls, "#32770") == 0)) {
        *reinterpret_cast<HWND*>(lParam) = w;
        return FALSE;
    }
    return TRUE;
}

void Send(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk >= VK_PRIOR && vk <= VK_DELETE)
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &in, sizeof in);
}

}  // namespace

std::string Beside(const char* name)
{
    return Utf8(BesideW(WideOf(name).c_str()));
}

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring p = path;
    return p.substr(0, p.find_last_of(L"\\/"));
}

std::wstring BesideW(const wchar_t* name)
{
    return ProgramFolder() + L"\\" + name;
}

std::wstring CurrentFolder()
{
    return BesideW(L"cwd");
}

std::wstring RegisteredIexplore()
{
    return BesideW(L"ie\\iexplore.exe");
}

std::wstring DefaultBrowser()
{
    return BesideW(L"browser\\browser.exe");
}

std::string Utf8(const std::wstring& wide)
{
    return text::Utf8FromWide(wide);
}

std::wstring WideOf(const std::string& utf8)
{
    return text::WideFromUtf8(utf8);
}

namespace {

// The full paths of the catchers' files, also of those not yet readable.
std::vector<std::wstring> LaunchFiles()
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(BesideW(L"launches\\*.txt").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do
        files.push_back(BesideW((L"launches\\" + std::wstring(data.cFileName)).c_str()));
    while (FindNextFileW(search, &data));
    FindClose(search);
    return files;
}

}  // namespace

std::vector<Launch> Launches()
{
    std::vector<Launch> found;
    for (const std::wstring& path : LaunchFiles()) {
        // The catcher renames its file into place through a handle it still
        // holds a moment after: shared for deletion, else the open fails. A
        // file not yet readable is not yet a launch.
        HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            continue;
        char text[1024] = {};
        DWORD got = 0;
        const BOOL read = ReadFile(f, text, sizeof text - 1, &got, nullptr);
        CloseHandle(f);
        const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
        if (read)
            found.push_back({Utf8(name.substr(0, name.size() - 4)), std::string(text, got)});
    }
    return found;
}

void ClearLaunches()
{
    for (const std::wstring& path : LaunchFiles())
        DeleteFileW(path.c_str());
}

bool Soon(const std::function<bool()>& condition, int milliseconds, int longestPause)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (int pause = 1;; pause = std::min(pause * 2, longestPause)) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(static_cast<DWORD>(pause));
    }
}

Driver::Driver(const std::string& programName) : Driver(BesideW(WideOf(programName).c_str()), CurrentFolder())
{
}

Driver::Driver(const std::wstring& program, const std::wstring& folder)
{
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi_))
        return;
    WaitForInputIdle(pi_.hProcess, 10000);
    Soon(
        [this] {
            form1_ = TopLevel(Form1Class);
            return form1_ != nullptr && IsWindowVisible(form1_);
        },
        15000);
    if (form1_) {
        thread_ = GetWindowThreadProcessId(form1_, nullptr);
        Soon([this] { return Focus() == Edit1(); }, 3000);
    }
}

Driver::~Driver()
{
    if (pi_.hProcess) {
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    for (HANDLE h : {probeServer_, asked_, answered_})
        if (h)
            CloseHandle(h);
}

HWND Driver::TopLevel(const char* className) const
{
    Find f{pi_.dwProcessId, className, nullptr};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

HWND Driver::Modal() const
{
    HWND found = nullptr;
    if (thread_)
        EnumThreadWindows(thread_, FindModal, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string Driver::Text(HWND w)
{
    wchar_t text[512] = {};
    const int n = GetWindowTextW(w, text, 512);
    return Utf8(std::wstring(text, static_cast<std::size_t>(n)));
}

std::string Driver::EditText(HWND w)
{
    char text[512] = {};
    SendMessageA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void Driver::Foreground() const
{
    HWND target = Modal();
    if (!target) {
        HWND active = nullptr;
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread_, &info))
            active = info.hwndActive;
        target = active ? active : form1_;
    }
    if (GetForegroundWindow() != target)
        SetForegroundWindow(target);
}

void Driver::Idle() const
{
    // The program's thread has taken every input queued to it, done what it
    // does with it, and waits on its queue again (Wine resets the process's
    // idle event when input wakes the thread, and sets it when the thread
    // waits again). A modal loop waits on the same queue.
    WaitForInputIdle(pi_.hProcess, 60000);
}

void Driver::KeyDown(WORD vk)
{
    Foreground();
    Send(vk, false);
    Idle();
}

void Driver::KeyUp(WORD vk)
{
    Send(vk, true);
    Idle();
}

void Driver::Key(WORD vk, bool ctrl, bool shift, bool alt)
{
    Foreground();
    if (ctrl)
        Send(VK_CONTROL, false);
    if (shift)
        Send(VK_SHIFT, false);
    if (alt)
        Send(VK_MENU, false);
    Send(vk, false);
    Send(vk, true);
    if (alt)
        Send(VK_MENU, true);
    if (shift)
        Send(VK_SHIFT, true);
    if (ctrl)
        Send(VK_CONTROL, true);
    Idle();
}

void Driver::Type(const std::string& text)
{
    for (char c : text) {
        const SHORT scan = VkKeyScanA(c);
        Key(static_cast<WORD>(LOBYTE(scan)), false, (HIBYTE(scan) & 1) != 0);
    }
}

void Driver::TypeCharacters(const std::string& utf8)
{
    Foreground();
    // As an input method or a layout of that script sends them: the
    // character itself, not a key of the keyboard in use.
    for (wchar_t c : WideOf(utf8)) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
        in[0].ki.dwFlags = KEYEVENTF_UNICODE;
        in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof in[0]);
    }
    Idle();
}

void Driver::AltCharacter(wchar_t c)
{
    Foreground();
    // The character of the key as the layout gives it, with Alt held (bit
    // 29, the context code), as the system makes it of Alt and a key. No
    // real Alt around it: a posted message comes before the queued keys, so
    // on a loaded machine the Alt's release, read after the menu opened,
    // was a press of Alt alone and closed it again.
    PostMessageW(form1_, WM_SYSCHAR, c, static_cast<LPARAM>(1 | (1 << 29)));
    Idle();
}

void Driver::Click(HWND w)
{
    Foreground();
    RECT r;
    GetWindowRect(w, &r);
    // The move to the middle of w and the click, queued in that order: the
    // click lands where the move put the pointer.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    in[0].type = in[1].type = in[2].type = INPUT_MOUSE;
    in[0].mi.dx = ((r.left + r.right) / 2 * 65536 + width / 2) / width;
    in[0].mi.dy = ((r.top + r.bottom) / 2 * 65536 + height / 2) / height;
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, in, sizeof in[0]);
    Idle();
}

bool Driver::ProbeInProgram() const
{
    if (probeServer_ || probeFailed_)
        return probeServer_ != nullptr;
    probeFailed_ = true;  // until it serves
    if (!pi_.hProcess)
        return false;
    // Where the entry lies from the library's start, read from a copy loaded
    // here.
    const std::wstring path = BesideW(ProbeLibrary);
    HMODULE here = LoadLibraryW(path.c_str());
    const auto entry = here ? reinterpret_cast<const char*>(GetProcAddress(here, ProbeEntry)) : nullptr;
    const std::ptrdiff_t offset = entry ? entry - reinterpret_cast<const char*>(here) : 0;
    if (here)
        FreeLibrary(here);
    if (!entry)
        return false;
    // LoadLibraryW run in a thread of the program: kernel32 lies at the same
    // address in every process, and LoadLibraryW takes one pointer and is
    // WINAPI, as a thread's start routine is.
    const SIZE_T bytes = (path.size() + 1) * sizeof(wchar_t);
    void* name = VirtualAllocEx(pi_.hProcess, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    HANDLE loader = name && WriteProcessMemory(pi_.hProcess, name, path.c_str(), bytes, nullptr)
                        ? CreateRemoteThread(pi_.hProcess, nullptr, 0, load, name, 0, nullptr)
                        : nullptr;
    if (loader) {
        WaitForSingleObject(loader, 60000);
        CloseHandle(loader);
    }
    if (name)
        VirtualFreeEx(pi_.hProcess, name, 0, MEM_RELEASE);
    // Its start in the program, among the program's modules.
    LPTHREAD_START_ROUTINE serve = nullptr;
    HMODULE modules[512];
    DWORD got = 0;
    if (EnumProcessModules(pi_.hProcess, modules, sizeof modules, &got))
        for (DWORD i = 0; i < got / sizeof *modules && i < 512; ++i) {
            wchar_t base[MAX_PATH] = {};
            if (GetModuleBaseNameW(pi_.hProcess, modules[i], base, MAX_PATH) && lstrcmpiW(base, ProbeLibrary) == 0)
                serve = reinterpret_cast<LPTHREAD_START_ROUTINE>(
                    reinterpret_cast<void*>(reinterpret_cast<char*>(modules[i]) + offset));
        }
    // The block, with the two events as the program's handles, and the
    // thread that serves it.
    Probe block{};
    asked_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    answered_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    probeBlock_ = VirtualAllocEx(pi_.hProcess, nullptr, sizeof(Probe), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!serve || !asked_ || !answered_ || !probeBlock_ ||
        !DuplicateHandle(GetCurrentProcess(), asked_, pi_.hProcess, &block.asked, 0, FALSE, DUPLICATE_SAME_ACCESS) ||
        !DuplicateHandle(GetCurrentProcess(), answered_, pi_.hProcess, &block.answered, 0, FALSE,
                         DUPLICATE_SAME_ACCESS) ||
        !WriteProcessMemory(pi_.hProcess, probeBlock_, &block, sizeof block, nullptr))
        return false;
    probeHandles_[0] = block.asked;
    probeHandles_[1] = block.answered;
    probeServer_ = CreateRemoteThread(pi_.hProcess, nullptr, 0, serve, probeBlock_, 0, nullptr);
    probeFailed_ = probeServer_ == nullptr;
    return probeServer_ != nullptr;
}

DWORD Driver::Ask(ProbeKind kind, ULONG_PTR handle, UINT item, UINT flags, std::string* text) const
{
    if (text)
        text->clear();
    if (!ProbeInProgram())
        return 0;
    Probe asked{};
    asked.asked = probeHandles_[0];
    asked.answered = probeHandles_[1];
    asked.kind = kind;
    asked.handle = handle;
    asked.item = item;
    asked.flags = flags;
    if (!WriteProcessMemory(pi_.hProcess, probeBlock_, &asked, sizeof asked, nullptr) || !SetEvent(asked_))
        return 0;
    // Long enough for a machine busy with other work, and for a count of
    // every handle value, which takes over 30 s in an emulated PC beside a
    // build; a program that never answers is ended by the test's timeout.
    // A server that ended (with the program) answers no more.
    const HANDLE waits[] = {answered_, probeServer_};
    if (WaitForMultipleObjects(2, waits, FALSE, 300000) != WAIT_OBJECT_0 ||
        !ReadProcessMemory(pi_.hProcess, probeBlock_, &asked, sizeof asked, nullptr)) {
        // A late answer would be taken for the next reading's.
        probeFailed_ = true;
        CloseHandle(probeServer_);
        probeServer_ = nullptr;
        return 0;
    }
    if (text) {
        asked.text[sizeof asked.text / sizeof *asked.text - 1] = 0;
        *text = Utf8(asked.text);
    }
    return asked.answer;
}

long long Driver::Holds(Held what) const
{
    // As Windows' own tools read a process; where Wine reports nothing
    // (no counts through GetGuiResources, no private usage), the objects are
    // counted by the probe and the committed private regions summed here.
    switch (what) {
    case Held::GdiObjects:
        if (const DWORD n = GetGuiResources(pi_.hProcess, GR_GDIOBJECTS))
            return n;
        return Ask(ProbeKind::GdiObjects, 0);
    case Held::UserObjects:
        if (const DWORD n = GetGuiResources(pi_.hProcess, GR_USEROBJECTS))
            return n;
        return Ask(ProbeKind::UserObjects, 0);
    case Held::CommittedKiB: {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(pi_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                 sizeof counters) &&
            counters.PrivateUsage)
            return static_cast<long long>(counters.PrivateUsage / 1024);
        std::size_t committed = 0;
        MEMORY_BASIC_INFORMATION m{};
        for (auto* at = static_cast<const char*>(nullptr); VirtualQueryEx(pi_.hProcess, at, &m, sizeof m) == sizeof m;
             at = static_cast<const char*>(m.BaseAddress) + m.RegionSize)
            if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE)
                committed += m.RegionSize;
        return static_cast<long long>(committed / 1024);
    }
    }
    return 0;
}

void Driver::Settle() const
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(form1_, WM_NULL, 0, 0, SMTO_NORMAL, 300000, &ignored);
}

// The menus are read once the program is back in its message loop, between
// its commands, as a user sees them.
UINT Driver::ItemState(int id) const
{
    Settle();
    return Ask(ProbeKind::MenuState, reinterpret_cast<ULONG_PTR>(GetMenu(form1_)), static_cast<UINT>(id), MF_BYCOMMAND);
}

std::string Driver::ItemText(int id) const
{
    Settle();
    std::string text;
    Ask(ProbeKind::MenuText, reinterpret_cast<ULONG_PTR>(GetMenu(form1_)), static_cast<UINT>(id), MF_BYCOMMAND, &text);
    return text;
}

std::string Driver::MenuCaption(int index) const
{
    Settle();
    std::string text;
    Ask(ProbeKind::MenuText, reinterpret_cast<ULONG_PTR>(GetMenu(form1_)), static_cast<UINT>(index), MF_BYPOSITION,
        &text);
    return text;
}

namespace {

// A search for the control of an identifier among a thread's windows.
struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND w, LPARAM search)
{
    auto* s = reinterpret_cast<ControlSearch*>(search);
    if (GetDlgCtrlID(w) != s->id)
        return TRUE;
    s->found = w;
    return FALSE;
}

BOOL CALLBACK SearchWindow(HWND top, LPARAM search)
{
    EnumChildWindows(top, MatchControl, search);
    return reinterpret_cast<ControlSearch*>(search)->found == nullptr;
}

}  // namespace

std::string Driver::Face(int control) const
{
    ControlSearch search{control, nullptr};
    if (thread_)
        EnumThreadWindows(thread_, SearchWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return {};
    std::string face;
    Ask(ProbeKind::FontFace, reinterpret_cast<ULONG_PTR>(search.found), 0, 0, &face);
    return face;
}

int Driver::MarkedPractice() const
{
    int marked = 0;
    for (int i = 0; i < 13; ++i)
        if (ItemState(IdMenuItem(1, i)) & MF_CHECKED)
            marked = marked == 0 ? (i == 12 ? -1 : i + 1) : 99;  // 99: more than one
    return marked;
}

HWND Driver::Focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
}

bool Driver::InMenuMode() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) && (info.flags & GUI_INMENUMODE);
}

namespace {

struct WindowsOf {
    DWORD pid;
    RECT bounds;
    bool any;
};

BOOL CALLBACK AddVisibleWindow(HWND w, LPARAM lParam)
{
    auto* of = reinterpret_cast<WindowsOf*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    RECT r;
    if (pid == of->pid && IsWindowVisible(w) && GetWindowRect(w, &r)) {
        if (of->any)
            UnionRect(&of->bounds, &of->bounds, &r);
        else
            of->bounds = r;
        of->any = true;
    }
    return TRUE;
}

// Saves area of the screen as a BMP into the screenshot folder, once its
// drawing has settled (two grabs in a row the same); returns its path.
std::string SaveScreen(const std::string& name, RECT area)
{
    char folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TABLORIN_SCREENSHOTS", folder, MAX_PATH))
        return {};
    CreateDirectoryA(folder, nullptr);
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &area, &screenRect);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0)
        return {};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3), size = stride * static_cast<DWORD>(h);
    const auto grab = [&] {
        HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
        SelectObject(dc, old);
        GdiFlush();
        return std::string(static_cast<const char*>(bits), size);
    };
    std::string last = grab();
    Soon(
        [&] {
            std::string now = grab();
            const bool settled = now == last;
            last = std::move(now);
            return settled;
        },
        1000, 50);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + size;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
        std::fwrite(bits, size, 1, f);
        std::fclose(f);
    }
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::printf("screenshot: %s\n", path.c_str());
    return path;
}

}  // namespace

std::string Driver::Screenshot(const std::string& name) const
{
    // The program's windows, its menus, verdict and error box among them,
    // with a margin: a twentieth of the screen's pixels to grab, which an
    // emulated PC reads the faster.
    WindowsOf of{pi_.dwProcessId, {}, false};
    EnumWindows(AddVisibleWindow, reinterpret_cast<LPARAM>(&of));
    if (!of.any)
        return ScreenScreenshot(name);
    InflateRect(&of.bounds, 16, 16);
    return SaveScreen(name, of.bounds);
}

std::string Driver::ScreenScreenshot(const std::string& name)
{
    return SaveScreen(name, RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

std::vector<std::uint32_t> ScreenPixels(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<std::uint32_t> pixels;
    if (w <= 0 || h <= 0)
        return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i)
        pixels.push_back(px[i] & 0xFFFFFF);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::vector<Launch> AwaitedLaunches()
{
    // Up to a minute: the first launch loads the shell's libraries and the
    // catcher is a new process, seconds each in the emulated PC on a busy
    // machine.
    Soon([] { return !Launches().empty(); }, 60000);
    return Launches();
}

std::vector<Launch> LaunchesAfterClick(Driver& app, int id)
{
    ClearLaunches();
    app.Click(app.Control(id));
    return AwaitedLaunches();
}

bool StartedOnly(const std::vector<Launch>& launches, const std::string& who, const std::string& parameters)
{
    return launches.size() == 1 && launches[0].who == who && launches[0].parameters == parameters;
}

std::string Describe(const std::vector<Launch>& launches)
{
    std::string text = launches.empty() ? "nothing started" : "";
    for (const Launch& l : launches)
        text += l.who + " got [" + l.parameters + "] ";
    return text;
}

DWORD RunAndWait(std::wstring command, DWORD flags, DWORD milliseconds, const std::function<void()>& meanwhile)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &pi))
        return 98;
    if (meanwhile)
        meanwhile();
    DWORD status = 99;
    if (WaitForSingleObject(pi.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &status);
    else
        TerminateProcess(pi.hProcess, status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return status;
}
