#include "text/Language.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace text {

namespace {

bool IsCLocale(std::string_view locale)
{
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

std::string_view Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

bool Has(const std::vector<std::string>& list, std::string_view code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

std::vector<std::string> RequestedLanguages(std::string_view language, std::string_view lcAll,
                                            std::string_view lcMessages, std::string_view lang)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (locale.empty() || IsCLocale(locale))
        return {"en"};
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= language.size() && !language.empty()) {
        const std::size_t end = std::min(language.find(':', at), language.size());
        if (end > at)
            out.emplace_back(language.substr(at, end - at));
        at = end + 1;
    }
    out.emplace_back(locale);
    return out;
}

std::vector<std::string> RequestedLanguagesFromEnvironment()
{
    return RequestedLanguages(Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

std::vector<std::string> RequestedLanguagesFromSystem()
{
#ifdef _WIN32
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    char language[16] = {}, country[16] = {};
    if (!GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language))
        return {"en"};
    std::string name = language;
    if (GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) && country[0])
        name += std::string("-") + country;
    return {FromWindowsLocaleName(name)};
#else
    return RequestedLanguagesFromEnvironment();
#endif
}

std::string PickLanguage(const std::vector<std::string>& requested, const std::vector<std::string>& available)
{
    for (const std::string& r : requested) {
        const std::string full = r.substr(0, r.find_first_of(".@"));
        const std::string base = full.substr(0, full.find('_'));
        if (base == "en" || base == "C" || base == "POSIX")
            return "en";
        if (!full.empty() && Has(available, full))
            return full;
        if (!base.empty() && Has(available, base))
            return base;
    }
    return "en";
}

std::string FromWindowsLocaleName(std::string_view name)
{
    std::string out(name);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

}  // namespace text
