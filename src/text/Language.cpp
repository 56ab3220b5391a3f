/*
 * Works out which language the texts use and which locale the numbers are written in. Requests
 * form a list in order of preference, the command line's option before the system's, and
 * PickLocale takes the first one that the available languages can serve, or English. Numbers go a
 * separate way, which follows the option only if it names a country. SplitLocale serves both ways
 * and drops whatever follows '.' or '@'.
 */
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
    // The codeset goes first, so "C.UTF-8" counts as C too.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

std::string_view Env(const char* name)
{
    // An unset variable reads as an empty one, which the callers treat alike. The view points into
    // the environment and holds only until that is changed.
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
    // "de::fr" gives "de" and "fr", the empty piece being skipped. After the last piece, at lands
    // one past the size and ends the loop.
    while (at <= language.size() && !language.empty()) {
        const std::size_t end = std::min(language.find(':', at), language.size());
        if (end > at)
            out.emplace_back(language.substr(at, end - at));
        at = end + 1;
    }
    // The locale comes last, to be tried when nothing in the list can be served.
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

LocaleChoice PickLocale(const std::vector<std::string>& requested, const std::vector<std::string>& available)
{
    for (const std::string& r : requested) {
        const std::string full = r.substr(0, r.find_first_of(".@"));
        const auto [base, country] = SplitLocale(full);
        // English needs no entry in available, so it ends the search at once, even with other
        // languages requested after it. "en_GB" gives "en" with the country "GB".
        if (base == "en" || base == "C" || base == "POSIX")
            return {"en", country};
        // A request such as ".UTF-8" has no language left to compare.
        if (base.empty())
            continue;
        if (Has(available, full))
            return {full, country};
        if (Has(available, base))
            return {base, country};
        // Another country's variant of the language: a Portuguese child reads
        // the Brazilian catalogue rather than the next language or English.
        for (const std::string& a : available)
            if (a.rfind(base + "_", 0) == 0)
                return {a, country};
    }
    return {"en", {}};
}

std::string PickLanguage(const std::vector<std::string>& requested, const std::vector<std::string>& available)
{
    return PickLocale(requested, available).language;
}

std::string LanguageOption(const std::vector<std::string>& arguments)
{
    constexpr std::string_view Option = "--language";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // The first match wins. A "--language" at the very end has no value and also fails the
        // size test below, so it counts as absent.
        if (a == Option && i + 1 < arguments.size())
            return arguments[i + 1];
        // The '=' test keeps a longer option such as "--languages" from matching.
        if (a.size() > Option.size() && a.rfind(Option, 0) == 0 && a[Option.size()] == '=')
            return a.substr(Option.size() + 1);
    }
    return {};
}

std::vector<std::string> RequestedLanguagesFor(const std::vector<std::string>& arguments)
{
    std::vector<std::string> requested = RequestedLanguagesFromSystem();
    const std::string option = LanguageOption(arguments);
    // Put in front rather than in place of the system's languages, which still serve when no
    // catalogue fits the option.
    if (!option.empty())
        requested.insert(requested.begin(), option);
    return requested;
}

std::string NumbersLocale(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang)
{
    // The name is passed on whole, codeset included, and "C" gets no special treatment here,
    // unlike in RequestedLanguages.
    return std::string(!lcAll.empty() ? lcAll : !lcNumeric.empty() ? lcNumeric : lang);
}

std::string NumbersLocaleFromSystem()
{
#ifdef _WIN32
    const LCID locale = GetUserDefaultLCID();
    char language[16] = {}, country[16] = {};
    if (!GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language))
        return {};
    // Joined by '_', the separator that SplitLocale looks for: "ar" and "EG" give "ar_EG". If the
    // country can't be read, the language stands alone.
    std::string name = language;
    if (GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) && country[0])
        name += std::string("_") + country;
    return name;
#else
    return NumbersLocale(Env("LC_ALL"), Env("LC_NUMERIC"), Env("LANG"));
#endif
}

std::string NumbersLocaleFor(const std::vector<std::string>& arguments)
{
    const std::string option = LanguageOption(arguments);
    // "ar_EG" is returned as given. "ar" has no country, and neither has the empty text of a
    // missing option, so both leave the numbers to the system.
    if (!SplitLocale(option).country.empty())
        return option;
    return NumbersLocaleFromSystem();
}

LocaleChoice SplitLocale(std::string_view locale)
{
    const std::string_view full = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = full.find('_');
    if (underscore == std::string_view::npos)
        return {std::string(full), {}};
    // Only the first underscore splits: "zh_Hant_TW" is "zh" and "Hant_TW".
    return {std::string(full.substr(0, underscore)), std::string(full.substr(underscore + 1))};
}

std::string FromWindowsLocaleName(std::string_view name)
{
    std::string out(name);
    // Each hyphen is replaced, so that SplitLocale finds the language: "de-DE" becomes "de_DE".
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

}  // namespace text
