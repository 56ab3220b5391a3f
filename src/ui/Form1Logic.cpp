/*
 * Turns the window's events into calls on the quiz and shows the results through the view. An
 * answer is judged, scored and shown as a verdict, and then a new question follows. Where the view
 * returns before the verdict is closed, verdictOpen_ holds the next question back, and keys, menu
 * commands and the sponsor link do nothing until VerdictClosed.
 */
#include "ui/Form1Logic.h"

#include "brand/SponsorLink.h"
#include "text/Text.h"
#include "ui/Rules.h"

namespace ui {

Form1Logic::Form1Logic(Form1View& view, std::unique_ptr<quiz::RandomSource> random)
    : view_(view), quiz_(std::move(random))
{
}

void Form1Logic::FormCreate(const std::string& programFile)
{
    // Set first, so that sponsorLink_ still holds the default link if SponsorLinkFor throws.
    sponsorLink_ = brand::DefaultLink();
    try {
        sponsorLink_ = brand::SponsorLinkFor(programFile);
    } catch (...) {
        // The window must still come up with a real question.
        Resetscores1Click();
        throw;
    }
    Resetscores1Click();
}

void Form1Logic::Edit1KeyPress(char16_t& key)
{
    if (verdictOpen_ || !AnswerKeyAllowed(key)) {
        // Zeroing the key through the reference is how a refused key is reported to the caller.
        key = 0;
        return;
    }
    if (key != EnterKey)
        return;

    const std::string text = view_.AnswerText();
    if (text::Trim(text).empty())  // trimmed only to decide whether it is blank
        return;
    const quiz::Verdict verdict = quiz_.Judge(text);  // a bad number stops here
    UpdateScore();
    view_.ShowVerdict(verdict.Product, verdict.Answer, quiz_.LeftText(), quiz_.RightText());
    // The flag goes up only once ShowVerdict has returned, so VerdictClosed must come after that
    // to be heeded.
    if (view_.VerdictReturnsAtOnce()) {
        verdictOpen_ = true;  // the question stays behind it until it closes
        return;
    }
    NextQuestion();
}

void Form1Logic::VerdictClosed()
{
    // Without this check, a second report of the same closing would skip a question unanswered.
    if (!verdictOpen_)
        return;
    verdictOpen_ = false;
    NextQuestion();
}

void Form1Logic::NextQuestion()
{
    quiz_.NewQuestion();
    ShowQuestion();
    view_.FocusAnswerBox();
}

void Form1Logic::MenuCommand(const MenuItemDesign& item)
{
    if (verdictOpen_)
        return;
    switch (item.command) {
    case Command::Reset: Resetscores1Click(); break;
    case Command::Exit: view_.CloseWindow(); break;
    case Command::Practice:
        // One radio group in which choosing the marked item clears its mark.
        marked_ = MarkAfterChoosing(marked_, item.table);
        view_.ShowPracticeMark(marked_);
        SelectTable(item.table);
        break;
    case Command::Reference: view_.ShowReference(item.table); break;
    }
}

// Also run by FormCreate, on both its paths, so the first question comes up the same way as one
// after a reset.
void Form1Logic::Resetscores1Click()
{
    marked_ = -1;
    view_.ShowPracticeMark(marked_);
    quiz_.Reset();
    ShowQuestion();
    UpdateScore();
}

void Form1Logic::SelectTable(int n)
{
    quiz_.SelectTable(n);
    ShowQuestion();
}

void Form1Logic::SponsorClick()
{
    if (verdictOpen_)
        return;
    const std::string address = brand::LaunchText(sponsorLink_);
    if (!address.empty())
        view_.OpenLink(address);
}

void Form1Logic::ShowQuestion()
{
    view_.ShowQuestion(quiz_.LeftText(), quiz_.RightText());
}

void Form1Logic::UpdateScore()
{
    view_.ShowScore(quiz_.CurrentScore());
}

}  // namespace ui
