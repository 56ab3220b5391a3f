#include "quiz/Quiz.h"

#include <stdexcept>

#include "quiz/IntText.h"
#include "text/Translate.h"
#include "text/Writing.h"

namespace quiz {

Quiz::Quiz(std::unique_ptr<RandomSource> random, ClockFn clock)
    : random_(random ? std::move(random) : std::make_unique<TwisterSource>()), clock_(clock ? clock : &ClockSeed)
{
}

void Quiz::Reset()
{
    state_.CorrectCount = 0;
    state_.AskedCount = 0;
    state_.UsedMultipliers.fill(0);
    state_.SelectedTable = RandomTable;
    NewQuestion();
}

void Quiz::SelectTable(std::int32_t n)
{
    if (n != RandomTable && (n < 1 || n > Tables))
        throw std::out_of_range("table number out of range");
    state_.SelectedTable = n;
    NewQuestion();
}

void Quiz::NewQuestion()
{
    random_->Reseed(clock_());

    state_.Left = state_.SelectedTable != RandomTable ? state_.SelectedTable : random_->Next(1, Tables);

    // Checked before the draw: the question that takes the last free
    // multiplier still belongs to the old cycle.
    bool allUsed = true;
    for (int m = 1; m <= Tables; ++m)
        allUsed = allUsed && state_.UsedMultipliers[m] != 0;
    if (allUsed)
        state_.UsedMultipliers.fill(0);

    int m = random_->Next(1, Tables);
    while (state_.UsedMultipliers[m] != 0)
        m = random_->Next(1, Tables);
    state_.UsedMultipliers[m] = 1;
    state_.Right = m;
}

Verdict Quiz::Judge(std::string_view answerText)
{
    Verdict v;
    v.Product = state_.Left * state_.Right;
    v.Answer = AnswerToInt(answerText);  // throws before anything is counted
    v.Correct = v.Answer == v.Product;
    if (v.Correct)
        ++state_.CorrectCount;
    ++state_.AskedCount;
    return v;
}

Score Quiz::CurrentScore() const
{
    return Score{ScoreLine(state_.CorrectCount, state_.AskedCount), state_.AskedCount, state_.CorrectCount};
}

std::string Quiz::LeftText() const
{
    return text::Number(state_.Left);
}
std::string Quiz::RightText() const
{
    return text::Number(state_.Right);
}

std::string ScoreLine(std::int32_t correct, std::int32_t asked)
{
    const auto count = static_cast<unsigned long>(correct < 0 ? 0 : correct);
    if (asked <= 0)
        // TRANSLATORS: the score line: right answers, then answers given. Its
        // form is chosen by the first count (0 to 10,000 and more).
        return text::Format(text::TrN("Correct answers: %d out of %d", "Correct answers: %d out of %d", count),
                            {text::Number(correct), text::Number(asked)});
    // Truncated toward zero, never rounded: 2 of 3 is 66.
    const auto percent = static_cast<std::int64_t>(static_cast<double>(correct) * 100.0 / asked);
    // TRANSLATORS: the score line with the share of right answers in per
    // cent, three spaces before the bracket; its form is chosen by the first
    // count.
    return text::Format(
        text::TrN("Correct answers: %d out of %d   [%d%%]", "Correct answers: %d out of %d   [%d%%]", count),
        {text::Number(correct), text::Number(asked), text::Number(percent)});
}

}  // namespace quiz
