#include "ui/Menus.h"

#include <cctype>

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
    for (int n = 1; n <= 12; ++n) {
        std::string name = "N";
        name += std::to_string(n);
        name += n == 1 ? "TimeTable" : "TimesTable";
        name += suffix;
        items.push_back(Item(name, TableCaption(n), Shortcut{modifier, n, 0}, command, n, command == Command::Practice));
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
    if (n == 1)
        return "1 Time Table";
    std::string caption = std::to_string(n);
    caption += " Times Table";
    return caption;
}

const std::vector<MenuDesign>& MainMenu()
{
    static const std::vector<MenuDesign> menus = [] {
        std::vector<MenuDesign> m;
        m.push_back({"Application1",
                     "&Application",
                     {Item("Resetscores1", "&Reset scores", {}, Command::Reset),
                      Item("Exit1", "&Exit", {}, Command::Exit)}});
        MenuDesign practice{"PracticeaSpecificTable1", "&Select Practice Table",
                          TableItems(Command::Practice, Shortcut::Modifier::Ctrl, "1")};
        practice.items.push_back(Item("RandomTimesTable1", "Random Times Table",
                                      Shortcut{Shortcut::Modifier::Ctrl, 0, 'R'}, Command::Practice, -1, true));
        m.push_back(std::move(practice));
        m.push_back({"ReferenceTables1", "&Reference Tables",
                     TableItems(Command::Reference, Shortcut::Modifier::Shift, "2")});
        return m;
    }();
    return menus;
}

std::string ShortcutText(const Shortcut& s)
{
    if (s.empty())
        return {};
    std::string text;
    if (s.modifier == Shortcut::Modifier::Ctrl)
        text = "Ctrl+";
    else if (s.modifier == Shortcut::Modifier::Shift)
        text = "Shift+";
    if (s.functionKey != 0) {
        text += 'F';
        text += std::to_string(s.functionKey);
    } else {
        text += s.letter;
    }
    return text;
}

std::vector<std::string> CaptionsWithAccessKeys(const MenuDesign& menu)
{
    std::vector<std::string> captions;
    for (const MenuItemDesign& item : menu.items)
        captions.push_back(item.caption);
    AssignAccessKeys(captions);
    return captions;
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

void AssignAccessKeys(std::vector<std::string>& captions)
{
    std::string used;
    for (const std::string& c : captions) {
        const int at = AccessKeyIndex(c);
        if (at >= 0)
            used += Upper(c[static_cast<std::size_t>(at)]);
    }
    for (std::string& c : captions) {
        if (c.empty() || AccessKeyIndex(c) >= 0)
            continue;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (IsAlnum(c[i]) && used.find(Upper(c[i])) == std::string::npos) {
                used += Upper(c[i]);
                c.insert(i, 1, '&');
                break;
            }
        }
    }
}

}  // namespace ui
