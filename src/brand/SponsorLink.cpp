/*
 * Turns the brand code held in a program into a sponsor link, and a link into a request for the
 * system's shell. A link carries the code raw; only on launch is it checked against the two known
 * forms and percent-encoded, so encoding happens in one place. OpenLinkWith takes the shell call
 * as a function and tries the given browser before the system's own handler. On Windows, OpenLink
 * supplies the real shell call and the browser found in the registry.
 */
#include "brand/SponsorLink.h"

#include "brand/BrandConfig.h"
#include "brand/UMisc.h"
#include "text/Text.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <filesystem>
#endif

namespace brand {

namespace {

// Shared by BrandedLink and LaunchQuery, so that a link made by the first is recognised by the
// second.
std::string BrandedPrefix()
{
    return DefaultLink() + BrandedPath + "?a=";
}

// Takes an unsigned byte, so bytes from 0x80 up match nothing and are encoded. So is '#', which
// would otherwise begin a fragment and cut the query short.
bool KeptAsIs(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // Unreserved and sub-delimiters, plus the characters a query may hold,
    // and '%' so that an encoding already in the code reaches the site as is.
    static constexpr std::string_view kept = "-._~!$&'()*+,;=:@/?%";
    return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

// Works byte by byte: "A B" becomes "A%20B", the byte 0xE9 becomes "%E9", and "%20" stays as it
// is.
std::string Encode(std::string_view code)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : code) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string DefaultLink()
{
    return std::string("http://") + SponsorHost;
}

std::string BrandedLink(std::string_view code)
{
    return BrandedPrefix() + std::string(code);
}

// Falls back to the plain link when no brand is reported.
std::string SponsorLinkFor(const std::string& programFile)
{
    std::string code;
    return GetBrandInfo(programFile, code) ? BrandedLink(code) : DefaultLink();
}

std::string SponsorLinkFromBytes(std::string_view program)
{
    std::string code;
    return GetBrandInfoFromBytes(program, code) ? BrandedLink(code) : DefaultLink();
}

// An empty result means that the link is not a branded one. A branded link with an empty code
// still gives "a=", so callers can tell the two apart.
std::string LaunchQuery(std::string_view link)
{
    link = link.substr(0, link.find('\0'));  // the shell sees a zero-terminated text
    const std::string prefix = BrandedPrefix();
    if (link.substr(0, prefix.size()) != prefix)
        return {};
    return "a=" + Encode(link.substr(prefix.size()));
}

// Gives the plain link, a rebuilt branded link, or an empty text for anything else; OpenLinkWith
// opens nothing for the last.
std::string LaunchText(std::string_view link)
{
    link = link.substr(0, link.find('\0'));
    if (link == DefaultLink())
        return DefaultLink();
    const std::string query = LaunchQuery(link);
    return query.empty() ? std::string() : DefaultLink() + BrandedPath + "?" + query;
}

ShellRequest LaunchRequest(std::string_view link, const std::string& browser)
{
    return ShellRequest{"open", browser, LaunchText(link), "", ShowNormal};
}

// Accepts only a full path, on a drive or a network share, with one pair of outer quotes removed.
// "C:\Apps\b.exe" in quotes loses them; a bare b.exe gives an empty text, so no search by name
// takes place.
std::string BrowserFromAppPath(const std::string& value)
{
    std::string path = text::Trim(value);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool drive = path.size() > 3 && letter(path[0]) && path[1] == ':' && path[2] == '\\';
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
    if ((!drive && !share) || path.find('"') != std::string::npos)
        return {};
    return path;
}

void OpenLinkWith(const ShellRunner& run, std::string_view link, const std::string& browser)
{
    const ShellRequest request = LaunchRequest(link, browser);
    if (request.parameters.empty())
        return;
    // ShellExecute's convention: a result above 32 is success, anything else an error.
    if (!browser.empty() && run(request) > 32)
        return;
    // Second attempt, with the link itself as the file, which leaves the choice of browser to the
    // system. Its result is not looked at.
    run(ShellRequest{request.operation, request.parameters, "", "", ShowNormal});
}

#ifdef _WIN32
// OpenLink passes showMode on unchanged, so the two values must agree.
static_assert(ShowNormal == SW_SHOWNORMAL);

// Asks the machine's key before the user's; the first value that BrowserFromAppPath accepts wins.
std::string RegisteredBrowser()
{
    static const wchar_t key[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\iexplore.exe";
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        // Asked for as REG_SZ, a REG_EXPAND_SZ value comes expanded.
        DWORD size = 0;
        // The first call only asks for the size, in bytes with the closing zero. If the second
        // call fails, the next root is tried.
        if (RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS ||
            size < sizeof(wchar_t))
            continue;
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
            continue;
        // Drops the closing zero, which would otherwise stay in the path.
        value.resize(value.find(L'\0') == std::wstring::npos ? value.size() : value.find(L'\0'));
        const std::string browser = BrowserFromAppPath(text::Utf8FromWide(value));
        if (!browser.empty())
            return browser;
    }
    return {};
}

namespace {

// shell32 is loaded at the first click on the sponsor: it brings a dozen
// libraries with it, which the program's start need not wait for. A system
// library, found by name among the known ones, never beside the program.
decltype(&ShellExecuteW) LoadedShellExecute()
{
    // Set once, at the first call. A failure is remembered too, and the library stays loaded
    // because the pointer is kept.
    static const auto function = []() -> decltype(&ShellExecuteW) {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteW") : nullptr;
        return found ? reinterpret_cast<decltype(&ShellExecuteW)>(reinterpret_cast<void*>(found)) : nullptr;
    }();
    return function;
}

}  // namespace

void OpenLink(void* ownerWindow, std::string_view link)
{
    OpenLinkWith(
        [ownerWindow](const ShellRequest& r) {
            const auto shellExecute = LoadedShellExecute();
            // SE_ERR_DLLNOTFOUND is 32, so OpenLinkWith counts it as a failure.
            if (!shellExecute)
                return static_cast<std::intptr_t>(SE_ERR_DLLNOTFOUND);
            const std::wstring parameters = text::WideFromUtf8(r.parameters);
            HINSTANCE result =
                shellExecute(static_cast<HWND>(ownerWindow), text::WideFromUtf8(r.operation).c_str(),
                             text::WideFromUtf8(r.file).c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                             text::WideFromUtf8(r.directory).c_str(), r.showMode);
            return reinterpret_cast<std::intptr_t>(result);
        },
        link, RegisteredBrowser());
}

std::string OwnProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A name that does not fit returns the whole buffer size, so the buffer grows from 260 to
        // 520, 1040 and on. A failure returns 0 and ends as an empty name.
        if (n < path.size()) {
            path.resize(n);
            return text::Utf8FromWide(path);
        }
        path.resize(path.size() * 2);  // the name was cut: try a larger buffer
    }
}
#else
std::string OwnProgramFile()
{
    std::error_code ec;
    // The link names the running program's file. The error code form does not throw for an
    // unreadable link; the result is then empty.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
#endif

}  // namespace brand
