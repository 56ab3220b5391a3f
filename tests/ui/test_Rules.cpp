/*
 * Compares small functions behind the quiz's windows with tables of expected results: which key
 * codes an answer takes, what a key does to the verdict dialog, the wording and colour of a
 * verdict, the end of an error message, how far a text is narrowed, the application's title and
 * the progress percentage. Inputs go in as plain values, so no test here creates a window itself.
 * The language in use is state the tests share: those that change it set English again at their
 * end, because others expect English wording.
 */
#include <gtest/gtest.h>

#include <vector>

#include "quiz/IntText.h"
#include "text/Translate.h"
#include "ui/Rules.h"

namespace {

// The fifteen codes of the design, and the twenty digits of Arabic-Indic and
// Persian keyboards: nothing else.
TEST(KeyFilter, FifteenCodesAndTwentyDigitsPass)
{
    std::string passed;
    std::vector<unsigned> digits;
    for (unsigned code = 0; code < 0x10000; ++code) {
        if (!ui::AnswerKeyAllowed(code))
            continue;
        // Control codes are written as '^' to keep the collected text printable. The sweep goes
        // upwards, so the expected string must list the characters in code order: two control
        // codes, then % (37), ' (39), . (46) and the digits from 48.
        if (code < 128)
            passed += code < 32 ? '^' : static_cast<char>(code);
        else
            digits.push_back(code);
    }
    EXPECT_EQ(passed, "^^%'.0123456789");
    std::vector<unsigned> expected;
    for (unsigned zero : {0x660u, 0x6F0u})
        for (unsigned d = 0; d < 10; ++d)
            expected.push_back(zero + d);
    EXPECT_EQ(digits, expected);
    // The sweep shows that two control codes pass but not which ones; these two checks tie the
    // named constants to the filter.
    EXPECT_TRUE(ui::AnswerKeyAllowed(ui::BackspaceKey));
    EXPECT_TRUE(ui::AnswerKeyAllowed(ui::EnterKey));
    // Mostly close neighbours of what passes: 47 and 58 enclose the ASCII digits, 0x66A follows
    // the Arabic-Indic nine, 0x6EF and 0x6FA enclose the Persian digits. 0xFF10, the fullwidth
    // zero, is a digit too but stays refused.
    for (unsigned refused :
         {0u, 3u, 10u, 22u, 26u, 27u, 32u, 43u, 45u, 47u, 58u, 127u, 0x66Au, 0x6EFu, 0x6FAu, 0xFF10u})
        EXPECT_FALSE(ui::AnswerKeyAllowed(refused)) << refused;
}

// Enter presses OK only with no modifier held. Space presses it unless Alt is held without Ctrl:
// Shift+Alt+Space goes to the toolkit, while Ctrl+Alt+Space still presses.
TEST(VerdictDialog, WhatEachKeyAndTheCloseBoxDo)
{
    using ui::VerdictAction;
    using ui::VerdictInput;
    struct Row {
        VerdictInput input;
        ui::HeldModifiers held;  // Shift, Ctrl, Alt
        VerdictAction action;
    };
    constexpr ui::HeldModifiers none{}, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true},
        shiftAlt{true, false, true}, ctrlAlt{false, true, true}, all{true, true, true};
    const Row rows[] = {
        {VerdictInput::Enter, none, VerdictAction::PressOk},
        {VerdictInput::Enter, shift, VerdictAction::Nothing},
        {VerdictInput::Enter, ctrl, VerdictAction::Nothing},
        {VerdictInput::Enter, alt, VerdictAction::Nothing},
        {VerdictInput::Space, none, VerdictAction::PressOk},
        {VerdictInput::Space, shift, VerdictAction::PressOk},
        {VerdictInput::Space, ctrl, VerdictAction::PressOk},
        {VerdictInput::Space, alt, VerdictAction::Toolkit},  // the window menu
        {VerdictInput::Space, shiftAlt, VerdictAction::Toolkit},
        {VerdictInput::Space, ctrlAlt, VerdictAction::PressOk},  // AltGr
        {VerdictInput::Space, all, VerdictAction::PressOk},
        {VerdictInput::Escape, none, VerdictAction::Nothing},  // no cancel button
        {VerdictInput::Escape, all, VerdictAction::Nothing},
        {VerdictInput::CloseBox, none, VerdictAction::Close},
        {VerdictInput::Other, none, VerdictAction::Toolkit},
        {VerdictInput::Other, alt, VerdictAction::Toolkit},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ui::VerdictDialogAction(r.input, r.held), r.action)
            << static_cast<int>(r.input) << " with Shift " << r.held.shift << ", Ctrl " << r.held.ctrl << ", Alt "
            << r.held.alt;
}

// The verdict depends on product and answer alone; left and right are only quoted in the text for
// a wrong answer. An answer of -1 is wrong like any other number.
TEST(Verdict, TextAndColour)
{
    struct Row {
        int product, answer;
        const char *left, *right, *text;
        ui::Rgb colour;
    };
    const Row rows[] = {
        {56, 56, "7", "8", "Correct!!!", {0, 0, 255}},
        {56, 54, "7", "8", "Wrong, 7 x 8 is: 56", {255, 0, 0}},
        {144, 100, "12", "12", "Wrong, 12 x 12 is: 144", {255, 0, 0}},
        {8, 8, "2", "4", "Correct!!!", {0, 0, 255}},
        {1, -1, "1", "1", "Wrong, 1 x 1 is: 1", {255, 0, 0}},
        {56, 57, "7", "8", "Wrong, 7 x 8 is: 56", {255, 0, 0}},  // above the product too
    };
    for (const Row& r : rows) {
        const ui::VerdictLook v = ui::VerdictFor(r.product, r.answer, r.left, r.right);
        EXPECT_EQ(v.text, r.text);
        EXPECT_EQ(v.colour, r.colour) << r.text;
    }
}

// The verdicts and the conversion error in the learner's language, the
// numbers and the typed text in place.
TEST(Verdict, InEachLanguage)
{
    struct Row {
        const char *language, *correct, *wrong, *conversion;
    };
    const Row rows[] = {
        {"de", "Richtig!!!", "Falsch, 12 \u00b7 12 ist: 144", "\u201e5.\u201c ist keine Zahl. Tippe nur Ziffern ein"},
        {"fr", "Bravo\u00a0!!!", "Faux, 12 \u00d7 12 font\u00a0: 144",
         "\u00ab\u00a05.\u00a0\u00bb n'est pas un nombre. Tape seulement des chiffres"},
        {"es", "\u00a1\u00a1\u00a1Correcto!!!", "Incorrecto, 12 \u00d7 12 son: 144",
         "\u00ab5.\u00bb no es un n\u00famero. Escribe solo cifras"},
        {"it", "Esatto!!!", "Sbagliato, 12 \u00d7 12 fa: 144",
         "\u00ab5.\u00bb non \u00e8 un numero. Scrivi solo cifre"},
        {"nl", "Goed zo!!!", "Fout, 12 \u00d7 12 is: 144", "'5.' is geen getal. Typ alleen cijfers"},
        // The school's words: "number" and "digits", never "integer"; no
        // colon between the verb and the product.
        {"pt_BR", "Certo!!!", "Errado, 12 \u00d7 12 \u00e9 144",
         "\u201c5.\u201d n\u00e3o \u00e9 um n\u00famero. Digite s\u00f3 algarismos"},
        {"pl", "Dobrze!!!", "\u0179le, 12 \u00b7 12 to 144", "\u201e5.\u201d to nie jest liczba. Wpisz same cyfry"},
        {"tr", "Do\u011fru!!!", "Yanl\u0131\u015f, do\u011frusu: 12 \u00d7 12 = 144",
         "\u201c5.\u201d bir say\u0131 de\u011fil. Yaln\u0131zca rakam yaz"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(text::UseLanguage(r.language));
        EXPECT_EQ(ui::VerdictFor(144, 144, "12", "12").text, r.correct);
        const ui::VerdictLook wrong = ui::VerdictFor(144, 143, "12", "12");
        EXPECT_EQ(wrong.text, r.wrong);
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(wrong.colour, (ui::Rgb{255, 0, 0}));
        try {
            // Must throw: the next line is reached only if the text was accepted. The message is
            // compared while the row's language is still in use.
            quiz::StrToInt("5.");
            ADD_FAILURE() << "accepted 5.";
        } catch (const quiz::EConvertError& e) {
            // Made a string so that the characters are compared; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(e.what()), r.conversion);
        }
    }
    text::UseLanguage("en");
}

// A full stop is added only where the last byte is greater than '.' (46): '/' is 47 and gets one,
// '-' is 45 and does not. Bytes must compare as unsigned, since 0xA9 is 169 but would be negative
// as a signed char. An empty message stays empty.
TEST(ErrorBox, FullStopAfterACharacterThatSortsAfterTheFullStop)
{
    const std::pair<const char*, const char*> rows[] = {
        {"'5.' is not a valid integer value", "'5.' is not a valid integer value."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a slash/", "ends in a slash/."},  // '/' sorts just after '.'
        {"already a full stop.", "already a full stop."},
        {"a comma,", "a comma,"},  // ',' and '-' sort before '.'
        {"a dash-", "a dash-"},
        {"a bang!", "a bang!"},
        {"", ""},
        {"caf\xc3\xa9", "caf\xc3\xa9."},  // bytes above 127 sort after '.'
    };
    for (const auto& [message, text] : rows)
        EXPECT_EQ(ui::ErrorBoxText(message), text) << message;
}

// The stretch is a percentage, rounded down so that the text does not end up wider than its box:
// 100 * 2 / 3 gives 66, and 100 * 281 / 282 gives 99. It stays at 100 for a text that fits, an
// empty one included, and is 1 even for a box of no width.
TEST(TextFit, NarrowsOnlyWhatWouldNotFit)
{
    const struct {
        int text, box, stretch;
    } rows[] = {
        {100, 281, 100}, {281, 281, 100}, {282, 281, 99}, {300, 150, 50}, {3, 2, 66}, {0, 10, 100}, {10, 0, 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ui::FitStretch(r.text, r.box), r.stretch) << r.text << " in " << r.box;
}

TEST(TextFit, NarrowsOnPastTheEstimateUntilTheDrawnTextFits)
{
    int calls = 0;
    // Drawn widths that round up by 3 pixels: the estimate of 50 draws 153
    // wide, so the rule goes on to 49 (150 wide, the box).
    auto rounding = [&](int stretch) {
        // Counts the layouts, to show below that a text already narrow enough causes none.
        ++calls;
        return 300 * stretch / 100 + 3;
    };
    EXPECT_EQ(ui::FittedStretch(300, 150, rounding), 49);
    // A text that fits is not laid out again.
    calls = 0;
    EXPECT_EQ(ui::FittedStretch(100, 150, rounding), 100);
    EXPECT_EQ(calls, 0);
    // One that never fits ends at 1, the narrowest.
    EXPECT_EQ(ui::FittedStretch(300, 150, [](int) { return 1000; }), 1);
}

TEST(ApplicationTitle, FromTheExecutablesName)
{
    // A \x escape takes in every hex digit that follows it, so a new row with a letter from A to F
    // or a digit right after such a byte needs the literal split there.
    const std::pair<const char*, const char*> rows[] = {
        {"/usr/bin/Tablorin", "Tablorin"},
        {"C:\\Program Files\\Tablorin\\TABLORIN.EXE", "Tablorin"},
        {"C:/games/tablorin.exe", "tablorin"},
        {"/opt/MY.PROG.x", "My"},
        {"Tablorin", "Tablorin"},
        {"/x/.hidden", ""},
        {"/x/T", "T"},
        // Letters outside ASCII too, in UTF-8 (a Windows name comes as such).
        {"C:\\Łódź\\ŁÓDŹ-ÜBUNG.exe", "Łódź-übung"},
        {"/ДЕТИ", "Дети"},
        {"/ÉCOLE.exe", "École"},
        {"/子供.exe", "子供"},
        // A Linux name that is not UTF-8 (Latin-1 "CAFÉ"): its bytes kept.
        {"/CAF\xC9.x", "Caf\xC9"},
        {"/\xC9T\xC9", "\xC9t\xC9"},
    };
    for (const auto& [path, title] : rows)
        EXPECT_EQ(ui::ApplicationTitle(path), title) << path;
}

// Percentages are cut, not rounded: 2 of 3 is 66. A maximum of 0 gives 0% instead of a division by
// zero, and 2147483647 times 100 needs more than 32 bits.
TEST(Rules, ProgressValueTextInWholePercent)
{
    struct Case {
        std::int64_t position, maximum;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, "0%"}, Case{0, 1, "0%"}, Case{1, 1, "100%"}, Case{2, 3, "66%"},
                          Case{2147483647, 2147483647, "100%"}, Case{1, 2147483647, "0%"}})
        EXPECT_EQ(ui::ProgressValueText(c.position, c.maximum), c.text) << c.position << "/" << c.maximum;
    // In the learner's digits, with the per cent sign their books print.
    ASSERT_TRUE(text::UseLanguage("ar", "EG"));
    // The region decides the digits, not the language alone: Arabic for Egypt and for Morocco give
    // different texts for the same 2 of 3.
    EXPECT_EQ(ui::ProgressValueText(2, 3), "\u0666\u0666\u066a");
    ASSERT_TRUE(text::UseLanguage("ar", "MA"));
    EXPECT_EQ(ui::ProgressValueText(2, 3), "66%");
    text::UseLanguage("en");
}

}  // namespace
