#include "win32/Driver.h"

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

std::vector<Launch> Launches()
{
    std::vector<Launch> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(BesideW(L"launches\\*.txt").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::wstring name = data.cFileName;
        HANDLE f = CreateFileW(BesideW((L"launches\\" + name).c_str()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        char text[1024] = {};
        DWORD got = 0;
        if (f != INVALID_HANDLE_VALUE) {
            ReadFile(f, text, sizeof text - 1, &got, nullptr);
            CloseHandle(f);
        }
        found.push_back({Utf8(name.substr(0, name.size() - 4)), std::string(text, got)});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

void ClearLaunches()
{
    for (const Launch& l : Launches())
        DeleteFileW(BesideW((L"launches\\" + WideOf(l.who) + L".txt").c_str()).c_str());
}

bool Soon(const std::function<bool()>& condition, int milliseconds, int every)
{
    for (int waited = 0;; waited += every) {
        if (condition())
            return true;
        if (waited >= milliseconds)
            return false;
        Sleep(static_cast<DWORD>(every));
    }
}

Driver::Driver(const std::string& programName) : Driver(BesideW(WideOf(programName).c_str()), CurrentFolder())
{
}

Driver::Driver(const std::wstring& program, const std::wstring& folder)
{
    query_ = RegisterWindowMessageA(QueryMessage);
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

void Driver::KeyDown(WORD vk)
{
    Foreground();
    Send(vk, false);
    Sleep(30);
}

void Driver::KeyUp(WORD vk)
{
    Send(vk, true);
    Sleep(60);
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
    Sleep(80);
}

void Driver::Type(const std::string& text)
{
    for (char c : text) {
        const SHORT scan = VkKeyScanA(c);
        Key(static_cast<WORD>(LOBYTE(scan)), false, (HIBYTE(scan) & 1) != 0);
    }
}

void Driver::Click(HWND w)
{
    Foreground();
    RECT r;
    GetWindowRect(w, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Sleep(50);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
    Sleep(150);
}

LRESULT Driver::Query(int kind, int target, LPARAM arg) const
{
    DWORD_PTR result = 0;
    // Long enough for a machine busy with other work, and for a count of
    // every handle value, which takes over 30 s in an emulated PC beside a
    // build; a program that never answers is ended by the test's timeout.
    SendMessageTimeoutA(form1_, query_, MAKEWPARAM(kind, target), arg, SMTO_NORMAL, 300000, &result);
    return static_cast<LRESULT>(result);
}

void Driver::Settle() const
{
    ItemState(IdMenuItem(0, 0));
}

UINT Driver::ItemState(int id) const
{
    return static_cast<UINT>(Query(QueryItemState, id, 0));
}

std::string Driver::QueryText(int kind, int target) const
{
    std::string text;
    for (LPARAM i = 0; i < 255; ++i) {
        const auto c = static_cast<char>(Query(kind, target, i));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

std::string Driver::ItemText(int id) const
{
    return QueryText(QueryItemChar, id);
}

std::string Driver::MenuCaption(int index) const
{
    return QueryText(QueryMenuChar, index);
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

std::string Driver::Screenshot(const std::string& name)
{
    char folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TABLORIN_SCREENSHOTS", folder, MAX_PATH))
        return {};
    CreateDirectoryA(folder, nullptr);
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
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
    // The screen once its drawing has settled: two grabs in a row the same.
    const auto grab = [&] {
        HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, w, h, screen, 0, 0, SRCCOPY);
        SelectObject(dc, old);
        GdiFlush();
        return std::string(static_cast<const char*>(bits), size);
    };
    std::string last = grab();
    for (int i = 0; i < 20; ++i) {
        Sleep(50);
        std::string now = grab();
        if (now == last)
            break;
        last = std::move(now);
    }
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

std::vector<Launch> LaunchesAfterClick(Driver& app, int id)
{
    ClearLaunches();
    app.Click(app.Control(id));
    Soon([] { return !Launches().empty(); });
    return Launches();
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
