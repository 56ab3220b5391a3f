#include <gtest/gtest.h>

#include <set>

#include "text/Text.h"
#include "text/Translate.h"
#include "ui/Menus.h"

namespace {

const ui::MenuDesign& Menu(const char* name)
{
    for (const ui::MenuDesign& m : ui::MainMenu())
        if (m.name == name)
            return m;
    throw std::logic_error(name);
}

TEST(MainMenu, ItemsNamesCaptionsAndShortcuts)
{
    struct Row {
        const char* menu;
        std::size_t index;
        const char* name;
        const char* caption;
        const char* shortcut;
        ui::Command command;
        int table;
        bool radio;
    };
    using enum ui::Command;
    const Row rows[] = {
        {"Application1", 0, "Resetscores1", "&Reset scores", "", Reset, 0, false},
        {"Application1", 1, "Exit1", "&Exit", "", Exit, 0, false},
        {"PracticeaSpecificTable1", 0, "N1TimeTable1", "1 Time Table", "Ctrl+F1", Practice, 1, true},
        {"PracticeaSpecificTable1", 1, "N2TimesTable1", "2 Times Table", "Ctrl+F2", Practice, 2, true},
        {"PracticeaSpecificTable1", 8, "N9TimesTable1", "9 Times Table", "Ctrl+F9", Practice, 9, true},
        {"PracticeaSpecificTable1", 9, "N10TimesTable1", "10 Times Table", "Ctrl+F10", Practice, 10, true},
        {"PracticeaSpecificTable1", 11, "N12TimesTable1", "12 Times Table", "Ctrl+F12", Practice, 12, true},
        {"PracticeaSpecificTable1", 12, "RandomTimesTable1", "Random Times Table", "Ctrl+R", Practice, -1, true},
        {"ReferenceTables1", 0, "N1TimeTable2", "1 Time Table", "Shift+F1", Reference, 1, false},
        {"ReferenceTables1", 4, "N5TimesTable2", "5 Times Table", "Shift+F5", Reference, 5, false},
        {"ReferenceTables1", 10, "N11TimesTable2", "11 Times Table", "Shift+F11", Reference, 11, false},
        {"ReferenceTables1", 11, "N12TimesTable2", "12 Times Table", "Shift+F12", Reference, 12, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ui::MenuDesign& menu = Menu(r.menu);
        ASSERT_LT(r.index, menu.items.size());
        const ui::MenuItemDesign& item = menu.items[r.index];
        EXPECT_EQ(item.name, r.name);
        EXPECT_EQ(item.caption, r.caption);
        EXPECT_EQ(ui::ShortcutText(item.shortcut), r.shortcut);
        EXPECT_EQ(item.command, r.command);
        EXPECT_EQ(item.table, r.table);
        EXPECT_EQ(item.radio, r.radio);
    }
    ASSERT_EQ(ui::MainMenu().size(), 3u);
    EXPECT_EQ(ui::MainMenu()[0].caption, "&Application");
    EXPECT_EQ(ui::MainMenu()[1].caption, "&Select Practice Table");
    EXPECT_EQ(ui::MainMenu()[2].caption, "&Reference Tables");
    EXPECT_EQ(Menu("Application1").items.size(), 2u);
    EXPECT_EQ(Menu("PracticeaSpecificTable1").items.size(), 13u);
    EXPECT_EQ(Menu("ReferenceTables1").items.size(), 12u);
}

// In every language, the pseudo-language too: each caption of a menu, and
// each title of the menu bar, has an access key of its own that a keyboard
// can type.
TEST(MainMenu, EveryItemGetsAUniqueAccessKeyInEveryLanguage)
{
    // A letter or digit of the caption's own script, once in its menu.
    auto unique = [](const std::vector<std::string>& captions) {
        std::set<char32_t> keys;
        for (const std::string& c : captions) {
            const int at = ui::AccessKeyIndex(c);
            ASSERT_GE(at, 0) << c;
            const char32_t key = text::LowerCase(text::CodePointAt(c, static_cast<std::size_t>(at)));
            const bool ascii = key < 128 && std::isalnum(static_cast<int>(key));
            ASSERT_TRUE(ascii || (key > 0xC0 && key != 0xD7 && key != 0xF7 && key != 0x200C)) << c;
            EXPECT_TRUE(keys.insert(key).second) << c;
        }
    };
    std::vector<std::string> languages = text::Languages();
    languages.emplace_back(text::PseudoLanguage);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        unique(ui::MenuTitles());
        for (const ui::MenuDesign& m : ui::MainMenu())
            unique(ui::CaptionsWithAccessKeys(m));
    }
    text::UseLanguage("en");
}

// Keys in any script; in Arabic on a letter whose underline cuts no word
// (it joins neither neighbour), where the caption has one.
TEST(AccessKeys, AnyScriptAndNoArabicWordCut)
{
    ASSERT_TRUE(text::UseLanguage("uk"));  // whose keyboard types Cyrillic
    std::vector<std::string> captions{"Таблиця множення на 1", "Таблиця множення на 2",
                                      "\u062C\u062F\u0648\u0644 \u0636\u0631\u0628", "\u0628\u0628\u0628"};
    ui::AssignAccessKeys(captions);
    EXPECT_EQ(captions[0], "&Таблиця множення на 1");
    EXPECT_EQ(captions[1], "Т&аблиця множення на 2");
    // جدول ضرب: و joins neither its neighbour before (د joins no letter
    // after it) nor the one after (it joins none after itself).
    EXPECT_EQ(captions[2], "\u062C\u062F&\u0648\u0644 \u0636\u0631\u0628");
    // A caption whose letters all join still gets a key.
    EXPECT_EQ(captions[3], "&\u0628\u0628\u0628");
    text::UseLanguage("en");
}

// The automatic keys fall on a letter that the language's keyboard types with
// Alt and one key: not on one that needs AltGr (Polish ż, Romanian î and ț)
// or a dead key (Greek ί, Romanian â), nor on Greek Έ, which Alt+E (ε) does
// not match; on such a letter only where the caption has no other free.
TEST(AccessKeys, OnLettersTheLanguagesKeyboardTypesWithAltAndOneKey)
{
    struct Row {
        const char* language;
        std::vector<std::string> captions, keyed;
    };
    const Row rows[] = {
        // Twelve items share the letters of "Tabliczka mnożenia przez": the
        // twelfth takes e rather than ż.
        {"pl",
         {"Tabliczka mno\u017cenia przez 1", "Tabliczka mno\u017cenia przez 2", "Tabliczka mno\u017cenia przez 3",
          "Tabliczka mno\u017cenia przez 4", "Tabliczka mno\u017cenia przez 5", "Tabliczka mno\u017cenia przez 6",
          "Tabliczka mno\u017cenia przez 7", "Tabliczka mno\u017cenia przez 8", "Tabliczka mno\u017cenia przez 9",
          "Tabliczka mno\u017cenia przez 10", "Tabliczka mno\u017cenia przez 11", "Tabliczka mno\u017cenia przez 12"},
         {"&Tabliczka mno\u017cenia przez 1", "T&abliczka mno\u017cenia przez 2", "Ta&bliczka mno\u017cenia przez 3",
          "Tab&liczka mno\u017cenia przez 4", "Tabl&iczka mno\u017cenia przez 5", "Tabli&czka mno\u017cenia przez 6",
          "Tablic&zka mno\u017cenia przez 7", "Tablicz&ka mno\u017cenia przez 8", "Tabliczka &mno\u017cenia przez 9",
          "Tabliczka m&no\u017cenia przez 10", "Tabliczka mn&o\u017cenia przez 11",
          "Tabliczka mno\u017c&enia przez 12"}},
        {"ro", {"\u00eenmul\u021bire", "\u021ba\u021b\u0103"}, {"\u00ee&nmul\u021bire", "\u021b&a\u021b\u0103"}},
        {"ro",
         {"Toate tablele", "Tot \u00eenapoi", "\u00ee\u021b"},
         {"&Toate tablele", "T&ot \u00eenapoi", "&\u00ee\u021b"}},
        // Greek: the letter without its tonos, never Έ or ί.
        {"el", {"\u0388\u03be\u03bf\u03b4\u03bf\u03c2"}, {"\u0388&\u03be\u03bf\u03b4\u03bf\u03c2"}},
        {"el", {"\u03af\u03b1", "\u03af\u03b1"}, {"\u03af&\u03b1", "&\u03af\u03b1"}},
        // Where the keyboard has the letter, it is as good as any.
        {"de", {"\u00dcbung", "\u00fcben"}, {"&\u00dcbung", "\u00fc&ben"}},
        {"tr", {"\u00c7\u0131k\u0131\u015f"}, {"&\u00c7\u0131k\u0131\u015f"}},
        {"ru",
         {"\u0412\u0441\u0435 \u0442\u0430\u0431\u043b\u0438\u0446\u044b"},
         {"&\u0412\u0441\u0435 \u0442\u0430\u0431\u043b\u0438\u0446\u044b"}},
        // An English keyboard types no ä: the first ASCII letter after it.
        {"en", {"\u00e4b"}, {"\u00e4&b"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        ASSERT_TRUE(text::UseLanguage(r.language));
        std::vector<std::string> captions = r.captions;
        ui::AssignAccessKeys(captions);
        EXPECT_EQ(captions, r.keyed);
    }
    text::UseLanguage("en");
}

// In the catalogues whose captions hold letters that their keyboards type
// only with AltGr or a dead key, every key of every menu, given or automatic,
// is a letter or digit that Alt and one key type.
TEST(AccessKeys, NoKeyOfThePolishRomanianOrGreekMenusNeedsAltGrOrADeadKey)
{
    for (const char* language : {"pl", "ro", "el"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        std::vector<std::vector<std::string>> menus{ui::MenuTitles()};
        for (const ui::MenuDesign& m : ui::MainMenu())
            menus.push_back(ui::CaptionsWithAccessKeys(m));
        for (const std::vector<std::string>& captions : menus) {
            for (const std::string& c : captions) {
                const char32_t key =
                    text::LowerCase(text::CodePointAt(c, static_cast<std::size_t>(ui::AccessKeyIndex(c))));
                EXPECT_TRUE(key < 0x80 || (key >= 0x3B1 && key <= 0x3C9)) << c;
            }
        }
    }
    text::UseLanguage("en");
}

// Which given keys an underline would cut from their word: those whose letter
// joins a neighbour, vowel marks between them passed over.
TEST(AccessKeys, AnUnderlineCutsAWordWhereTheKeysLetterJoins)
{
    struct Row {
        const char* caption;
        bool cuts;
    };
    for (const Row& r : {
             Row{"&\u0628\u0631\u0646\u0627\u0645\u0647", true},  // &برنامه: ب joins ر after it
             Row{"\u0628&\u0631\u0634", true},  // ب&رش: ر joined from ب before it
             Row{"\u0635&\u0641\u0651\u0631", true},  // ص&فّر: the shadda is no neighbour
             Row{"\u062C\u062F&\u0648\u0644", false},  // جد&ول: د and و join nothing after them
             Row{"\u0635\u0641\u0651\u0631 &\u0627\u0644", false},  // a word's first ا joins nothing
             Row{"\u0628\u0628&\u0628", true},  // the last of a word, joined from before
             Row{"&Application", false},
             Row{"&\u05EA\u05D5\u05DB\u05E0\u05D9\u05EA", false},  // Hebrew letters never join
             Row{"\u0628\u0628\u0628", false},  // no key
             Row{"\u0628&&\u0628", false},  // "&&" is no key
         }) {
        EXPECT_EQ(ui::AccessKeyCutsWord(r.caption), r.cuts) << r.caption;
    }
}

TEST(MainMenu, CaptionsAndShortcutsInTheLanguageInUse)
{
    ASSERT_TRUE(text::UseLanguage("de"));
    EXPECT_EQ(ui::MenuTitles(), (std::vector<std::string>{"&Programm", "Übungs&reihe wählen", "&Nachschlagen"}));
    EXPECT_EQ(ui::TableCaption(1), "1er-Reihe");
    EXPECT_EQ(ui::TableCaption(12), "12er-Reihe");
    EXPECT_EQ(ui::ShortcutText(Menu("PracticeaSpecificTable1").items[0].shortcut), "Strg+F1");
    EXPECT_EQ(ui::ShortcutText(Menu("ReferenceTables1").items[11].shortcut), "Umschalt+F12");
    EXPECT_EQ(ui::CaptionsWithAccessKeys(Menu("Application1")),
              (std::vector<std::string>{"Punkte &zurücksetzen", "&Beenden"}));
    ASSERT_TRUE(text::UseLanguage("fr"));
    EXPECT_EQ(ui::TableCaption(1), "Table de 1");
    EXPECT_EQ(ui::CaptionsWithAccessKeys(Menu("PracticeaSpecificTable1")).back(), "Table a&u hasard");
    // The first free letter runs out at "Table de 11": an earlier caption
    // gives its key up for another of its own.
    const std::vector<std::string> tables = ui::CaptionsWithAccessKeys(Menu("PracticeaSpecificTable1"));
    EXPECT_EQ(tables[10], "&Table de 11");
    // English as designed, "1 Time Table" singular.
    ASSERT_TRUE(text::UseLanguage("en"));
    EXPECT_EQ(ui::MenuTitles(),
              (std::vector<std::string>{"&Application", "&Select Practice Table", "&Reference Tables"}));
    EXPECT_EQ(ui::TableCaption(1), "1 Time Table");
    EXPECT_EQ(ui::TableCaption(2), "2 Times Table");
    EXPECT_EQ(ui::ShortcutText(Menu("ReferenceTables1").items[11].shortcut), "Shift+F12");
}

TEST(AccessKeys, FirstUnusedDigitOrLetter)
{
    std::vector<std::string> practice;
    for (const auto& item : Menu("PracticeaSpecificTable1").items)
        practice.push_back(item.caption);
    ui::AssignAccessKeys(practice);
    EXPECT_EQ(practice[0], "&1 Time Table");
    EXPECT_EQ(practice[1], "&2 Times Table");
    EXPECT_EQ(practice[9], "1&0 Times Table");
    EXPECT_EQ(practice[10], "11 &Times Table");
    EXPECT_EQ(practice[11], "12 T&imes Table");
    EXPECT_EQ(practice[12], "&Random Times Table");

    // A key already given is kept and counts as used; "&&" is no key.
    std::vector<std::string> mixed{"Save", "&Stop", "S&&P", "", "--"};
    ui::AssignAccessKeys(mixed);
    EXPECT_EQ(mixed, (std::vector<std::string>{"S&ave", "&Stop", "S&&&P", "", "--"}));
    // Where the first free letters run out, earlier captions give theirs up.
    std::vector<std::string> crowded{"ab", "a", "b"};
    ui::AssignAccessKeys(crowded);
    EXPECT_EQ(crowded, (std::vector<std::string>{"&ab", "a", "&b"}));  // three captions, two letters
    std::vector<std::string> moved{"ab", "a"};
    ui::AssignAccessKeys(moved);
    EXPECT_EQ(moved, (std::vector<std::string>{"a&b", "&a"}));
    EXPECT_EQ(ui::AccessKeyIndex("a&"), -1);
    EXPECT_EQ(ui::AccessKeyIndex("&&x"), -1);
}

TEST(MainMenu, AltWithALetterOpensTheMenuOfThatAccessKey)
{
    struct Row {
        const char* language;
        char32_t key;
        int menu;
    };
    for (const Row& r :
         {Row{"en", U'A', 0}, Row{"en", U'a', 0}, Row{"en", U'S', 1}, Row{"en", U'r', 2}, Row{"en", U'E', -1},
          Row{"en", U'1', -1}, Row{"de", U'P', 0}, Row{"de", U'R', 1}, Row{"de", U'n', 2}, Row{"de", U'A', -1}}) {
        ASSERT_TRUE(text::UseLanguage(r.language));
        EXPECT_EQ(ui::MenuForAccessKey(r.key), r.menu) << r.language << " " << static_cast<unsigned>(r.key);
    }
    // Each title's own access key, in either case, in every language.
    for (const char* language : {"en", "de", "es", "fr", "it", "nl"}) {
        ASSERT_TRUE(text::UseLanguage(language));
        for (std::size_t m = 0; m < ui::MenuTitles().size(); ++m) {
            const std::string title = ui::MenuTitles()[m];
            const char32_t key = text::CodePointAt(title, static_cast<std::size_t>(ui::AccessKeyIndex(title)));
            EXPECT_EQ(ui::MenuForAccessKey(key), static_cast<int>(m));
            EXPECT_EQ(ui::MenuForAccessKey(text::LowerCase(key)), static_cast<int>(m));
        }
    }
    text::UseLanguage("en");
}

TEST(PracticeMarks, ChoosingTheMarkedItemClearsIt)
{
    EXPECT_EQ(ui::MarkAfterChoosing(-1, -1), 0);
    EXPECT_EQ(ui::MarkAfterChoosing(-1, 5), 5);
    EXPECT_EQ(ui::MarkAfterChoosing(5, 5), 0);
    EXPECT_EQ(ui::MarkAfterChoosing(0, 5), 5);
    EXPECT_EQ(ui::MarkAfterChoosing(0, -1), -1);
    EXPECT_EQ(ui::MarkAfterChoosing(12, 1), 1);
}

}  // namespace
