// How each language writes: the windows' and the sums' direction, its digits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "text/Translate.h"
#include "text/Writing.h"

namespace {

using text::Digits;
using text::Direction;
constexpr auto Ltr = Direction::LeftToRight;
constexpr auto Rtl = Direction::RightToLeft;

TEST(Writing, DirectionAndDigitsByLanguageAndCountry)
{
    // The braces of a Writing hold the windows' direction, the sums' direction and the digits, in
    // that order, so {Rtl, Ltr, Digits::Persian} is a mirrored window with sums running left to
    // right.
    struct Row {
        const char *language, *country;
        text::Writing writing;
    };
    // An empty country falls back to one way of writing for the language: Arabic is then written
    // as in Egypt, Persian as in Iran.
    const Row rows[] = {
        {"ar", "EG", {Rtl, Rtl, Digits::ArabicIndic}}, {"ar", "SA", {Rtl, Rtl, Digits::ArabicIndic}},
        {"ar", "IQ", {Rtl, Rtl, Digits::ArabicIndic}}, {"ar", "", {Rtl, Rtl, Digits::ArabicIndic}},
        {"ar", "MA", {Rtl, Ltr, Digits::Ascii}},  // the Maghreb
        {"ar", "DZ", {Rtl, Ltr, Digits::Ascii}},       {"ar", "TN", {Rtl, Ltr, Digits::Ascii}},
        {"ar", "LY", {Rtl, Ltr, Digits::Ascii}},       {"fa", "IR", {Rtl, Ltr, Digits::Persian}},
        {"fa", "", {Rtl, Ltr, Digits::Persian}},       {"he", "IL", {Rtl, Ltr, Digits::Ascii}},
        {"en", "", {Ltr, Ltr, Digits::Ascii}},         {"de", "DE", {Ltr, Ltr, Digits::Ascii}},
        {"pt_BR", "PT", {Ltr, Ltr, Digits::Ascii}},    {"uk", "UA", {Ltr, Ltr, Digits::Ascii}},
        {"qps", "", {Ltr, Ltr, Digits::Ascii}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(text::WritingOf(r.language, r.country), r.writing) << r.language << "_" << r.country;
}

struct InLanguage : ::testing::Test {
    void TearDown() override { text::UseLanguage("en"); }
};

TEST_F(InLanguage, NumbersInTheDigitsOfTheLearnersSchools)
{
    struct Row {
        const char *language, *country;
        std::int64_t n;
        const char* shown;
    };
    // Ten thousand shows that every zero is converted and no grouping mark is put in; minus three,
    // that the sign stays an ASCII hyphen ahead of the Persian digit.
    const Row rows[] = {
        {"en", "", 0, "0"},
        {"en", "", 144, "144"},
        {"ar", "EG", 0, "\u0660"},
        {"ar", "EG", 10000, "\u0661\u0660\u0660\u0660\u0660"},
        {"ar", "EG", 7, "\u0667"},
        {"ar", "MA", 56, "56"},
        {"fa", "IR", 56, "\u06F5\u06F6"},
        {"fa", "IR", -3, "-\u06F3"},
        {"he", "IL", 56, "56"},
    };
    for (const Row& r : rows) {
        // Fatal, because after a refusal the numbers would be checked in the digits of the row
        // before.
        ASSERT_TRUE(text::UseLanguage(r.language, r.country)) << r.language;
        EXPECT_EQ(text::Number(r.n), r.shown) << r.language << "_" << r.country << " " << r.n;
    }
}

#ifndef _WIN32
// The texts follow the language list (LANGUAGE, then the locale); the digits
// and the sums' direction the locale of numbers (LC_ALL, else LC_NUMERIC,
// else LANG), which may name another country or language; the windows read
// as the texts do. (Windows asks the user's UI language and locale instead
// of the environment.)
TEST_F(InLanguage, DigitsAndSumsFollowTheLocaleOfNumbersTheTextsTheLanguageList)
{
    // The first four fields are environment values and option is the argument of --language, left
    // off when empty; the rest is what must come out.
    struct Row {
        const char *language, *lcAll, *lcNumeric, *lang, *option;
        const char* texts;
        text::Writing writing;
        const char* shown;  // 56
    };
    // Each row sets one source against another. With LANGUAGE de and LANG fa_IR the texts and both
    // directions are German but 56 is shown in Persian digits; with LC_NUMERIC C over LANG ar_EG
    // the texts stay Arabic while digits and sums are the plain ones.
    const Row rows[] = {
        {"ar", "", "", "ar_MA.UTF-8", "", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"", "", "", "ar_MA.UTF-8", "", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"ar_EG", "", "", "ar_MA.UTF-8", "", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"ar", "", "", "ar_EG.UTF-8", "", "ar", {Rtl, Rtl, Digits::ArabicIndic}, "\u0665\u0666"},
        {"", "", "ar_EG.UTF-8", "ar_MA.UTF-8", "", "ar", {Rtl, Rtl, Digits::ArabicIndic}, "\u0665\u0666"},
        {"ar", "ar_MA.UTF-8", "ar_EG.UTF-8", "ar_EG.UTF-8", "", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"", "", "C", "ar_EG.UTF-8", "", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"fa", "", "", "en_US.UTF-8", "", "fa", {Rtl, Ltr, Digits::Ascii}, "56"},
        {"", "", "", "fa_IR.UTF-8", "", "fa", {Rtl, Ltr, Digits::Persian}, "\u06F5\u06F6"},
        {"de", "", "", "fa_IR.UTF-8", "", "de", {Ltr, Ltr, Digits::Persian}, "\u06F5\u06F6"},
        {"he", "", "", "ar_EG.UTF-8", "", "he", {Rtl, Rtl, Digits::ArabicIndic}, "\u0665\u0666"},
        {"uk", "", "ar_MA.UTF-8", "uk_UA.UTF-8", "", "uk", {Ltr, Ltr, Digits::Ascii}, "56"},
        {"ar", "", "", "C.UTF-8", "", "en", {Ltr, Ltr, Digits::Ascii}, "56"},  // C ignores LANGUAGE
        // A teacher's shortcut that names the learner's country writes its
        // numbers; one that names a language alone, the system's.
        {"", "", "", "de_DE.UTF-8", "ar_EG", "ar", {Rtl, Rtl, Digits::ArabicIndic}, "\u0665\u0666"},
        {"", "", "", "ar_MA.UTF-8", "ar", "ar", {Rtl, Ltr, Digits::Ascii}, "56"},
    };
    // The order must match that of the values below, which are paired by index. No row uses
    // LC_MESSAGES, but it is emptied too, since a value from the machine running the test would
    // outrank LANG for the texts.
    const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_NUMERIC", "LANG", "LC_MESSAGES"};
    // The optional keeps a variable that was unset apart from one set to nothing, so that each can
    // be put back as it was. The values are copied because a later setenv may invalidate what
    // getenv returned.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    for (const Row& r : rows) {
        const char* values[] = {r.language, r.lcAll, r.lcNumeric, r.lang, ""};
        for (std::size_t i = 0; i < std::size(names); ++i)
            setenv(names[i], values[i], 1);
        // The program's name comes first, as in argv.
        std::vector<std::string> arguments{"Tablorin"};
        if (*r.option)
            arguments.insert(arguments.end(), {"--language", r.option});
        const std::string row =
            std::string(r.language) + "|" + r.lcAll + "|" + r.lcNumeric + "|" + r.lang + "|" + r.option;
        // Has to come first: it chooses the language and writing that the next two checks read.
        EXPECT_EQ(text::UseLanguageFor(arguments), r.texts) << row;
        EXPECT_EQ(text::CurrentWriting(), r.writing) << row;
        EXPECT_EQ(text::Number(56), r.shown) << row;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failing row still gets
    // here and later tests find the environment restored.
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
#endif

TEST(Writing, EveryDigitReadsAsItsAsciiDigit)
{
    EXPECT_EQ(text::AsciiDigits("\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"), "0123456789");
    EXPECT_EQ(text::AsciiDigits("\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"), "0123456789");
    // The escape takes exactly four hex digits, so this is a Persian five followed by an ASCII 6.
    EXPECT_EQ(text::AsciiDigits("\u06F56"), "56");  // a mix is the number its digits make
    EXPECT_EQ(text::AsciiDigits("\u0665."), "5.");
    // Other letters of the same blocks, and anything else, stay as they are.
    EXPECT_EQ(text::AsciiDigits("\u066A\u06EF\u06FA \u0628x"), "\u066A\u06EF\u06FA \u0628x");
    EXPECT_EQ(text::AsciiDigits("\xD9"), "\xD9");  // a lead byte cut off
    // The first and last digit of each of the three accepted ranges.
    for (char32_t c : {U'0', U'9', U'\u0660', U'\u0669', U'\u06F0', U'\u06F9'})
        EXPECT_TRUE(text::IsAnyDigit(c)) << static_cast<unsigned>(c);
    // The first six are the neighbours just outside those ranges, which catch a bound that is off
    // by one. The last two, the fullwidth and the Devanagari zero, are digits in Unicode but not
    // among those accepted.
    for (char32_t c : {U'/', U':', U'\u065F', U'\u066A', U'\u06EF', U'\u06FA', U'\uFF10', U'\u0966'})
        EXPECT_FALSE(text::IsAnyDigit(c)) << static_cast<unsigned>(c);
}

}  // namespace
