#include "quiz/Quiz.h"

#include <stdexcept>

#include "quiz/IntText.h"
#include "text/Translate.h"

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
    v.Answer = StrToInt(answerText);  // throws before anything is counted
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
    return IntToStr(state_.Left);
}
std::string Quiz::RightText() const
{
    return IntToStr(state_.Right);
}

std::string ScoreLine(std::int32_t correct, std::int32_t asked)
{
    if (asked <= 0)
        return text::Format(text::Tr("Correct answers: %d out of %d"), {IntToStr(correct), IntToStr(asked)});
    // Truncated toward zero, never rounded: 2 of 3 is 66.
    const auto percent = static_cast<std::int64_t>(static_cast<double>(correct) * 100.0 / asked);
    return text::Format(text::Tr("Correct answers: %d out of %d   [%d%%]"),
                        {IntToStr(correct), IntToStr(asked), IntToStr(percent)});
}

}  // namespace quiz
