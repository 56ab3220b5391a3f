#include <gtest/gtest.h>

#include "quiz/IntText.h"
#include "text/Translate.h"
#include "text/Writing.h"
#include "ui/Layout.h"
#include "ui/Rules.h"

namespace {

const ui::ControlDesign* Find(const std::vector<ui::ControlDesign>& controls, const std::string& name)
{
    for (const auto& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

TEST(Layout, MainWindowControlsInReadingOrder)
{
    // Left factor, "X", right factor, "=", the answer box in its bevel, score
    // line, progress bar, sponsor label and picture.
    std::string names;
    for (const auto& c : ui::Form1Controls())
        names += c.name + " ";
    EXPECT_EQ(names, "Panel1 Panel4 Panel2 Panel5 Panel3 Edit1 Panel6 ProgressBar1 Label1 Image1 ");
    const ui::ControlDesign* edit = Find(ui::Form1Controls(), "Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parent, "Panel3");
    EXPECT_EQ(edit->kind, ui::Kind::Edit);
    EXPECT_EQ(ui::Form1Window().clientWidth, 448);
    EXPECT_EQ(ui::Form1Window().clientHeight, 250);
    EXPECT_STREQ(ui::FaceName(ui::Face::Comic), "Comic Sans MS");
    EXPECT_STREQ(ui::FaceName(ui::Face::Sans), "MS Sans Serif");
}

TEST(Layout, WhatAScreenReaderSays)
{
    EXPECT_EQ(ui::QuestionName("7", "8"), "7 times 8 equals");
    EXPECT_EQ(ui::QuestionName("12", "10"), "12 times 10 equals");
    EXPECT_EQ(ui::SponsorPictureName(), "Sponsored by Corvalen, picture");
}

// The question in each language's words, never its signs, which a speech
// synthesizer spells; the factors in the language's digits, left first.
TEST(Layout, TheQuestionInWordsInEachLanguage)
{
    const std::pair<const char*, const char*> rows[] = {
        {"de", "7 mal 8 ist gleich"},
        {"pl", "7 razy 8 r\u00f3wna si\u0119"},
        {"ru", "7 \u0443\u043c\u043d\u043e\u0436\u0438\u0442\u044c \u043d\u0430 8 \u0440\u0430\u0432\u043d\u043e"},
        {"el", "7 \u03b5\u03c0\u03af 8 \u03af\u03c3\u03bf\u03bd"},
        {"he", "7 \u05db\u05e4\u05d5\u05dc 8 \u05e9\u05d5\u05d5\u05d4"},
        {"ar", "\u0667 \u0636\u0631\u0628 \u0668 \u064a\u0633\u0627\u0648\u064a"},
    };
    for (const auto& [language, said] : rows) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language, language == std::string("ar") ? "EG" : ""));
        EXPECT_EQ(ui::QuestionName(text::Number(7), text::Number(8)), said);
    }
    text::UseLanguage("en");
}

// The sign between the factors is each catalogue's, as its country's books
// print it, in the question and the reference rows alike; English keeps the
// designed "X", and no other text of the design changes.
TEST(Layout, TimesSignAsTheLearnersBooksPrintIt)
{
    const std::pair<const char*, const char*> rows[] = {
        {"en", "X"},      {"de", "\u00b7"},    {"pl", "\u00b7"}, {"ru", "\u00b7"}, {"uk", "\u00b7"},
        {"fr", "\u00d7"}, {"pt_BR", "\u00d7"}, {"tr", "\u00d7"}, {"ar", "\u00d7"}, {"he", "\u00d7"},
    };
    for (const auto& [language, sign] : rows) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        EXPECT_EQ(ui::TimesSign(), sign);
        const std::vector<ui::ControlDesign>& form1 = ui::Form1Controls();
        EXPECT_EQ(ui::ShownText(*Find(form1, "Panel4")), sign);
        EXPECT_EQ(ui::ShownText(*Find(form1, "Panel5")), "=");
        EXPECT_EQ(ui::ShownText(*Find(form1, "Panel1")), "12");
        EXPECT_EQ(ui::ShownText(ui::ReferenceRow(7)[2]), sign);
        EXPECT_EQ(ui::ShownText(ui::ReferenceRow(7)[4]), "=");
    }
    text::UseLanguage("en");
}

TEST(Layout, ReferenceRowsCarryTheDesignNames)
{
    struct Row {
        int r;
        const char *row, *times, *equals;
        int top, middleLeft;
    };
    const Row rows[] = {
        {1, "Panel1", "x1", "i1", 0, 89},
        {2, "Panel62", "Panel63", "Panel66", 30, 89},
        {8, "Panel26", "Panel27", "Panel30", 210, 89},
        {9, "Panel20", "Panel21", "Panel24", 240, 90},
        {10, "Panel14", "Panel15", "Panel18", 270, 89},
        {12, "Panel2", "Panel3", "Panel6", 330, 89},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.r);
        const auto cells = ui::ReferenceRow(r.r);
        ASSERT_EQ(cells.size(), 6u);
        EXPECT_EQ(cells[0].name, r.row);
        EXPECT_EQ(cells[0].top, r.top);
        EXPECT_EQ(cells[0].height, 30);
        EXPECT_EQ(cells[2].name, r.times);
        EXPECT_EQ(cells[4].name, r.equals);
        EXPECT_EQ(cells[1].name, "p1" + std::to_string(r.r));
        EXPECT_EQ(cells[3].name, "p2" + std::to_string(r.r));
        EXPECT_EQ(cells[5].name, "p3" + std::to_string(r.r));
        EXPECT_EQ(cells[3].left, r.middleLeft);
        EXPECT_EQ(cells[3].text, std::to_string(r.r));
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_EQ(cells[i].parent, r.row);
    }
}

TEST(Layout, TextRoomIsInsideTheBevelAndAPixelClearOfIt)
{
    EXPECT_EQ(ui::TextRoom(ui::Bevel::Raised, 100), 96);
    EXPECT_EQ(ui::TextRoom(ui::Bevel::None, 100), 98);
    // Every panel of the designs leaves room for a text.
    for (const auto& c : ui::Form1Controls())
        if (c.kind == ui::Kind::Panel) {
            EXPECT_GT(ui::TextRoom(c.bevel, c.width), 0) << c.name;
        }
}

TEST(Layout, ReferenceTextsOfATable)
{
    struct Row {
        int table, row;
        const char *left, *middle, *result, *line;
    };
    for (const Row& c : {Row{7, 1, "7", "1", "7", "7 x 1 = 7"}, Row{7, 3, "7", "3", "21", "7 x 3 = 21"},
                         Row{7, 12, "7", "12", "84", "7 x 12 = 84"}, Row{1, 1, "1", "1", "1", "1 x 1 = 1"},
                         Row{12, 12, "12", "12", "144", "12 x 12 = 144"}, Row{9, 9, "9", "9", "81", "9 x 9 = 81"}}) {
        const auto rows = ui::ReferenceTexts(c.table);
        ASSERT_EQ(rows.size(), 12u);
        const auto& cells = rows[static_cast<std::size_t>(c.row - 1)];
        EXPECT_EQ(cells.left, c.left) << c.table << " row " << c.row;
        EXPECT_EQ(cells.middle, c.middle) << c.table << " row " << c.row;
        EXPECT_EQ(cells.result, c.result) << c.table << " row " << c.row;
        EXPECT_EQ(cells.line, c.line) << c.table << " row " << c.row;
    }
    // The middle factors are the design's.
    for (int r = 1; r <= ui::ReferenceRows; ++r)
        EXPECT_EQ(ui::ReferenceTexts(5)[static_cast<std::size_t>(r - 1)].middle, ui::ReferenceRow(r)[3].text);
}

TEST(Layout, ReferenceResultReadsTheCellTexts)
{
    EXPECT_EQ(ui::ReferenceResult("7", "12"), "84");
    EXPECT_EQ(ui::ReferenceResult("12", "12"), "144");
    EXPECT_EQ(ui::ReferenceResult("$C", "1"), "12");
    EXPECT_THROW(ui::ReferenceResult("122 ", "1"), quiz::EConvertError);
}

}  // namespace

namespace {

struct RightToLeftLanguage : ::testing::Test {
    void TearDown() override { text::UseLanguage("en"); }
};

// Where each control stands as the learner sees it: mirrored in a
// right-to-left window, the sum's parts by the sums' direction.
TEST_F(RightToLeftLanguage, PlacesAndAlignmentsByTheWindowsAndTheSumsDirection)
{
    struct Row {
        const char *language, *country;
        int left1, left3, left6, image, ok;  // Panel1, Panel3, Panel6, Image1, BitBtn1
        ui::Align score, answer;
    };
    using ui::Align;
    const Row rows[] = {
        {"en", "", 24, 312, 24, 312, 271, Align::LeftMiddle, Align::TopLeft},
        {"de", "DE", 24, 312, 24, 312, 271, Align::LeftMiddle, Align::TopLeft},
        // Egypt: mirrored, the sum too: the left factor at the right, the
        // answer box at the left.
        {"ar", "EG", 448 - 24 - 105, 448 - 312 - 105, 448 - 24 - 281, 448 - 312 - 105, 370 - 271 - 75,
         Align::RightMiddle, Align::TopRight},
        // Morocco, Iran, Israel: mirrored, the sum left to right.
        {"ar", "MA", 24, 312, 448 - 24 - 281, 448 - 312 - 105, 370 - 271 - 75, Align::RightMiddle, Align::TopLeft},
        {"fa", "IR", 24, 312, 448 - 24 - 281, 448 - 312 - 105, 370 - 271 - 75, Align::RightMiddle, Align::TopLeft},
        {"he", "IL", 24, 312, 448 - 24 - 281, 448 - 312 - 105, 370 - 271 - 75, Align::RightMiddle, Align::TopLeft},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + "_" + r.country);
        ASSERT_TRUE(text::UseLanguage(r.language, r.country));
        const auto& form1 = ui::Form1Controls();
        const int width = ui::Form1Window().clientWidth;
        EXPECT_EQ(ui::ShownLeft(*Find(form1, "Panel1"), width), r.left1);
        EXPECT_EQ(ui::ShownLeft(*Find(form1, "Panel3"), width), r.left3);
        EXPECT_EQ(ui::ShownLeft(*Find(form1, "Panel6"), width), r.left6);
        EXPECT_EQ(ui::ShownLeft(*Find(form1, "Image1"), width), r.image);
        EXPECT_EQ(ui::ShownLeft(*Find(ui::FrmResultControls(), "BitBtn1"), ui::FrmResultWindow().clientWidth), r.ok);
        EXPECT_EQ(ui::ShownAlign(*Find(form1, "Panel6")), r.score);
        EXPECT_EQ(ui::ShownAlign(*Find(form1, "Edit1")), r.answer);
        // The reference window's cells follow the sums: the table's number
        // at the right in Egypt.
        const std::vector<ui::ControlDesign> row = ui::ReferenceRow(1);
        EXPECT_EQ(ui::ShownLeft(row[1], 188), std::string(r.country) == "EG" ? 188 - 24 - 24 : 24);
        EXPECT_EQ(ui::RightToLeft(), std::string(r.language) != "en" && std::string(r.language) != "de");
    }
}

// Texts that join numbers and signs read right inside a right-to-left line:
// the sum between its marks in the sums' direction, the typed text of the
// error box as it was typed.
TEST_F(RightToLeftLanguage, SumsAndTypedTextsKeepTheirOrderInARightToLeftLine)
{
    const std::string lre = "\u202A", rle = "\u202B", pdf = "\u202C";
    ASSERT_TRUE(text::UseLanguage("he", "IL"));
    EXPECT_EQ(ui::SetInSumDirection("7", "8").left, lre + "7");
    EXPECT_EQ(ui::SetInSumDirection("7", "8").right, "8" + pdf);
    const std::string verdict = ui::VerdictFor(56, 54, "7", "8").text;
    EXPECT_NE(verdict.find(lre + "7 \u00D7 8" + pdf), std::string::npos) << verdict;
    try {
        quiz::AnswerToInt("5.");
        ADD_FAILURE();
    } catch (const quiz::EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find(lre + "5." + pdf), std::string::npos) << e.what();
    }
    ASSERT_TRUE(text::UseLanguage("ar", "EG"));
    EXPECT_EQ(ui::SetInSumDirection("\u0667", "\u0668").left, rle + "\u0667");
    ASSERT_TRUE(text::UseLanguage("de", "DE"));
    EXPECT_EQ(ui::SetInSumDirection("7", "8").left, "7");  // nothing where the window reads left to right
    EXPECT_EQ(ui::VerdictFor(56, 54, "7", "8").text, "Falsch, 7 \u00b7 8 ist: 56");
}

}  // namespace
