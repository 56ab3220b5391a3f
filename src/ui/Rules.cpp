#include "ui/Rules.h"

#include "quiz/IntText.h"
#include "text/Text.h"
#include "text/Translate.h"
#include "text/Writing.h"

namespace ui {

bool AnswerKeyAllowed(unsigned code)
{
    return code == BackspaceKey || code == EnterKey || code == '%' || code == '\'' || code == '.' ||
           text::IsAnyDigit(static_cast<char32_t>(code));
}

VerdictAction VerdictDialogAction(VerdictInput input, HeldModifiers held)
{
    switch (input) {
    case VerdictInput::Enter:
        return held.shift || held.ctrl || held.alt ? VerdictAction::Nothing : VerdictAction::PressOk;
    case VerdictInput::Space: return held.alt && !held.ctrl ? VerdictAction::Toolkit : VerdictAction::PressOk;
    case VerdictInput::Escape: return VerdictAction::Nothing;
    case VerdictInput::CloseBox: return VerdictAction::Close;
    case VerdictInput::Other: break;
    }
    return VerdictAction::Toolkit;
}

VerdictLook VerdictFor(int product, int answer, const std::string& leftText, const std::string& rightText)
{
    if (answer == product)
        return {text::Tr("Correct!!!"), BlueRgb};
    // TRANSLATORS: the verdict on a wrong answer: the left factor, the right
    // factor, the right product. Keep the left factor before the right one:
    // the program sets the sum between them in the direction that the
    // learner's schools write sums. A right-to-left catalogue writes the
    // multiplication sign × (U+00D7) rather than the letter x, which would
    // read as a word there.
    const SumTexts sum = SetInSumDirection(leftText, rightText);
    return {text::Format(text::Tr("Wrong, %s x %s is: %s"), {sum.left, sum.right, text::Number(product)}), RedRgb};
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

std::string ProgressValueText(std::int64_t position, std::int64_t maximum)
{
    const std::int64_t percent = maximum > 0 ? position * 100 / maximum : 0;
    return text::Number(percent) + text::PercentSign();
}

int FitStretch(int textWidth, int boxWidth)
{
    if (textWidth <= boxWidth || textWidth <= 0)
        return 100;
    if (boxWidth <= 0)
        return 1;
    return static_cast<int>(100LL * boxWidth / textWidth);  // rounded down: never wider than the box
}

int FittedStretch(int textWidth, int boxWidth, const std::function<int(int)>& widthAt)
{
    int stretch = FitStretch(textWidth, boxWidth);
    while (stretch < 100 && stretch > 1 && widthAt(stretch) > boxWidth)
        --stretch;
    return stretch;
}

std::string ApplicationTitle(const std::string& executablePath)
{
    std::string name = executablePath.substr(executablePath.find_last_of("/\\") + 1);
    return text::LowerCaseAfterFirst(name.substr(0, name.find('.')));
}

}  // namespace ui
