#include "brand/SponsorLink.h"

#include "brand/BrandConfig.h"
#include "brand/UMisc.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <filesystem>
#endif

namespace brand {

namespace {

std::string BrandedPrefix()
{
    return DefaultLink() + BrandedPath + "?a=";
}

bool KeptAsIs(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // Unreserved and sub-delimiters, plus the characters a query may hold,
    // and '%' so that an encoding already in the code reaches the site as is.
    static constexpr std::string_view kept = "-._~!$&'()*+,;=:@/?%";
    return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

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

std::string SponsorLinkFor(const std::string& programFile)
{
    std::string code;
    return GetBrandInfo(programFile, code) ? BrandedLink(code) : DefaultLink();
}

std::string LaunchQuery(std::string_view link)
{
    link = link.substr(0, link.find('\0'));  // the shell sees a zero-terminated text
    const std::string prefix = BrandedPrefix();
    if (link.substr(0, prefix.size()) != prefix)
        return {};
    return "a=" + Encode(link.substr(prefix.size()));
}

std::string LaunchText(std::string_view link)
{
    link = link.substr(0, link.find('\0'));
    if (link == DefaultLink())
        return DefaultLink();
    const std::string query = LaunchQuery(link);
    return query.empty() ? std::string() : DefaultLink() + BrandedPath + "?" + query;
}

ShellRequest LaunchRequest(std::string_view link)
{
    return ShellRequest{"open", "iexplore", LaunchText(link), "", ShowNormal};
}

void OpenLinkWith(const ShellRunner& run, std::string_view link)
{
    const ShellRequest browser = LaunchRequest(link);
    if (browser.parameters.empty())
        return;
    if (run(browser) > 32)
        return;
    run(ShellRequest{browser.operation, browser.parameters, "", "", ShowNormal});
}

#ifdef _WIN32
static_assert(ShowNormal == SW_SHOWNORMAL);

void OpenLink(void* ownerWindow, std::string_view link)
{
    OpenLinkWith(
        [ownerWindow](const ShellRequest& r) {
            HINSTANCE result =
                ShellExecuteA(static_cast<HWND>(ownerWindow), r.operation.c_str(), r.file.c_str(),
                              r.parameters.empty() ? nullptr : r.parameters.c_str(), r.directory.c_str(), r.showMode);
            return reinterpret_cast<std::intptr_t>(result);
        },
        link);
}

std::string OwnProgramFile()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);  // the name was cut: try a larger buffer
    }
}
#else
std::string OwnProgramFile()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
#endif

}  // namespace brand
