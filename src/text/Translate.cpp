/*
 * Keeps the language in use and answers requests for texts from it, falling back to the English
 * source. One State, reached through Current, holds the language, its country, the locale of
 * numbers and the catalogue; it has no lock. UseLanguage and UseCatalogue replace the State, and
 * Lookup, Tr, TrC and TrN read it. Format fills a pattern after translation, so a translated text
 * must still carry its directives. Numbers follow the language until UseNumbersLocale is given a
 * locale, and the next change of language undoes that.
 */
#include "text/Translate.h"

#include "text/Catalogue.h"
#include "text/Embedded.h"
#include "text/Language.h"
#include "text/Writing.h"

namespace text {

namespace {

// The defaults are English with no catalogue, so assigning State{} is how a switch of language
// starts and what a failed one leaves.
struct State {
    std::string code = "en";
    std::string country;
    std::string numbersLanguage = "en";
    std::string numbersCountry;
    // The language's catalogue; for the pseudo-language, a built-in one
    // whose keys tell which texts are translated (every catalogue has the
    // same keys).
    std::optional<Catalogue> catalogue;
    bool pseudo = false;
};

State& Current()
{
    static State state;
    return state;
}

std::string Key(std::string_view context, std::string_view text)
{
    // With a context the key is context, separator, text, so one English word can have a
    // translation per context; without one it is the text alone.
    std::string key;
    if (!context.empty()) {
        key.assign(context);
        key += ContextSeparator;
    }
    key += text;
    return key;
}

// One UTF-8 character's bytes for each ASCII letter: accented where Latin-1
// has an accented form, so every face the windows use can draw it.
const char* Accented(char c)
{
    switch (c) {
    case 'a': return "\xc3\xa1";  // á
    case 'e': return "\xc3\xa9";  // é
    case 'i': return "\xc3\xad";  // í
    case 'o': return "\xc3\xb6";  // ö
    case 'u': return "\xc3\xbc";  // ü
    case 'c': return "\xc3\xa7";  // ç
    case 'n': return "\xc3\xb1";  // ñ
    case 'y': return "\xc3\xbd";  // ý
    case 'A': return "\xc3\x85";  // Å
    case 'E': return "\xc3\x89";  // É
    case 'I': return "\xc3\x8e";  // Î
    case 'O': return "\xc3\x96";  // Ö
    case 'U': return "\xc3\x9c";  // Ü
    case 'C': return "\xc3\x87";  // Ç
    case 'N': return "\xc3\x91";  // Ñ
    case 'Y': return "\xc3\x9d";  // Ý
    default: return nullptr;
    }
}

// The length of the printf directive at s[at] ('%' included), 0 if none.
std::size_t Directive(std::string_view s, std::size_t at)
{
    // Digits and '$' are passed over without checking their order. "%2$s" gives 4; the '%' at the
    // end of "100%" gives 0, and the callers then treat it as an ordinary character.
    std::size_t i = at + 1;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '$'))
        ++i;
    if (i < s.size() && (s[i] == 's' || s[i] == 'd' || s[i] == 'i' || s[i] == 'u' || s[i] == '%'))
        return i + 1 - at;
    return 0;
}

}  // namespace

std::string Pseudo(std::string_view english)
{
    std::string out = "[";
    std::size_t letters = 0;  // characters, not bytes
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        // An accent on the last letter of "%i" or "%u" would hide the directive from Format, so
        // directives are copied whole.
        if (c == '%') {
            if (const std::size_t n = Directive(english, i)) {
                out.append(english.substr(i, n));
                i += n - 1;
                letters += n;
                continue;
            }
        }
        if (c == '&' && i + 1 < english.size()) {
            // The access key stays a plain letter the keyboard can type.
            out.append(english.substr(i, 2));
            ++i;
            letters += 2;
            continue;
        }
        if (c == '\n') {
            out += c;
            continue;
        }
        // Bytes of characters beyond ASCII have no accented form here and pass through one by one;
        // only the first byte of each character counts as a letter.
        const char* a = Accented(c);
        out += a ? a : std::string(1, c);
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++letters;
    }
    // 40 % longer in all, the two brackets included.
    static const char* const Filler[] = {"\xc3\xa0", "\xc3\xa9", "\xc3\xae", "\xc3\xb5", "\xc3\xbc"};  // àéîõü
    // Rounded up: 10 letters give (40 + 9) / 10 = 4, two for the brackets and two for a space and
    // one filler, 14 characters in all. With 5 letters or fewer extra is at most 2 and nothing is
    // filled in.
    const std::size_t extra = (letters * 4 + 9) / 10;
    for (std::size_t k = 2; k < extra; ++k)
        out += k == 2 ? std::string(" ") : std::string(Filler[k % 5]);
    out += "]";
    return out;
}

std::optional<std::string> Lookup(std::string_view context, std::string_view text)
{
    State& s = Current();
    // In a .mo catalogue the empty key holds the header, which must not show up as a translation.
    if (!s.catalogue || text.empty())
        return std::nullopt;
    const auto found = s.catalogue->Find(Key(context, text));
    if (!found)
        return std::nullopt;
    // The pseudo-language lengthens translated texts only, so that names and
    // digits stay as they are.
    if (s.pseudo)
        return Pseudo(text);
    // A plural entry found by its singular: its first form.
    const std::string_view first = found->substr(0, found->find('\0'));
    if (first.empty())
        return std::nullopt;
    return std::string(first);
}

std::string Tr(std::string_view text)
{
    return Lookup({}, text).value_or(std::string(text));
}

std::string TrC(std::string_view context, std::string_view text)
{
    return Lookup(context, text).value_or(std::string(text));
}

std::string TrN(std::string_view singular, std::string_view plural, unsigned long n)
{
    const std::string_view english = n == 1 ? singular : plural;
    State& s = Current();
    if (!s.catalogue)
        return std::string(english);
    const auto found = s.catalogue->Find(singular);
    if (!found)
        return std::string(english);
    if (s.pseudo)
        return Pseudo(english);
    // The forms, NUL-separated: pick the rule's one; an absent or empty form
    // shows the English.
    int form = s.catalogue->Plural().FormFor(n);
    std::string_view forms = *found;
    // Each step drops one form and its NUL: for form 2 of the three forms a, b and c, two steps
    // leave c. The entry may hold fewer forms than the rule counts, and then the English is
    // returned.
    for (; form > 0; --form) {
        const std::size_t nul = forms.find('\0');
        if (nul == std::string_view::npos)
            return std::string(english);
        forms.remove_prefix(nul + 1);
    }
    const std::string_view chosen = forms.substr(0, forms.find('\0'));
    return chosen.empty() ? std::string(english) : std::string(chosen);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t n = pattern[i] == '%' ? Directive(pattern, i) : 0;
        if (n == 0) {
            out += pattern[i];
            continue;
        }
        const std::string_view d = pattern.substr(i, n);
        i += n - 1;
        if (d == "%%") {
            out += PercentSign();
            continue;
        }
        // next advances for a numbered directive too, although the number then replaces the index.
        // "%2$s" reads 2 and becomes index 1; "%0$s" becomes args.size(), and an index past the
        // arguments writes nothing.
        std::size_t index = next++;
        if (const auto dollar = d.find('$'); dollar != std::string_view::npos) {
            index = 0;
            for (std::size_t k = 1; k < dollar; ++k)
                index = index * 10 + static_cast<std::size_t>(d[k] - '0');
            index = index ? index - 1 : args.size();
        }
        if (index < args.size())
            out += *(args.begin() + index);
    }
    return out;
}

std::vector<std::string> Languages()
{
    std::vector<std::string> out{"en"};
    for (const EmbeddedCatalogue& e : EmbeddedCatalogues())
        out.emplace_back(e.code);
    return out;
}

std::optional<std::string_view> BuiltInCatalogue(std::string_view code)
{
    for (const EmbeddedCatalogue& e : EmbeddedCatalogues()) {
        if (code == e.code)
            return std::string_view(reinterpret_cast<const char*>(e.bytes), e.size);
    }
    return std::nullopt;
}

bool UseCatalogue(std::string_view code, std::string_view moBytes)
{
    State& s = Current();
    // Cleared before the bytes are opened, so a failure leaves English in use and not the former
    // language.
    s = State{};
    auto catalogue = Catalogue::Open(moBytes);
    if (!catalogue)
        return false;
    s.code = std::string(code);
    s.numbersLanguage = s.code;
    s.catalogue = std::move(catalogue);
    return true;
}

namespace {

bool UseCatalogueOf(std::string_view code, std::string_view country)
{
    State& s = Current();
    s = State{};
    if (code == "en") {
        s.country = std::string(country);
        return true;
    }
    if (code == PseudoLanguage) {
        // With no catalogue built in there are no keys to look up, and the call fails. The flag is
        // set last because UseCatalogue resets the State.
        const auto all = EmbeddedCatalogues();
        if (all.empty() || !UseCatalogue(PseudoLanguage, BuiltInCatalogue(all.front().code).value_or("")))
            return false;
        s.pseudo = true;
        return true;
    }
    const auto bytes = BuiltInCatalogue(code);
    if (!bytes || !UseCatalogue(code, *bytes))
        return false;
    s.country = std::string(country);
    return true;
}

}  // namespace

bool UseLanguage(std::string_view code, std::string_view country)
{
    const bool had = UseCatalogueOf(code, country);
    // Needed after each switch: UseCatalogueOf sets the country but not numbersCountry, and this
    // copies both language and country to the numbers.
    UseNumbersLocale({});
    return had;
}

void UseNumbersLocale(std::string_view locale)
{
    State& s = Current();
    const LocaleChoice numbers = SplitLocale(locale);
    if (numbers.language.empty()) {
        s.numbersLanguage = s.code;
        s.numbersCountry = s.country;
    } else {
        s.numbersLanguage = numbers.language;
        s.numbersCountry = numbers.country;
    }
}

const std::string& NumbersLanguage()
{
    return Current().numbersLanguage;
}

const std::string& NumbersCountry()
{
    return Current().numbersCountry;
}

const std::string& CurrentLanguage()
{
    return Current().code;
}

const std::string& CurrentCountry()
{
    return Current().country;
}

std::string UseRequestedLanguage(const std::vector<std::string>& requested)
{
    std::vector<std::string> available = Languages();
    available.emplace_back(PseudoLanguage);
    const LocaleChoice choice = PickLocale(requested, available);
    UseLanguage(choice.language, choice.country);
    // Asked of the State and not taken from choice, because English is in use if the chosen
    // catalogue failed to open.
    return CurrentLanguage();
}

std::string UseLanguageFor(const std::vector<std::string>& arguments)
{
    // The texts come first, as UseLanguage resets the numbers to the language and would undo a
    // locale set before it.
    UseRequestedLanguage(RequestedLanguagesFor(arguments));
    UseNumbersLocale(NumbersLocaleFor(arguments));
    return CurrentLanguage();
}

}  // namespace text
