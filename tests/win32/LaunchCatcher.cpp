// Stands in for a browser in the test prefix, copied wherever the tests need
// one: as the registered Internet Explorer, as the default browser, and as
// the files named iexplore that someone might plant beside the program or in
// its current folder. Each copy records what it was started with, so that no
// browser opens and the tests see who was started: it writes its parameters
// (the command line after its own name), in UTF-8, to the file
// FOLDER-NAME.txt in the folder named by TABLORIN_LAUNCH_LOG, FOLDER and NAME
// being its own folder's and file's names.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "text/Text.h"

namespace {

// The command line after the program's own name, as the shell passed it.
std::wstring Parameters()
{
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p && *p != L'"'; ++p) { }
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"TABLORIN_LAUNCH_LOG", folder, MAX_PATH))
        return 1;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    const std::size_t name = path.find_last_of(L'\\');
    const std::size_t parent = path.find_last_of(L'\\', name - 1);
    const std::wstring tag = path.substr(parent + 1, name - parent - 1) + L"-" + path.substr(name + 1);
    const std::wstring log = std::wstring(folder) + L"\\" + tag + L".txt";
    const std::wstring part = log + L".part";
    // Whole before it is seen: written aside, then renamed.
    HANDLE f = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    const std::string text = text::Utf8FromWide(Parameters());
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
    return MoveFileExW(part.c_str(), log.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
