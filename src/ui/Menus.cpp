#include "ui/Menus.h"

#include <cctype>
#include <map>
#include <string_view>

#include "quiz/Quiz.h"
#include "text/Text.h"
#include "text/Translate.h"
#include "text/Writing.h"

namespace ui {

namespace {

MenuItemDesign Item(std::string name, std::string caption, Shortcut shortcut, Command command, int table = 0,
                    bool radio = false)
{
    return MenuItemDesign{std::move(name), std::move(caption), shortcut, command, table, radio};
}

// The items of one table menu: suffix "1" for practice, "2" for reference.
std::vector<MenuItemDesign> TableItems(Command command, Shortcut::Modifier modifier, const char* suffix)
{
    std::vector<MenuItemDesign> items;
    for (int n = 1; n <= quiz::Tables; ++n) {
        std::string name = "N";
        name += std::to_string(n);
        name += n == 1 ? "TimeTable" : "TimesTable";
        name += suffix;
        items.push_back(
            Item(name, TableCaption(n), Shortcut{modifier, n, 0}, command, n, command == Command::Practice));
    }
    return items;
}

bool IsAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
}

}  // namespace

std::string TableCaption(int n)
{
    // TRANSLATORS: a menu item, 1 to 12: the table that it practises or
    // shows. Its form is chosen by the number, as the language's plural rule
    // says.
    return text::Format(text::TrN("%d Time Table", "%d Times Table", static_cast<unsigned long>(n)), {text::Number(n)});
}

const std::vector<MenuDesign>& MainMenu()
{
    static const std::vector<MenuDesign> menus = [] {
        std::vector<MenuDesign> m;
        m.push_back({"Application1",
                     text::N_("&Application"),
                     {Item("Resetscores1", text::N_("&Reset scores"), {}, Command::Reset),
                      Item("Exit1", text::N_("&Exit"), {}, Command::Exit)}});
        MenuDesign practice{"PracticeaSpecificTable1", text::N_("&Select Practice Table"),
                            TableItems(Command::Practice, Shortcut::Modifier::Ctrl, "1")};
        practice.items.push_back(Item("RandomTimesTable1", text::N_("Random Times Table"),
                                      Shortcut{Shortcut::Modifier::Ctrl, 0, 'R'}, Command::Practice, -1, true));
        m.push_back(std::move(practice));
        m.push_back({"ReferenceTables1", text::N_("&Reference Tables"),
                     TableItems(Command::Reference, Shortcut::Modifier::Shift, "2")});
        return m;
    }();
    return menus;
}

std::string ShortcutText(const Shortcut& s)
{
    if (s.empty())
        return {};
    std::string out;
    // The toolkit's own names of the keys, so that both agree.
    if (s.modifier == Shortcut::Modifier::Ctrl)
        out = text::TrC("QShortcut", "Ctrl") + "+";
    else if (s.modifier == Shortcut::Modifier::Shift)
        out = text::TrC("QShortcut", "Shift") + "+";
    if (s.functionKey != 0) {
        out += 'F';
        out += std::to_string(s.functionKey);
    } else {
        out += s.letter;
    }
    return out;
}

std::vector<std::string> CaptionsWithAccessKeys(const MenuDesign& menu)
{
    std::vector<std::string> captions;
    for (const MenuItemDesign& item : menu.items)
        captions.push_back(item.table >= 1 && item.table <= quiz::Tables ? TableCaption(item.table)
                                                                         : text::Tr(item.caption));
    AssignAccessKeys(captions);
    return captions;
}

std::vector<std::string> MenuTitles()
{
    std::vector<std::string> titles;
    for (const MenuDesign& menu : MainMenu())
        titles.push_back(text::Tr(menu.caption));
    AssignAccessKeys(titles);
    return titles;
}

int MarkAfterChoosing(int marked, int chosen)
{
    return marked == chosen ? 0 : chosen;
}

int AccessKeyIndex(const std::string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&')
                return static_cast<int>(i + 1);
            ++i;  // "&&" is a literal ampersand
        }
    }
    return -1;
}

namespace {

// A letter or digit of any of the languages' scripts, which a keyboard of
// that language types: not a space, a mark, a sign or a control.
bool IsKeyCharacter(char32_t c)
{
    if (c < 0x80)
        return IsAlnum(static_cast<char>(c));
    if (c == 0xD7 || c == 0xF7)  // x and ÷ as signs
        return false;
    return (c >= 0xC0 && c <= 0x24F) ||  // Latin letters
           (c >= 0x386 && c <= 0x3FF && c != 0x387) ||  // Greek
           (c >= 0x400 && c <= 0x481) || (c >= 0x48A && c <= 0x52F) ||  // Cyrillic
           (c >= 0x5D0 && c <= 0x5EA) ||  // Hebrew letters
           (c >= 0x620 && c <= 0x64A) || (c >= 0x660 && c <= 0x669) || (c >= 0x66E && c <= 0x66F) ||
           (c >= 0x671 && c <= 0x6D3) || (c >= 0x6F0 && c <= 0x6FC);  // Arabic letters and digits
}

// Whether the standard keyboard of the language in use types c (a lower-case
// key character) on a key of its own, with no AltGr and no dead key, so that
// Alt and that key choose it: ASCII letters and digits everywhere, and the
// letters each layout has keys for. Polish, Romanian and Dutch children type
// on layouts with Latin keys alone (ż and ț need AltGr); Greek accented
// letters need the dead tonos key, and Alt+Ε types ε, which Έ does not match.
bool TypedDirectly(char32_t c, const std::string& language)
{
    if (c < 0x80)
        return true;
    const std::string base = language.substr(0, language.find('_'));
    const auto among = [c](std::u32string_view letters) { return letters.find(c) != std::u32string_view::npos; };
    if (base == "de")
        return among(U"äöüß");  // äöüß
    if (base == "fr")
        return among(U"àçèéù");  // àçèéù
    if (base == "es")
        return among(U"çñ");  // çñ
    if (base == "it")
        return among(U"àèéìòù");  // àèéìòù
    if (base == "pt")
        return among(U"ç");  // ç
    if (base == "tr")
        return among(U"çöüğış");  // çöüğış
    if (base == "el")
        return c >= 0x3B1 && c <= 0x3C9;  // α-ω and ς, no tonos
    if (base == "ru" || base == "uk")
        return (c >= 0x430 && c <= 0x44F) || c == 0x451 || c == 0x454 || c == 0x456 || c == 0x457 || c == 0x491;
    if (base == "ar" || base == "fa" || base == "he")
        return c >= 0x590 && c <= 0x6FF;  // their letters and digits, all on keys of their own
    return false;
}

// How an Arabic-script letter joins its neighbours: not at all, to the one
// before it only, or to both.
enum class Joining { None, Right, Dual, Transparent };
Joining JoiningOf(char32_t c)
{
    if ((c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x6D6 && c <= 0x6ED))
        return Joining::Transparent;  // the vowel marks
    if (c == 0x622 || c == 0x623 || c == 0x624 || c == 0x625 || c == 0x627 || c == 0x629 ||
        (c >= 0x62F && c <= 0x632) || c == 0x648 || (c >= 0x671 && c <= 0x677) || (c >= 0x688 && c <= 0x699) ||
        c == 0x6C0 || (c >= 0x6C3 && c <= 0x6CB) || c == 0x6CD || c == 0x6CF || c == 0x6D2 || c == 0x6D3 || c == 0x6D5)
        return Joining::Right;
    if (c == 0x626 || c == 0x628 || (c >= 0x62A && c <= 0x62E) || (c >= 0x633 && c <= 0x63F) ||
        (c >= 0x640 && c <= 0x647) || c == 0x649 || c == 0x64A || c == 0x66E || c == 0x66F ||
        (c >= 0x678 && c <= 0x687) || (c >= 0x69A && c <= 0x6BF) || c == 0x6C1 || c == 0x6C2 || c == 0x6CC ||
        c == 0x6CE || c == 0x6D0 || c == 0x6D1 || (c >= 0x6FA && c <= 0x6FC))
        return Joining::Dual;
    return Joining::None;
}

// A caption's characters, each with where it starts, the vowel marks (which
// sit on a letter) and the access key's "&" left out.
std::vector<std::pair<std::size_t, char32_t>> DrawnCharacters(const std::string& caption)
{
    const int key = AccessKeyIndex(caption);
    std::vector<std::pair<std::size_t, char32_t>> at;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if ((static_cast<unsigned char>(caption[i]) & 0xC0) == 0x80 || static_cast<int>(i) + 1 == key)
            continue;  // inside a character, or the key's mark
        const char32_t c = text::CodePointAt(caption, i);
        if (JoiningOf(c) != Joining::Transparent)
            at.emplace_back(i, c);
    }
    return at;
}

// Whether character k of those joins the one before it or the one after.
bool JoinsNeighbour(const std::vector<std::pair<std::size_t, char32_t>>& at, std::size_t k)
{
    const Joining self = JoiningOf(at[k].second);
    const bool fromBefore = k > 0 && JoiningOf(at[k - 1].second) == Joining::Dual && self != Joining::None;
    const bool toAfter = k + 1 < at.size() && self == Joining::Dual && JoiningOf(at[k + 1].second) != Joining::None;
    return fromBefore || toAfter;
}

// The characters of a caption that can be its key: where each starts, and
// its key (case does not count). First those that the language's keyboard
// types with Alt and one key, then the rest; within each, first those whose
// underline leaves every letter joined as it was (a menu draws the access key
// apart, which would cut an Arabic word where the key's letter joins a
// neighbour). With typedOnly, those that the keyboard types alone.
std::vector<std::pair<std::size_t, char32_t>> KeyCharacters(const std::string& caption, bool typedOnly)
{
    const std::vector<std::pair<std::size_t, char32_t>> at = DrawnCharacters(caption);
    const std::string& language = text::CurrentLanguage();
    std::vector<std::pair<std::size_t, char32_t>> tiers[4];  // typed directly and unjoined first
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (!IsKeyCharacter(at[k].second))
            continue;
        const char32_t key = text::LowerCase(at[k].second);
        const int tier = (TypedDirectly(key, language) ? 0 : 2) + (JoinsNeighbour(at, k) ? 1 : 0);
        tiers[tier].emplace_back(at[k].first, key);
    }
    std::vector<std::pair<std::size_t, char32_t>> keys;
    for (int t = 0; t < (typedOnly ? 2 : 4); ++t)
        keys.insert(keys.end(), tiers[t].begin(), tiers[t].end());
    return keys;
}

using Holders = std::map<char32_t, int>;

// Gives caption i its first character whose key no caption holds yet (of
// those the keyboard types alone, with typedOnly).
bool TakeFreeKey(std::size_t i, const std::vector<std::string>& plain, Holders& holder, std::vector<int>& chosen,
                 bool typedOnly)
{
    for (const auto& [at, key] : KeyCharacters(plain[i], typedOnly)) {
        if (holder.find(key) == holder.end()) {
            holder[key] = static_cast<int>(i);
            chosen[i] = static_cast<int>(at);
            return true;
        }
    }
    return false;
}

// Gives caption i a key not held yet, or takes one from another automatic
// caption that can move to a key of its own (an augmenting path).
bool FindKey(std::size_t i, const std::vector<std::string>& plain, Holders& holder, std::vector<int>& chosen,
             std::vector<bool>& visited, bool typedOnly)
{
    visited[i] = true;
    if (TakeFreeKey(i, plain, holder, chosen, typedOnly))
        return true;
    for (const auto& [at, key] : KeyCharacters(plain[i], typedOnly)) {
        const int h = holder[key];
        if (h >= 0 && !visited[static_cast<std::size_t>(h)] &&
            FindKey(static_cast<std::size_t>(h), plain, holder, chosen, visited, typedOnly)) {
            holder[key] = static_cast<int>(i);
            chosen[i] = static_cast<int>(at);
            return true;
        }
    }
    return false;
}

}  // namespace

void AssignAccessKeys(std::vector<std::string>& captions)
{
    constexpr int Given = -1;  // a key the caption came with
    Holders holder;
    std::vector<int> chosen(captions.size(), -1);
    std::vector<bool> automatic(captions.size(), false);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int at = AccessKeyIndex(captions[i]);
        if (at >= 0)
            holder[text::LowerCase(text::CodePointAt(captions[i], static_cast<std::size_t>(at)))] = Given;
        else
            automatic[i] = !captions[i].empty();
    }
    // First among the characters that the keyboard types with Alt and one
    // key, then, for a caption left without, among all of them.
    for (const bool typedOnly : {true, false}) {
        // Each caption in turn takes its first character whose key is free.
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (automatic[i] && chosen[i] < 0)
                TakeFreeKey(i, captions, holder, chosen, typedOnly);
        }
        // A caption left without one ("Table de 11" after "Table de 1" ...
        // "10") gets one where earlier captions can move to another of their
        // letters.
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (automatic[i] && chosen[i] < 0) {
                std::vector<bool> visited(captions.size(), false);
                FindKey(i, captions, holder, chosen, visited, typedOnly);
            }
        }
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (automatic[i] && chosen[i] >= 0)
            captions[i].insert(static_cast<std::size_t>(chosen[i]), 1, '&');
    }
}

bool AccessKeyCutsWord(const std::string& caption)
{
    const int key = AccessKeyIndex(caption);
    if (key < 0)
        return false;
    const std::vector<std::pair<std::size_t, char32_t>> at = DrawnCharacters(caption);
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (static_cast<int>(at[k].first) == key)
            return JoinsNeighbour(at, k);
    }
    return false;
}

int MenuForAccessKey(char32_t key)
{
    const std::vector<std::string> titles = MenuTitles();
    for (std::size_t m = 0; m < titles.size(); ++m) {
        const int at = AccessKeyIndex(titles[m]);
        if (at >= 0 &&
            text::LowerCase(text::CodePointAt(titles[m], static_cast<std::size_t>(at))) == text::LowerCase(key))
            return static_cast<int>(m);
    }
    return -1;
}

}  // namespace ui
