#include "ui/Menus.h"

#include <cctype>
#include <map>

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

char Upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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

// Gives caption i its first character whose key no caption holds yet.
bool TakeFreeKey(std::size_t i, const std::vector<std::string>& plain, std::map<char, int>& holder,
                 std::vector<int>& chosen)
{
    const std::string& c = plain[i];
    for (std::size_t j = 0; j < c.size(); ++j) {
        if (IsAlnum(c[j]) && holder.find(Upper(c[j])) == holder.end()) {
            holder[Upper(c[j])] = static_cast<int>(i);
            chosen[i] = static_cast<int>(j);
            return true;
        }
    }
    return false;
}

// Gives caption i a key not held yet, or takes one from another automatic
// caption that can move to a key of its own (an augmenting path).
bool FindKey(std::size_t i, const std::vector<std::string>& plain, std::map<char, int>& holder,
             std::vector<int>& chosen, std::vector<bool>& visited)
{
    visited[i] = true;
    if (TakeFreeKey(i, plain, holder, chosen))
        return true;
    const std::string& c = plain[i];
    for (std::size_t j = 0; j < c.size(); ++j) {
        if (!IsAlnum(c[j]))
            continue;
        const int h = holder[Upper(c[j])];
        if (h >= 0 && !visited[static_cast<std::size_t>(h)] &&
            FindKey(static_cast<std::size_t>(h), plain, holder, chosen, visited)) {
            holder[Upper(c[j])] = static_cast<int>(i);
            chosen[i] = static_cast<int>(j);
            return true;
        }
    }
    return false;
}

}  // namespace

void AssignAccessKeys(std::vector<std::string>& captions)
{
    constexpr int Given = -1;  // a key the caption came with
    std::map<char, int> holder;
    std::vector<int> chosen(captions.size(), -1);
    std::vector<bool> automatic(captions.size(), false);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int at = AccessKeyIndex(captions[i]);
        if (at >= 0)
            holder[Upper(captions[i][static_cast<std::size_t>(at)])] = Given;
        else
            automatic[i] = !captions[i].empty();
    }
    // Each caption in turn takes its first character whose key is free.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (automatic[i])
            TakeFreeKey(i, captions, holder, chosen);
    }
    // A caption left without one ("Table de 11" after "Table de 1" ... "10")
    // gets one where earlier captions can move to another of their letters.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (automatic[i] && chosen[i] < 0) {
            std::vector<bool> visited(captions.size(), false);
            FindKey(i, captions, holder, chosen, visited);
        }
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (automatic[i] && chosen[i] >= 0)
            captions[i].insert(static_cast<std::size_t>(chosen[i]), 1, '&');
    }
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
