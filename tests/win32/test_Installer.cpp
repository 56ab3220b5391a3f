// The Windows Installer packages, installed, upgraded and removed by
// msiexec as an administrator's deployment does, and the installed program
// started and looked at. tests/win32/msi.sh makes the packages and names them
// in the environment:
//   TABLORIN_MSI_PLAIN    the package of the program as built
//   TABLORIN_MSI_BRANDED  the package of a copy branded "Room 7", same version
//   TABLORIN_MSI_NEWER    a higher version's package, of a copy branded "Newer"
//   TABLORIN_MSI_PROGRAM, TABLORIN_MSI_BRANDED_PROGRAM, TABLORIN_MSI_NEWER_PROGRAM
//                         the program files each package was made from
//   TABLORIN_MSI_UPGRADE_CODE, TABLORIN_MSI_COMPONENT  the package's codes
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h:
#include <msi.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32/Driver.h"

using namespace win32ids;

namespace {

std::wstring Setting(const wchar_t* name)
{
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    return n > 0 && n < std::size(value) ? value : L"";
}

std::string Bytes(const std::wstring& file)
{
    std::ifstream in(file.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Runs msiexec with arguments and waits for it; its exit status.
DWORD Msiexec(const std::wstring& arguments)
{
    return RunAndWait(L"msiexec.exe " + arguments, 0, 300000);
}

DWORD Install(const std::wstring& package)
{
    return Msiexec(L"/i \"" + package + L"\" /qn");
}

// The products installed under the packages' UpgradeCode.
std::vector<std::wstring> Installed()
{
    std::vector<std::wstring> products;
    const std::wstring upgrade = Setting(L"TABLORIN_MSI_UPGRADE_CODE");
    wchar_t product[39];
    for (DWORD i = 0; MsiEnumRelatedProductsW(upgrade.c_str(), 0, i, product) == ERROR_SUCCESS; ++i)
        products.emplace_back(product);
    return products;
}

std::wstring ProductInfo(const std::wstring& product, const wchar_t* property)
{
    wchar_t value[1024] = {};
    DWORD size = static_cast<DWORD>(std::size(value));
    return MsiGetProductInfoW(product.c_str(), property, value, &size) == ERROR_SUCCESS ? value : L"";
}

// A product's entry in the list of installed programs.
std::wstring EntryKey(const std::wstring& product)
{
    return L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product;
}

// What the list of installed programs shows of a product.
std::wstring EntryValue(const std::wstring& product, const wchar_t* name)
{
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_LOCAL_MACHINE, EntryKey(product).c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) ==
                   ERROR_SUCCESS
               ? value
               : L"";
}

bool EntryExists(const std::wstring& product)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, EntryKey(product).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Where the package puts the program: Program Files, or Program Files (x86)
// for the 32-bit package on 64-bit Windows, as this test program's own
// bitness sees it.
std::wstring InstallFolder()
{
    return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Tablorin";
}

std::wstring ProgramInProgramFiles()
{
    return InstallFolder() + L"\\Tablorin.exe";
}

// The Start-menu shortcuts that may exist: the all-users one on Windows;
// Wine's installer resolves the Start menu to the user's even per machine.
std::vector<std::wstring> ShortcutPlaces()
{
    return {KnownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Tablorin.lnk", KnownFolder(CSIDL_PROGRAMS) + L"\\Tablorin.lnk"};
}

struct Shortcut {
    std::wstring file, target, folder, icon;
};

Shortcut FindShortcut()
{
    Shortcut found;
    for (const std::wstring& place : ShortcutPlaces())
        if (Exists(place)) {
            found.file = place;
            break;
        }
    if (found.file.empty())
        return found;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return found;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(found.file.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH] = {};
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0)))
                found.target = text;
            text[0] = 0;
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
                found.folder = text;
            text[0] = 0;
            int index = 0;
            if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &index)))
                found.icon = text;
        }
        file->Release();
    }
    link->Release();
    return found;
}

// The same path, whatever the case of its letters and a separator at its end.
bool SamePath(std::wstring a, std::wstring b)
{
    for (std::wstring* path : {&a, &b})
        if (!path->empty() && path->back() == L'\\')
            path->pop_back();
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The shown top-level window with a control whose text starts with text.
struct Search {
    const char* text;
    HWND found;
};

BOOL CALLBACK FindControlSaying(HWND control, LPARAM search)
{
    auto* s = reinterpret_cast<Search*>(search);
    if (Driver::Text(control).rfind(s->text, 0) != 0)
        return TRUE;
    s->found = GetAncestor(control, GA_ROOT);
    return FALSE;
}

BOOL CALLBACK FindWindowSaying(HWND window, LPARAM search)
{
    if (IsWindowVisible(window))
        EnumChildWindows(window, FindControlSaying, search);
    return reinterpret_cast<Search*>(search)->found ? FALSE : TRUE;
}

HWND WindowSaying(const char* text)
{
    Search search{text, nullptr};
    EnumWindows(FindWindowSaying, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class TablorinMsi : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_FALSE(Setting(L"TABLORIN_MSI_PLAIN").empty()) << "run by tests/win32/msi.sh, which makes the packages";
        // The tests start where nothing of Tablorin is installed, and leave so.
        ASSERT_TRUE(Installed().empty());
        ASSERT_FALSE(Exists(InstallFolder()));
    }
    void TearDown() override
    {
        for (const std::wstring& product : Installed())
            Msiexec(L"/x " + product + L" /qn");
        CoUninitialize();
    }

    // The one product installed, checked to be one.
    static std::wstring OnlyProduct()
    {
        const auto products = Installed();
        EXPECT_EQ(products.size(), 1u);
        return products.empty() ? L"" : products.front();
    }

    // The installed program file, as the installer has it.
    static std::wstring ComponentPath(const std::wstring& product)
    {
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        MsiGetComponentPathW(product.c_str(), Setting(L"TABLORIN_MSI_COMPONENT").c_str(), path, &size);
        return path;
    }

    // Uninstalls silently and checks that nothing is left behind.
    static void UninstallLeavesNothing(const std::wstring& product)
    {
        EXPECT_EQ(Msiexec(L"/x " + product + L" /qn"), 0u);
        EXPECT_TRUE(Installed().empty());
        EXPECT_FALSE(EntryExists(product));
        EXPECT_FALSE(Exists(InstallFolder())) << Utf8(InstallFolder());
        for (const std::wstring& place : ShortcutPlaces())
            EXPECT_FALSE(Exists(place)) << Utf8(place);
        EXPECT_FALSE(Exists(KnownFolder(CSIDL_WINDOWS) + L"\\Installer\\" + product)) << "the product's icon";
    }
};

TEST_F(TablorinMsi, InstallsSilentlyPerMachineStartsFromItsShortcutAndUninstallsWithoutATrace)
{
    ASSERT_EQ(Install(Setting(L"TABLORIN_MSI_PLAIN")), 0u);
    const std::wstring product = OnlyProduct();
    ASSERT_FALSE(product.empty());

    // The program file, byte for byte the one built, in Program Files.
    const std::wstring program = ProgramInProgramFiles();
    EXPECT_TRUE(SamePath(ComponentPath(product), program)) << Utf8(ComponentPath(product));
    const std::string built = Bytes(Setting(L"TABLORIN_MSI_PROGRAM"));
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(Bytes(program) == built);
    // Registered for the machine, not for the user who ran msiexec.
    wchar_t version[64] = {};
    DWORD size = static_cast<DWORD>(std::size(version));
    EXPECT_EQ(
        MsiGetProductInfoExW(product.c_str(), nullptr, MSIINSTALLCONTEXT_MACHINE, L"VersionString", version, &size),
        static_cast<UINT>(ERROR_SUCCESS));

    // The Start-menu shortcut: the program, in its folder, with its icon.
    const Shortcut shortcut = FindShortcut();
    ASSERT_FALSE(shortcut.file.empty()) << "no Start-menu shortcut";
    EXPECT_TRUE(SamePath(shortcut.target, program)) << Utf8(shortcut.target);
    EXPECT_TRUE(SamePath(shortcut.folder, InstallFolder())) << Utf8(shortcut.folder);
    EXPECT_TRUE(Exists(shortcut.icon)) << Utf8(shortcut.icon);

    // The entry in the list of installed programs.
    EXPECT_EQ(EntryValue(product, L"DisplayName"), L"Tablorin");
    EXPECT_EQ(EntryValue(product, L"DisplayVersion"), ProductInfo(product, L"VersionString"));
    EXPECT_EQ(EntryValue(product, L"Publisher"), L"The Tablorin developers");
    EXPECT_EQ(EntryValue(product, L"HelpLink").rfind(L"https://", 0), 0u) << Utf8(EntryValue(product, L"HelpLink"));
    EXPECT_TRUE(Exists(ProductInfo(product, L"ProductIcon"))) << "the entry's icon";

    {
        // Started from the shortcut's target: the window of a fresh start.
        Driver app(shortcut.target, shortcut.folder);
        ASSERT_TRUE(app.Started());
        EXPECT_EQ(Driver::Text(app.Form1()), "Tablorin");
        EXPECT_EQ(Driver::Text(app.Control(IdPanel6)), "Correct answers: 0 out of 0");
        EXPECT_EQ(Driver::Text(app.Control(IdLabel1)), "Sponsored by Corvalen");
        app.Screenshot("win32-installed");
        const auto launches = LaunchesAfterClick(app, IdLabel1);
        EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example")) << Describe(launches);
    }
    UninstallLeavesNothing(product);
}

TEST_F(TablorinMsi, ABrandedPackageInstallsThatVeryCopy)
{
    ASSERT_EQ(Install(Setting(L"TABLORIN_MSI_BRANDED")), 0u);
    const std::wstring product = OnlyProduct();
    const std::wstring program = ProgramInProgramFiles();
    const std::string branded = Bytes(Setting(L"TABLORIN_MSI_BRANDED_PROGRAM"));
    ASSERT_FALSE(branded.empty());
    EXPECT_TRUE(Bytes(program) == branded);
    {
        Driver app(FindShortcut().target, InstallFolder());
        ASSERT_TRUE(app.Started());
        const auto launches = LaunchesAfterClick(app, IdLabel1);
        EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example/cgi-bin/a.cgi?a=Room%207"))
            << Describe(launches);
    }
    UninstallLeavesNothing(product);
}

// Plain 1.0, then the branded copy of the same version, then a newer version:
// each replaces the one before in place. An older package is then refused
// with a message, and the newer stays.
TEST_F(TablorinMsi, EachNewerPackageReplacesTheInstalledOneAndAnOlderOneIsRefused)
{
    const std::wstring program = ProgramInProgramFiles();
    ASSERT_EQ(Install(Setting(L"TABLORIN_MSI_PLAIN")), 0u);
    const std::wstring plain = OnlyProduct();
    const std::wstring version = ProductInfo(plain, L"VersionString");

    ASSERT_EQ(Install(Setting(L"TABLORIN_MSI_BRANDED")), 0u);
    const std::wstring branded = OnlyProduct();
    EXPECT_NE(branded, plain);
    EXPECT_EQ(ProductInfo(branded, L"VersionString"), version);
    EXPECT_TRUE(Bytes(program) == Bytes(Setting(L"TABLORIN_MSI_BRANDED_PROGRAM")));

    ASSERT_EQ(Install(Setting(L"TABLORIN_MSI_NEWER")), 0u);
    const std::wstring newer = OnlyProduct();
    const std::wstring newVersion = ProductInfo(newer, L"VersionString");
    EXPECT_NE(newVersion, version);
    EXPECT_EQ(EntryValue(newer, L"DisplayVersion"), newVersion);
    EXPECT_FALSE(EntryExists(branded));
    const std::string newerBytes = Bytes(Setting(L"TABLORIN_MSI_NEWER_PROGRAM"));
    EXPECT_TRUE(Bytes(program) == newerBytes);

    // The older package, opened as a person would, with the installer's UI:
    // it says why and changes nothing.
    const auto closeTheMessage = [] {
        HWND box = nullptr;
        const auto message = [&] { return (box = WindowSaying("A newer version of Tablorin is already installed.")); };
        const bool shown = Soon(message, 60000, 100);
        EXPECT_TRUE(shown) << "no message about the newer version";
        if (shown) {
            Driver::ScreenScreenshot("win32-msi-older-refused");
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    };
    const DWORD status =
        RunAndWait(L"msiexec.exe /i \"" + Setting(L"TABLORIN_MSI_PLAIN") + L"\"", 0, 60000, closeTheMessage);
    EXPECT_NE(status, 0u) << "the older package reported success";
    EXPECT_EQ(OnlyProduct(), newer);
    EXPECT_TRUE(Bytes(program) == newerBytes);

    UninstallLeavesNothing(newer);
}

}  // namespace
