/*
 * Drives the main window's logic without a window: a recording view takes the place of the screen
 * and a scripted queue that of the random draws, so the questions are known beforehand. Most tests
 * start the logic, put text in the view's answer, send a key or a menu command and read back what
 * the view was told. Enter leads from judging through score and verdict to the next question; a
 * verdict that returns at once holds back that last step until VerdictClosed. The last tests build
 * the logic directly, to check how the program file decides the sponsor's link.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "support/ScriptedSource.h"
#include "support/Trailer.h"
#include "brand/BrandConfig.h"
#include "brand/SponsorLink.h"
#include "brand/UMisc.h"
#include "quiz/IntText.h"
#include "ui/Form1Logic.h"

namespace {

// Records what the logic asks the window to show.
class FakeView : public ui::Form1View {
public:
    std::string answer;
    std::string left, right, score;
    // Minus one means never shown, which a real zero at start-up must be told apart from.
    int maximum = -1, position = -1;
    // Counts of calls, except reference, which holds the last table asked for, with 0 for none.
    int randomMarks = 0, focused = 0, closed = 0, reference = 0;
    int marked = 99;  // as last shown
    std::vector<std::string> verdicts;  // "product answer left right"
    std::vector<std::string> links;
    // The score line as it stood when the verdict opened, which proves the order of the two calls.
    std::string scoreAtVerdict;
    // When false, the return of ShowVerdict means that the verdict has been closed, as with a
    // modal dialog.
    bool verdictReturnsAtOnce = false;  // a web page's verdict

    std::string AnswerText() const override { return answer; }
    void ShowQuestion(const std::string& l, const std::string& r) override
    {
        // A new question empties the box, so an answer still there shows that no new question has
        // come.
        answer.clear();
        left = l;
        right = r;
    }
    void ShowScore(const quiz::Score& s) override
    {
        score = s.Line;
        maximum = s.Maximum;
        position = s.Position;
    }
    void ShowPracticeMark(int table) override
    {
        marked = table;
        randomMarks += table == -1;
    }
    void ShowVerdict(int product, int a, const std::string& l, const std::string& r) override
    {
        verdicts.push_back(std::to_string(product) + " " + std::to_string(a) + " " + l + " " + r);
        scoreAtVerdict = score;
    }
    bool VerdictReturnsAtOnce() const override { return verdictReturnsAtOnce; }
    void FocusAnswerBox() override { ++focused; }
    void ShowReference(int table) override { reference = table; }
    void CloseWindow() override { ++closed; }
    void OpenLink(const std::string& link) override { links.push_back(link); }
};

class LogicTest : public ::testing::Test {
protected:
    // Draws are used in order: a random question takes two, left then right, and FormCreate asks
    // the first. With {7, 8, 3, 5} that is 7 x 8, then 3 x 5.
    void Start(std::deque<int> draws)
    {
        script = std::move(draws);
        logic = std::make_unique<ui::Form1Logic>(view, std::make_unique<ScriptedSource>(&script));
        logic->FormCreate(TABLORIN_TEST_PROGRAM);
    }
    // The handler may change the key in place; 0 coming back means it was swallowed.
    char16_t Press(char16_t key)
    {
        logic->Edit1KeyPress(key);
        return key;
    }
    // The source holds a pointer to this queue, so a test can assign new draws after Start. Queue
    // and view are declared before the logic because members are destroyed in reverse order, and
    // the logic uses both.
    std::deque<int> script;
    FakeView view;
    std::unique_ptr<ui::Form1Logic> logic;
};

TEST_F(LogicTest, StartUpShowsAQuestionAndAnEmptyScore)
{
    Start({7, 8});
    EXPECT_EQ(view.left, "7");
    EXPECT_EQ(view.right, "8");
    EXPECT_EQ(view.score, "Correct answers: 0 out of 0");
    EXPECT_EQ(view.maximum, 0);
    EXPECT_EQ(view.position, 0);
    EXPECT_EQ(view.randomMarks, 1);
    EXPECT_EQ(logic->SponsorLink(), brand::DefaultLink());
}

TEST_F(LogicTest, EnterJudgesCountsShowsTheVerdictThenTheNextQuestion)
{
    Start({7, 8, 3, 5});
    // The leading zero does not matter: the text is read as the decimal number 56.
    view.answer = "056";
    EXPECT_EQ(Press(13), 13);  // the carriage return goes on to the box
    ASSERT_EQ(view.verdicts.size(), 1u);
    EXPECT_EQ(view.verdicts[0], "56 56 7 8");
    EXPECT_EQ(view.scoreAtVerdict, "Correct answers: 1 out of 1   [100%]");  // counted behind the dialog
    EXPECT_EQ(view.left, "3");
    EXPECT_EQ(view.right, "5");
    EXPECT_EQ(view.answer, "");
    EXPECT_EQ(view.focused, 1);

    // The key filter refuses the minus sign, but the conversion accepts it, so a negative answer
    // is judged, and is wrong here.
    view.answer = "-15";  // pasted
    Press(13);
    EXPECT_EQ(view.verdicts.back(), "15 -15 3 5");
    EXPECT_EQ(view.score, "Correct answers: 1 out of 2   [50%]");
    EXPECT_EQ(view.maximum, 2);
    EXPECT_EQ(view.position, 1);
}

TEST_F(LogicTest, FilterRefusesAllButTheFifteenCodesAndOnlyEnterJudges)
{
    Start({2, 2});
    view.answer = "4";
    // The line feed is refused although Enter's carriage return passes. The fifteen are the ten
    // digits, the point, the per cent sign, the apostrophe, backspace and carriage return.
    for (char16_t refused : {u'a', u' ', u'-', u'\x16', u'\x1b', u'\n', u'\t'})
        EXPECT_EQ(Press(refused), 0) << int(refused);
    for (char16_t passed : {u'0', u'9', u'.', u'%', u'\'', u'\b'})
        EXPECT_EQ(Press(passed), passed);
    EXPECT_TRUE(view.verdicts.empty());
    EXPECT_EQ(view.score, "Correct answers: 0 out of 0");
}

TEST_F(LogicTest, BlankAnswerDoesNothing)
{
    Start({2, 2});
    // Blank text is neither judged nor raised as an error, and it stays in the box.
    for (const char* blank : {"", "   ", "\t"}) {
        view.answer = blank;
        Press(13);
        EXPECT_TRUE(view.verdicts.empty()) << blank;
        EXPECT_EQ(view.answer, blank);
        EXPECT_EQ(view.score, "Correct answers: 0 out of 0");
    }
}

TEST_F(LogicTest, AnswerThatIsNotANumberRaisesAndChangesNothing)
{
    Start({6, 2});
    // The key filter lets through all of these characters but the space, so the conversion has to
    // catch them.
    for (const char* bad : {"12.", "5 ", "%", "1'2"}) {
        view.answer = bad;
        try {
            Press(13);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const quiz::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
        }
        // The exception leaves before anything is counted or drawn, so the learner can mend the
        // same answer to the same question.
        EXPECT_EQ(view.answer, bad);
        EXPECT_EQ(view.left, "6");
        EXPECT_EQ(view.right, "2");
        EXPECT_TRUE(view.verdicts.empty());
        EXPECT_EQ(logic->Engine().State().AskedCount, 0);
    }
}

TEST_F(LogicTest, MenuCommandsReachTheirTargets)
{
    Start({4, 1});
    const auto& menus = ui::MainMenu();
    // One draw is enough: a chosen table fixes the left factor at 5 and only the right one is
    // drawn.
    script.assign({9});
    logic->MenuCommand(menus[1].items[4]);  // 5 Times Table
    EXPECT_EQ(view.left, "5");
    EXPECT_EQ(view.right, "9");
    EXPECT_EQ(logic->Engine().State().SelectedTable, 5);
    logic->MenuCommand(menus[2].items[6]);  // reference 7
    EXPECT_EQ(view.reference, 7);
    logic->MenuCommand(menus[0].items[0]);  // reset
    // The first mark came from start-up, the second from the reset, which also returns to random
    // questions, table -1.
    EXPECT_EQ(view.randomMarks, 2);
    EXPECT_EQ(logic->Engine().State().SelectedTable, -1);
    logic->MenuCommand(menus[0].items[1]);  // exit
    EXPECT_EQ(view.closed, 1);
    logic->SponsorClick();
    EXPECT_EQ(view.links, std::vector<std::string>{brand::DefaultLink()});
}

// Where the verdict does not wait in a loop of its own, the question stays
// behind it until it closes, and the main window does nothing meanwhile.
TEST_F(LogicTest, AVerdictThatReturnsAtOnceHoldsTheNextQuestionUntilItCloses)
{
    view.verdictReturnsAtOnce = true;
    Start({7, 8, 3, 5});
    view.answer = "54";
    Press(13);
    ASSERT_EQ(view.verdicts.size(), 1u);
    EXPECT_EQ(view.verdicts[0], "56 54 7 8");
    EXPECT_TRUE(logic->VerdictOpen());
    EXPECT_EQ(view.score, "Correct answers: 0 out of 1   [0%]");
    EXPECT_EQ(view.left, "7");
    EXPECT_EQ(view.answer, "54");
    EXPECT_EQ(view.focused, 0);

    // Disabled behind it: keys, commands and the sponsor.
    EXPECT_EQ(Press(u'5'), 0);
    // The box still holds 54, so an Enter that got through would judge it again and count two
    // questions.
    Press(13);
    logic->MenuCommand(ui::MainMenu()[0].items[0]);  // reset
    logic->MenuCommand(ui::MainMenu()[2].items[2]);  // reference 3
    logic->SponsorClick();
    EXPECT_EQ(view.verdicts.size(), 1u);
    EXPECT_EQ(view.score, "Correct answers: 0 out of 1   [0%]");
    EXPECT_EQ(view.reference, 0);
    EXPECT_TRUE(view.links.empty());

    // Does what was held back: the next question is shown, the box emptied and given the focus.
    logic->VerdictClosed();
    EXPECT_FALSE(logic->VerdictOpen());
    EXPECT_EQ(view.left, "3");
    EXPECT_EQ(view.right, "5");
    EXPECT_EQ(view.answer, "");
    EXPECT_EQ(view.focused, 1);
    // With no verdict open this must do nothing, or a question would be skipped unanswered.
    logic->VerdictClosed();  // once only
    EXPECT_EQ(view.focused, 1);
    EXPECT_EQ(view.left, "3");
    EXPECT_EQ(Press(u'5'), u'5');
}

// The practice items are one radio group in which choosing the marked item
// clears its mark; reset marks random. The view is shown each mark.
TEST_F(LogicTest, PracticeMarksFollowTheToggleRule)
{
    Start({4, 1});
    EXPECT_EQ(view.marked, -1);
    // Finds the item by its table, with -1 for random, so the steps do not depend on menu
    // positions.
    const auto practice = [&](int table) -> const ui::MenuItemDesign& {
        for (const auto& item : ui::MainMenu()[1].items)
            if (item.command == ui::Command::Practice && item.table == table)
                return item;
        throw std::logic_error("no practice item");
    };
    // Zero is free to stand for the reset, as no practice item has that table.
    constexpr int Reset = 0;
    // The steps share one logic, so each starts from the mark the one before left and their order
    // matters.
    const std::pair<int, int> steps[] = {
        {5, 5},  // another item: marked
        {5, 0},  // the marked one again: no mark at all
        {5, 5},      {12, 12}, {-1, -1},  // random, like a table
        {-1, 0},     {3, 3},   {Reset, -1},  // reset marks random whatever was marked
        {Reset, -1}, {-1, 0},
    };
    for (const auto& [choice, marked] : steps) {
        // Refilled at each step with two draws, as many as a random question needs; a fixed table
        // uses one.
        script.assign({2, 3});
        if (choice == Reset)
            logic->MenuCommand(ui::MainMenu()[0].items[0]);
        else
            logic->MenuCommand(practice(choice));
        EXPECT_EQ(view.marked, marked) << choice;
        EXPECT_EQ(logic->MarkedPractice(), marked) << choice;
    }
}

// What a click on the sponsor hands to the browser launch, for each brand
// code a distributor may have written: the sponsor's host and path always,
// the code only in the query, percent-encoded.
TEST(Form1Logic, SponsorClickHandsOverTheSafeAddress)
{
    const std::string host = std::string("http://") + brand::SponsorHost;
    // An empty code still counts as a brand and gives an empty a=. Space, quote and # are encoded,
    // while @ and / may stand in a query as they are. The Polish code is encoded byte by byte from
    // its UTF-8; its literal is split because the d would otherwise be read as part of the hex
    // escape.
    const std::pair<std::string, std::string> rows[] = {
        {"", host + "/cgi-bin/a.cgi?a="},
        {"SCHOOL-42", host + "/cgi-bin/a.cgi?a=SCHOOL-42"},
        {"ab cd", host + "/cgi-bin/a.cgi?a=ab%20cd"},
        {"x\"#y", host + "/cgi-bin/a.cgi?a=x%22%23y"},
        {"@evil.example/", host + "/cgi-bin/a.cgi?a=@evil.example/"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         host + "/cgi-bin/a.cgi?a=%C5%81%C3%B3d%C5%BA"},
    };
    const std::string program = testing::TempDir() + "/tablorin-sponsor-click";
    for (const auto& [code, address] : rows) {
        // The code stands in a trailer after the program's own bytes, here 300 of filler.
        WriteFile(program, std::string(300, 'P') + Trailer(code));
        FakeView view;
        ui::Form1Logic logic(view);
        logic.FormCreate(program);
        logic.SponsorClick();
        EXPECT_EQ(view.links, std::vector<std::string>{address}) << code;
    }
    // Unbranded: the home page.
    FakeView view;
    ui::Form1Logic logic(view);
    logic.FormCreate(TABLORIN_TEST_PROGRAM);
    logic.SponsorClick();
    EXPECT_EQ(view.links, std::vector<std::string>{host});
}

TEST(Form1Logic, UnreadableProgramFileStillGivesAQuestionThenRaises)
{
    // The question and score are shown although FormCreate throws, and the link is the default
    // one. No draws are scripted, so the factor is only checked for being there.
    FakeView view;
    ui::Form1Logic logic(view);
    EXPECT_THROW(logic.FormCreate("/nonexistent/Tablorin"), brand::EFOpenError);
    EXPECT_EQ(logic.SponsorLink(), brand::DefaultLink());
    EXPECT_FALSE(view.left.empty());
    EXPECT_EQ(view.score, "Correct answers: 0 out of 0");
}

}  // namespace
