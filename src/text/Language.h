// Which language the user asked for, the platform's standard way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

// gettext's order: LC_ALL, else LC_MESSAGES, else LANG names the locale; in
// the C or POSIX locale English is used and LANGUAGE is ignored; otherwise
// LANGUAGE's colon-separated list, if set, comes before the locale. Empty
// values count as unset.
std::vector<std::string> RequestedLanguages(std::string_view language, std::string_view lcAll,
                                            std::string_view lcMessages, std::string_view lang);
// The same from this process's environment.
std::vector<std::string> RequestedLanguagesFromEnvironment();
// The platform's own: on Windows the user's UI language, elsewhere the
// environment as above.
std::vector<std::string> RequestedLanguagesFromSystem();

// The first requested language the program has: "de_AT.UTF-8@euro" is
// served by "de_AT", else "de", else another country's variant of German
// ("de_CH"), before the next language requested; English by "en". "en"
// where none is had.
std::string PickLanguage(const std::vector<std::string>& requested, const std::vector<std::string>& available);
// The same with the country of the request that chose it ("PT" for a
// request of "pt_PT.UTF-8" that "pt_BR" serves; empty for a request of a
// language alone).
struct LocaleChoice {
    std::string language;
    std::string country;
};
LocaleChoice PickLocale(const std::vector<std::string>& requested, const std::vector<std::string>& available);

// The language that the command line asks for ("--language uk" or
// "--language=uk"), empty where it names none. A teacher's shortcut starts
// the program so for a child who reads another language than the system's.
std::string LanguageOption(const std::vector<std::string>& arguments);
// The languages asked for: the command line's first, then the system's.
std::vector<std::string> RequestedLanguagesFor(const std::vector<std::string>& arguments);

// The locale that numbers are written in, as the C library takes it:
// LC_ALL, else LC_NUMERIC, else LANG ("ar_MA.UTF-8", "C"); empty where none
// is set. LANGUAGE chooses the texts only.
std::string NumbersLocale(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang);
// The platform's own: on Windows the user's locale (its formats, which the
// user sets apart from the UI language), elsewhere the environment as above.
std::string NumbersLocaleFromSystem();
// The command line's language where it names a country ("--language
// ar_EG": a teacher's shortcut for a learner of that country), else the
// system's.
std::string NumbersLocaleFor(const std::vector<std::string>& arguments);

// A locale name's language and country: "ar_MA.UTF-8@latin" is "ar" and
// "MA", "fa" is "fa" and no country.
LocaleChoice SplitLocale(std::string_view locale);

// Windows locale names ("de-DE", "qps-ploc") as requested languages.
std::string FromWindowsLocaleName(std::string_view name);

}  // namespace text
