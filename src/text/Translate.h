// The program's texts in the learner's language. English is the source: a
// text the catalogue of the language in use lacks (missing, fuzzy or empty)
// shows in English. The catalogues are built into the program.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Mark texts that are translated later, where they are shown; the catalogue
// tools find them by these names.
constexpr const char* N_(const char* text)
{
    return text;
}
struct ContextText {
    const char* context;
    const char* text;
};
constexpr ContextText NC_(const char* context, const char* text)
{
    return {context, text};
}

std::string Tr(std::string_view text);
std::string TrC(std::string_view context, std::string_view text);
// The form for count n: in English the singular for 1, else the plural.
std::string TrN(std::string_view singular, std::string_view plural, unsigned long n);
// The translation only: nullopt where the language in use has none.
std::optional<std::string> Lookup(std::string_view context, std::string_view text);

// Fills a printf-style pattern with texts: "%s" and "%d" take the next
// argument, "%2$s" the second, "%%" is a per cent sign (text::PercentSign,
// ٪ beside Arabic-Indic and Persian digits). Numbers come
// already written out, so no grouping or locale creeps in.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// The testers' language: every text lengthened by 40 % in accented letters.
// It is chosen only by its code and offered nowhere.
inline constexpr char PseudoLanguage[] = "qps";
std::string Pseudo(std::string_view english);

// "en" and the languages with a catalogue in the program, pseudo excluded.
std::vector<std::string> Languages();
// Uses the language of that code ("de", "en", PseudoLanguage, ...) for a
// learner in country (empty: none named); false, with English in use, for
// one the program does not have.
bool UseLanguage(std::string_view code, std::string_view country = {});
// Uses a compiled catalogue (.mo bytes, which must outlive its use).
bool UseCatalogue(std::string_view code, std::string_view moBytes);
const std::string& CurrentLanguage();
// The learner's country, as the request that chose the language named it
// ("EG" for "ar_EG.UTF-8"); empty where it named none.
const std::string& CurrentCountry();
// Uses the first requested language the program has (the pseudo-language
// too, when asked for by its code), else English, and the country of that
// request; returns the language's code.
std::string UseRequestedLanguage(const std::vector<std::string>& requested);

// Writes numbers and sums as the locale of numbers says ("ar_MA.UTF-8": the
// Maghreb's digits and sums), whatever language the texts are in; an empty
// locale: as the language in use and its country say. UseLanguage sets it
// so.
void UseNumbersLocale(std::string_view locale);
// The language and country that numbers are written for ("ar", "MA").
const std::string& NumbersLanguage();
const std::string& NumbersCountry();
// The texts in the first language the command line or the system asks
// for, the numbers in the locale of numbers (text/Language.h): what the
// programs use from their start. Returns the texts' language.
std::string UseLanguageFor(const std::vector<std::string>& arguments);

// The catalogue built into the program for a language, as .mo bytes.
std::optional<std::string_view> BuiltInCatalogue(std::string_view code);

}  // namespace text
