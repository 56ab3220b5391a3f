// The quiz of one run: practice mode, score, the multiplier cycle, judging.
// No window code here; the main window shows what this returns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "quiz/Random.h"

namespace quiz {

constexpr std::int32_t RandomTable = -1;
// The tables 1..Tables, and the multipliers 1..Tables of each.
constexpr std::int32_t Tables = 12;
// Arrays indexed by a table or multiplier 1..Tables; element 0 is unused.
template <class T> using PerTable = std::array<T, Tables + 1>;

struct QuizState {
    std::int32_t SelectedTable = 0;  // 1..Tables, or RandomTable
    std::int32_t CorrectCount = 0;
    std::int32_t AskedCount = 0;
    // 1 = asked in the current cycle.
    PerTable<std::int32_t> UsedMultipliers{};
    std::int32_t Left = 0;  // factors of the question on show
    std::int32_t Right = 0;
};

struct Verdict {
    std::int32_t Product = 0;
    std::int32_t Answer = 0;
    bool Correct = false;
};

struct Score {
    std::string Line;  // the score line text
    std::int32_t Maximum = 0;  // progress bar: set maximum first...
    std::int32_t Position = 0;  // ...then the position
};

class Quiz {
public:
    explicit Quiz(std::unique_ptr<RandomSource> random = nullptr, ClockFn clock = nullptr);

    // Counters to zero, random mode, empty cycle, then a first question.
    void Reset();
    // n in 1..12, or RandomTable; draws a new question, keeps score and cycle.
    void SelectTable(std::int32_t n);
    void NewQuestion();
    // Converts the answer text (throws EConvertError, changing nothing),
    // then counts it.
    Verdict Judge(std::string_view answerText);
    // The score line and the progress values for the counts as they stand.
    Score CurrentScore() const;

    const QuizState& State() const { return state_; }
    std::string LeftText() const;
    std::string RightText() const;

private:
    QuizState state_;
    std::unique_ptr<RandomSource> random_;
    ClockFn clock_;
};

// "Correct answers: C out of A" plus "   [P%]" once anything was asked.
std::string ScoreLine(std::int32_t correct, std::int32_t asked);

}  // namespace quiz
