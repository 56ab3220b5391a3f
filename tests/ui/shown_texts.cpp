// Prints what the windows show in the language the program would choose with
// the same environment and arguments, for the tests that drive the built
// program from outside and check what they see: the menu titles' access keys
// as X key names, left to right as designed, then "|" and the reference
// window's title, then "|" and zero in the language's digits, then "|" and
// the verdict window's width (the error box is another).
#include <cstdio>
#include <string>
#include <vector>

#include "text/Language.h"
#include "text/Text.h"
#include "text/Translate.h"
#include "text/Writing.h"
#include "ui/Layout.h"
#include "ui/Menus.h"

int main(int argc, char** argv)
{
    text::UseLanguageFor(std::vector<std::string>(argv, argv + argc));
    std::string line;
    for (const std::string& title : ui::MenuTitles()) {
        const int at = ui::AccessKeyIndex(title);
        if (at < 0)
            return 1;
        const char32_t key = text::LowerCase(text::CodePointAt(title, static_cast<std::size_t>(at)));
        char name[16];
        // X names a key outside ASCII by its code point.
        std::snprintf(name, sizeof name, key < 0x80 ? "%c" : "U%04X", static_cast<unsigned>(key));
        line += (line.empty() ? "" : " ") + std::string(name);
    }
    std::printf("%s|%s|%s|%d\n", line.c_str(), ui::Shown(ui::Form3Window().caption).c_str(), text::Number(0).c_str(),
                ui::FrmResultWindow().clientWidth);
    return 0;
}
