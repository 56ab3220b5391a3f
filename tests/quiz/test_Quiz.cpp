/*
 * Drives the multiplication quiz through whole games and checks its questions, its score and the
 * rule that a cycle of twelve questions uses each multiplier once. Tests that need known factors
 * use ScriptedQuiz, whose draws come from a queue; the others run the real generator from a fake
 * clock. In both, Reset comes first, since it draws the first question, and later calls to Judge,
 * NewQuestion and SelectTable are followed through the state the quiz exposes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "quiz/IntText.h"
#include "quiz/Quiz.h"
#include "text/Translate.h"
#include "support/ScriptedSource.h"

using quiz::Quiz;
using quiz::RandomTable;

namespace {

std::uint32_t FixedClock()
{
    return 42;
}

// A quiz whose draws the test dictates. The members must stay in this order: Make stores into
// source while quiz is being constructed, so source has to be initialised before it or its nullptr
// would overwrite the pointer. The random source reads script through a pointer, so a test can
// refill the queue later, and the struct must stay where it was built.
struct ScriptedQuiz {
    std::deque<int> script;
    ScriptedSource* source = nullptr;
    Quiz quiz;
    explicit ScriptedQuiz(std::deque<int> s) : script(std::move(s)), quiz(Make(&script, &source), &FixedClock) { }
    static std::unique_ptr<quiz::RandomSource> Make(std::deque<int>* s, ScriptedSource** out)
    {
        // The unique_ptr passes ownership on to the caller; the pointer left in *out only
        // observes, for reading the reseed count.
        auto p = std::make_unique<ScriptedSource>(s);
        *out = p.get();
        return p;
    }
};

// Counts the multipliers marked as used in the current cycle. Marks are 0 or 1 at indexes 1 to 12,
// so the sum is the number of questions drawn since the cycle began.
int UsedCount(const quiz::QuizState& s)
{
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        n += s.UsedMultipliers[m];
    return n;
}

TEST(ScoreLine, Table)
{
    struct Case {
        int correct, asked;
        const char* line;
    };
    // The per cent is cut, not rounded: 199 of 200 is 99.5 and shows 99. With nothing asked the
    // bracket is left out, which also avoids dividing by zero.
    const Case cases[] = {
        {0, 0, "Correct answers: 0 out of 0"},
        {2, 3, "Correct answers: 2 out of 3   [66%]"},
        {1, 3, "Correct answers: 1 out of 3   [33%]"},
        {0, 1, "Correct answers: 0 out of 1   [0%]"},
        {1, 1, "Correct answers: 1 out of 1   [100%]"},
        {7, 7, "Correct answers: 7 out of 7   [100%]"},
        {199, 200, "Correct answers: 199 out of 200   [99%]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quiz::ScoreLine(c.correct, c.asked), c.line);
}

// In each language: plain decimal digits, no grouping, the truncated per cent.
TEST(ScoreLine, InEachLanguage)
{
    struct Case {
        const char* language;
        const char* line;
    };
    const Case cases[] = {
        {"de", "Richtige Antworten: 1234 von 5678   [21\u00a0%]"},
        {"fr", "Bonnes r\u00e9ponses\u00a0: 1234 sur 5678   [21\u00a0%]"},
        {"es", "Respuestas correctas: 1234 de 5678   [21\u00a0%]"},
        {"it", "Risposte esatte: 1234 su 5678   [21%]"},
        {"nl", "Goede antwoorden: 1234 van 5678   [21%]"},
        {"tr", "1234 do\u011fru, toplam 5678 soru   [%21]"},
        // ٪ beside the Arabic-Indic and Persian digits, % beside 0-9.
        {"ar_EG", "\u0625\u062c\u0627\u0628\u0627\u062a \u0635\u062d\u064a\u062d\u0629: "
                  "\u0661\u0662\u0663\u0664 \u0645\u0646 \u0665\u0666\u0667\u0668   [\u0662\u0661\u066a]"},
        {"ar_MA",
         "\u0625\u062c\u0627\u0628\u0627\u062a \u0635\u062d\u064a\u062d\u0629: 1234 \u0645\u0646 5678   [21%]"},
        {"fa_IR", "\u067e\u0627\u0633\u062e\u200c\u0647\u0627\u06cc \u062f\u0631\u0633\u062a: "
                  "\u06f1\u06f2\u06f3\u06f4 \u0627\u0632 \u06f5\u06f6\u06f7\u06f8   [\u06f2\u06f1\u066a]"},
    };
    for (const Case& c : cases) {
        const std::string code = c.language;
        // Splits "ar_EG" into "ar" and "EG"; a code without an underscore, such as "de", passes an
        // empty country. The country matters: EG and MA share a language but expect different
        // digits.
        ASSERT_TRUE(text::UseLanguage(code.substr(0, code.find('_')),
                                      code.find('_') == std::string::npos ? "" : code.substr(code.find('_') + 1)));
        EXPECT_EQ(quiz::ScoreLine(1234, 5678), c.line) << c.language;
    }
    // The chosen language outlasts this test, and other tests compare English score lines.
    text::UseLanguage("en");
}

TEST(Quiz, ResetGivesRandomModeAFirstQuestionAndAZeroScore)
{
    // The left factor is drawn first, then the multiplier, so the script reads as 4 x 9.
    ScriptedQuiz t({4, 9});
    t.quiz.Reset();
    const auto& s = t.quiz.State();
    EXPECT_EQ(s.SelectedTable, RandomTable);
    EXPECT_EQ(s.CorrectCount, 0);
    EXPECT_EQ(s.AskedCount, 0);
    EXPECT_EQ(t.quiz.LeftText(), "4");
    EXPECT_EQ(t.quiz.RightText(), "9");
    // Reset already marks the multiplier of the question it draws, so a fresh game starts with one
    // used, not none.
    EXPECT_EQ(UsedCount(s), 1);
    EXPECT_EQ(s.UsedMultipliers[9], 1);
    const auto score = t.quiz.CurrentScore();
    EXPECT_EQ(score.Line, "Correct answers: 0 out of 0");
    EXPECT_EQ(score.Maximum, 0);
    EXPECT_EQ(score.Position, 0);
}

TEST(Quiz, JudgeCountsAndReportsProductAndAnswer)
{
    // The question is 7 x 1. Judge does not move on to another question, so all the answers below
    // are held against the product 7.
    ScriptedQuiz t({7, 1});
    t.quiz.Reset();
    auto v = t.quiz.Judge("007");  // leading zeros read as 7
    EXPECT_TRUE(v.Correct);
    EXPECT_EQ(v.Product, 7);
    EXPECT_EQ(v.Answer, 7);
    EXPECT_EQ(t.quiz.State().CorrectCount, 1);
    EXPECT_EQ(t.quiz.State().AskedCount, 1);

    v = t.quiz.Judge("-7");  // a pasted minus sign is a negative answer: wrong
    EXPECT_FALSE(v.Correct);
    EXPECT_EQ(v.Answer, -7);
    v = t.quiz.Judge(" 7");  // a leading space is skipped
    EXPECT_TRUE(v.Correct);
    const auto score = t.quiz.CurrentScore();
    // Two right out of three: 200 / 3 is cut to 66.
    EXPECT_EQ(score.Line, "Correct answers: 2 out of 3   [66%]");
    EXPECT_EQ(score.Maximum, 3);
    EXPECT_EQ(score.Position, 2);
    // Above the product is as wrong as below it.
    EXPECT_FALSE(t.quiz.Judge("8").Correct);
    EXPECT_EQ(t.quiz.State().CorrectCount, 2);
}

// The digits of Arabic-Indic and Persian keyboards, typed or pasted, alone or
// mixed with ASCII ones, read as the number their digits make.
TEST(Quiz, AnswersInEveryDigitAreJudged)
{
    // Only Reset draws here, so 7 x 8 = 56 stays the question throughout and the rest of the
    // script is left over.
    ScriptedQuiz t({7, 8, 7, 8, 7, 8, 7, 8});
    t.quiz.Reset();
    for (const char* answer : {"\u0665\u0666", "\u06F5\u06F6", "\u06F56", "0\u0665\u0666"}) {
        const quiz::Verdict v = t.quiz.Judge(answer);
        EXPECT_TRUE(v.Correct) << answer;
        EXPECT_EQ(v.Answer, 56) << answer;
    }
    EXPECT_FALSE(t.quiz.Judge("\u0665\u0667").Correct);  // 57
    // Four right answers and one wrong one; the unreadable texts that follow must leave this at 5.
    EXPECT_EQ(t.quiz.State().AskedCount, 5);
    // Not a number: the error names the text as it was typed.
    for (const char* typed : {"\u0665.", "\u06F5\u066A", "\u0665 "}) {
        try {
            t.quiz.Judge(typed);
            ADD_FAILURE() << "judged '" << typed << "'";
        } catch (const quiz::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + typed + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(t.quiz.State().AskedCount, 5);
}

TEST(Quiz, FailedJudgeChangesNothing)
{
    ScriptedQuiz t({3, 5});
    t.quiz.Reset();
    t.quiz.Judge("15");
    // A copy, not a reference: the state is compared with how it stood before the failing calls.
    const quiz::QuizState before = t.quiz.State();
    for (const char* text : {"7 ", "5.", "1'2", "%", "", "+", "abc"}) {
        try {
            t.quiz.Judge(text);
            ADD_FAILURE() << "judged '" << text << "'";
        } catch (const quiz::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
        // An answer that cannot be read is not a wrong answer: neither counter moves, and the same
        // question stays open with its multiplier still marked.
        const auto& s = t.quiz.State();
        EXPECT_EQ(s.CorrectCount, before.CorrectCount);
        EXPECT_EQ(s.AskedCount, before.AskedCount);
        EXPECT_EQ(s.UsedMultipliers, before.UsedMultipliers);
        EXPECT_EQ(s.Left, before.Left);
        EXPECT_EQ(s.Right, before.Right);
        EXPECT_EQ(s.SelectedTable, before.SelectedTable);
    }
}

TEST(Quiz, TableChosenMidCycleKeepsCountersAndTheDroppedMultiplier)
{
    // Reset draws 2 x 6, the next answer 3 x 4; then table 5 is chosen.
    ScriptedQuiz t({2, 6, 3, 4, 6, 4, 11});
    t.quiz.Reset();
    t.quiz.Judge("12");
    t.quiz.NewQuestion();
    EXPECT_EQ(t.quiz.LeftText(), "3");
    EXPECT_EQ(t.quiz.RightText(), "4");

    t.quiz.SelectTable(5);  // drops 3 x 4 uncounted; 6 and 4 are redrawn past
    const auto& s = t.quiz.State();
    EXPECT_EQ(s.SelectedTable, 5);
    EXPECT_EQ(t.quiz.LeftText(), "5");
    EXPECT_EQ(t.quiz.RightText(), "11");
    EXPECT_EQ(s.UsedMultipliers[4], 1);
    EXPECT_EQ(s.UsedMultipliers[6], 1);
    // 6 and 4 from the random questions plus 11 from table 5: changing table goes on with the
    // running cycle instead of starting one.
    EXPECT_EQ(UsedCount(s), 3);
    EXPECT_EQ(s.CorrectCount, 1);
    EXPECT_EQ(s.AskedCount, 1);

    // The script is spent, so the source falls back to its counter, whose first value, 1, is still
    // unused.
    t.quiz.SelectTable(5);  // the same table again still draws a new question
    EXPECT_EQ(UsedCount(t.quiz.State()), 4);
    EXPECT_EQ(t.quiz.LeftText(), "5");
}

TEST(Quiz, ResetMidCycleClearsTheCycleAndReturnsToRandom)
{
    ScriptedQuiz t({});
    t.quiz.Reset();
    t.quiz.SelectTable(8);
    t.quiz.Judge("1");
    t.quiz.NewQuestion();
    t.quiz.NewQuestion();
    // One multiplier each from Reset, SelectTable and the two NewQuestion calls; Judge uses none.
    EXPECT_EQ(UsedCount(t.quiz.State()), 4);
    // Refills the queue that the source already reads, so the next question is 10 x 12.
    t.script.assign({10, 12});
    t.quiz.Reset();
    const auto& s = t.quiz.State();
    EXPECT_EQ(s.SelectedTable, RandomTable);
    EXPECT_EQ(UsedCount(s), 1);
    EXPECT_EQ(s.UsedMultipliers[12], 1);
    EXPECT_EQ(s.AskedCount, 0);
    EXPECT_EQ(t.quiz.LeftText(), "10");
}

TEST(Quiz, ReseedsAtTheStartOfEveryQuestion)
{
    ScriptedQuiz t({});
    t.quiz.Reset();
    t.quiz.NewQuestion();
    t.quiz.SelectTable(3);
    // One reseed each for Reset, NewQuestion and SelectTable.
    EXPECT_EQ(t.source->reseeds, 3);
    // Also once answers have been given, right or wrong.
    t.quiz.Judge("0");
    t.quiz.NewQuestion();
    t.quiz.Judge(t.quiz.LeftText() == "0" ? "1" : "0");
    t.quiz.NewQuestion();
    // Two more questions make five; the Judge calls between them add none.
    EXPECT_EQ(t.source->reseeds, 5);
}

TEST(Quiz, RejectsATableOutsideTheMenu)
{
    ScriptedQuiz t({});
    t.quiz.Reset();
    // Both neighbours of the range 1 to 12 and a negative number. Zero is refused too, so it does
    // not stand for random mode.
    for (int n : {0, 13, -2})
        EXPECT_THROW(t.quiz.SelectTable(n), std::out_of_range);
    EXPECT_EQ(t.quiz.State().SelectedTable, RandomTable);
}

// Seeds the real generator from a scripted clock, so the retry loop meets
// real collisions, and mixes every way a question can be drawn.
std::uint32_t g_tick = 0;
std::uint32_t TickClock()
{
    return g_tick++;
}
// Gives every question the same seed, so each starts from the same sequence of draws and has to go
// further along it to get past multipliers already used.
std::uint32_t StuckClock()
{
    return 7;
}

// Plays the given number of questions and keeps its own record of the cycle to compare with the
// quiz's marks. The chooser has a fixed seed of its own, so a failing run can be repeated and its
// choices don't disturb the quiz's draws. The ASSERT macros return only from this function, so a
// caller's loop goes on to its next seed.
void CheckCycles(quiz::ClockFn clock, std::uint32_t seed, int questions)
{
    std::mt19937 chooser(seed);
    Quiz q(nullptr, clock);
    q.Reset();
    std::set<int> cycle;
    std::set<int> lefts;
    int inCycle = 0;
    for (int i = 0; i < questions; ++i) {
        const auto& s = q.State();
        ASSERT_GE(s.Right, 1);
        ASSERT_LE(s.Right, 12);
        ASSERT_EQ(s.UsedMultipliers[s.Right], 1);
        ASSERT_TRUE(cycle.insert(s.Right).second) << "multiplier " << s.Right << " repeated within a cycle";
        ASSERT_EQ(UsedCount(s), static_cast<int>(cycle.size()));
        ASSERT_LE(s.CorrectCount, s.AskedCount);
        // With a table selected the left factor must be that table; in random mode it is free and
        // only collected for the check at the end.
        if (s.SelectedTable != RandomTable) {
            ASSERT_EQ(s.Left, s.SelectedTable);
        }
        lefts.insert(s.Left);
        // The record is emptied here, right after the twelfth question, while the quiz keeps its
        // twelve marks until the next one is drawn.
        if (++inCycle == 12) {
            ASSERT_EQ(cycle.size(), 12u);
            cycle.clear();
            inCycle = 0;
        }
        // Four ways to the next question: a right answer, a wrong one, a table from 1 to 12, or
        // random mode. Choosing a table skips the open question, yet its multiplier must stay
        // used.
        switch (chooser() % 4) {
        case 0:
            q.Judge(quiz::IntToStr(s.Left * s.Right));
            q.NewQuestion();
            break;
        case 1:
            q.Judge("0");
            q.NewQuestion();
            break;
        case 2: q.SelectTable(static_cast<int>(chooser() % 12) + 1); break;
        default: q.SelectTable(RandomTable); break;
        }
    }
    EXPECT_EQ(lefts.size(), 12u);
}

TEST(Quiz, EveryTwelveQuestionsFromACycleStartShowEachMultiplierOnce)
{
    // 600 questions are 50 full cycles for each seed.
    for (std::uint32_t seed = 1; seed <= 200; ++seed)
        CheckCycles(&TickClock, seed, 600);
    // The same seed for every question still ends each retry loop.
    CheckCycles(&StuckClock, 1, 600);
}

TEST(Quiz, RandomDrawsReachTheirWholeRange)
{
    // Random mode only, from the real generator: every table turns up as the
    // left factor, and every multiplier as the first of a cycle.
    Quiz q(nullptr, &TickClock);
    q.Reset();
    std::map<int, int> lefts, firsts;
    for (int i = 0; i < 2400; ++i) {
        ++lefts[q.State().Left];
        // Questions 0, 12, 24 and so on open a cycle, when no multiplier is excluded yet. 2400
        // questions give 200 such openings, or 200 / 12, about 17, for each multiplier.
        if (i % 12 == 0)
            ++firsts[q.State().Right];
        q.NewQuestion();
    }
    // Indexing the map gives 0 for a factor that was not seen, so a missing one fails the limit.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_GT(lefts[n], 100) << "left factor " << n;  // about 200 each
        EXPECT_GT(firsts[n], 2) << "first multiplier " << n;  // about 17 each
    }
}

TEST(Quiz, TheThirteenthQuestionStartsANewCycle)
{
    Quiz q(nullptr, &TickClock);
    q.Reset();
    for (int i = 0; i < 11; ++i)
        q.NewQuestion();
    // Reset drew the first question and the loop eleven more. A full set stays marked until the
    // next draw, which clears it and marks its own multiplier.
    EXPECT_EQ(UsedCount(q.State()), 12);
    q.NewQuestion();
    EXPECT_EQ(UsedCount(q.State()), 1);
}

}  // namespace
