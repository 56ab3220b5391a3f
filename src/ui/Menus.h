// The main menu as a table: menus, items, captions, shortcuts, commands and
// the practice items' radio group, plus the rules both toolkits' menus keep.
#pragma once

#include <string>
#include <vector>

namespace ui {

enum class Command { Reset, Exit, Practice, Reference };

struct Shortcut {
    enum class Modifier { None, Ctrl, Shift };
    Modifier modifier = Modifier::None;
    int functionKey = 0;  // 1..12 for F1..F12, or 0
    char letter = 0;  // 'A'..'Z' when there is no function key
    bool empty() const { return functionKey == 0 && letter == 0; }
};

struct MenuItemDesign {
    std::string name;  // the control's name, e.g. "N5TimesTable2"
    std::string caption;  // as designed (English), with "&" where the designer put one
    Shortcut shortcut;
    Command command = Command::Reset;
    int table = 0;  // 1..12, or -1 for random; Practice and Reference only
    bool radio = false;  // one of the practice group's radio items
};

struct MenuDesign {
    std::string name;
    std::string caption;
    std::vector<MenuItemDesign> items;
};

// The three menus of MainMenu1, left to right.
const std::vector<MenuDesign>& MainMenu();

// "1 Time Table", "2 Times Table", ... in the language in use.
std::string TableCaption(int n);

// How a menu shows a shortcut: "Ctrl+F1", "Shift+F12", "Ctrl+R".
std::string ShortcutText(const Shortcut& s);

// The toggle rule of the practice group: choosing the marked item clears
// every mark (0); choosing another item marks it alone. Items by table, -1
// for random.
int MarkAfterChoosing(int marked, int chosen);

// Where the access key of a caption is: the index of the character after a
// lone "&", or -1.
int AccessKeyIndex(const std::string& caption);

// Whether underlining a caption's access key would cut a word apart: its
// letter joins a neighbour (Arabic, Persian), and a toolkit that draws the
// underlined letter on its own would draw it unjoined.
bool AccessKeyCutsWord(const std::string& caption);

// The captions of a menu's items in the language in use, each with its
// access key.
std::vector<std::string> CaptionsWithAccessKeys(const MenuDesign& menu);
// The menu bar's titles, left to right, likewise.
std::vector<std::string> MenuTitles();
// The top-level menu (0-based) whose title's access key is key, in either
// case, as Alt+key opens it; -1 for none.
int MenuForAccessKey(char32_t key);

// Gives every caption without an access key one: the first digit or letter
// (of any of the languages' scripts) not yet used by another caption of the
// same menu, marked by a "&" before it, preferring one that the standard
// keyboard of the language in use types with no AltGr or dead key (Alt and
// that key choose it). Captions that already have one keep it.
void AssignAccessKeys(std::vector<std::string>& captions);

}  // namespace ui
