// The Windows program's driver tests. They run copies of Tablorin.exe from
// this folder and from folders of their own, with the current folder set to
// cwd. Copies of the launch catcher stand in for every browser (see
// LaunchCatcher.cpp): one registered in the test prefix as the system's
// Internet Explorer, one as the default browser for http, and planted ones
// named iexplore (.exe, .com, .bat, .cmd) beside the program and in its
// current folder, which must never be started.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "win32/Driver.h"

namespace {

void WriteText(const std::wstring& file, const std::string& text)
{
    HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
}

void Plant(const std::wstring& folder)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring catcher = BesideW(L"launch-catcher.exe");
    CopyFileW(catcher.c_str(), (folder + L"\\iexplore.exe").c_str(), FALSE);
    CopyFileW(catcher.c_str(), (folder + L"\\iexplore.com").c_str(), FALSE);
    for (const wchar_t* script : {L"iexplore.bat", L"iexplore.cmd"})
        WriteText(folder + L"\\" + script, "@echo %* > \"%TABLORIN_LAUNCH_LOG%\\planted-%~nx0.txt\"\r\n");
}

void SetDefault(HKEY root, const std::wstring& key, const std::wstring& value)
{
    RegSetKeyValueW(root, key.c_str(), nullptr, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::wstring launches = BesideW(L"launches");
    CreateDirectoryW(launches.c_str(), nullptr);
    SetEnvironmentVariableW(L"TABLORIN_LAUNCH_LOG", launches.c_str());

    const std::wstring catcher = BesideW(L"launch-catcher.exe");
    CreateDirectoryW(BesideW(L"ie").c_str(), nullptr);
    CopyFileW(catcher.c_str(), RegisteredIexplore().c_str(), FALSE);
    CreateDirectoryW(BesideW(L"browser").c_str(), nullptr);
    CopyFileW(catcher.c_str(), DefaultBrowser().c_str(), FALSE);
    Plant(ProgramFolder());  // beside the program
    Plant(CurrentFolder());

    // The machine's registration of Internet Explorer, the user's none.
    SetDefault(HKEY_LOCAL_MACHINE, AppPathsIexplore, RegisteredIexplore());
    RegDeleteTreeW(HKEY_CURRENT_USER, AppPathsIexplore);
    // The default browser for http, started with the address (no DDE).
    const std::wstring http = L"SOFTWARE\\Classes\\http\\shell\\open";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (http + L"\\ddeexec").c_str());
    SetDefault(HKEY_LOCAL_MACHINE, http + L"\\command", L"\"" + DefaultBrowser() + L"\" %1");
    return RUN_ALL_TESTS();
}
