// Tablorin.exe's start-up against an empty Win32 window, measured in one run
// under the same Wine, and the size of the program file. Prints Markdown rows.
//
//   tablorin-bench-win32.exe [RUNS]
//
// A start is timed from CreateProcess to the first window of the process
// being visible and answering a message: both programs paint their window
// (UpdateWindow) before their message loop first runs, so by then the first
// frame is drawn.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Beside(const char* name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.find_last_of("\\/") + 1) + name;
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND w, LPARAM lParam)
{
    auto* s = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && IsWindowVisible(w)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Milliseconds to the first window, or -1.
double StartOnce(const std::string& program)
{
    std::string command = "\"" + program + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double start = Now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    Search s{pi.dwProcessId, nullptr};
    double took = -1;
    while (Now() - start < 20000) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&s));
        DWORD_PTR ignored = 0;
        if (s.found && SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) {
            took = Now() - start;
            break;
        }
        Sleep(1);
    }
    if (s.found)
        PostMessageA(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return took;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string tablorin = Beside("Tablorin.exe"), empty = Beside("bench_empty_window.exe");
    StartOnce(empty);  // warm the Wine server and the file cache for both
    StartOnce(tablorin);
    std::vector<double> t, e;
    for (int i = 0; i < runs; ++i) {  // interleaved, so drift hits both alike
        t.push_back(StartOnce(tablorin));
        e.push_back(StartOnce(empty));
    }
    const double mt = Median(t), me = Median(e);
    const long long size = FileSize(tablorin), emptySize = FileSize(empty);
    std::printf(
        "| start-up of Tablorin.exe to its first window, Wine, against an empty Win32 window | %.2f ms | %.2f ms "
        "| %.3f | |\n",
        mt, me, me > 0 ? mt / me : 0);
    std::printf(
        "| Tablorin.exe file size (stripped, static) against the empty window's | %lld bytes | %lld bytes | %.2f "
        "| at most 1 MiB |\n",
        size, emptySize, emptySize > 0 ? static_cast<double>(size) / static_cast<double>(emptySize) : 0);
    return 0;
}
