#include "SponsorLink.h"

#include "BrandConfig.h"
#include "UMisc.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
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

#ifdef _WIN32
void OpenLink(void* ownerWindow, std::string_view link)
{
    const std::string parameters = LaunchText(link);
    if (parameters.empty())
        return;
    ShellExecuteA(static_cast<HWND>(ownerWindow), "open", "iexplore", parameters.c_str(), "", SW_SHOWNORMAL);
}
#endif

}  // namespace brand
