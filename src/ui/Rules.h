// Small rules the windows follow, whatever draws them: the answer box's key
// filter, the verdict's text and colour, the error box's text and title.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Layout.h"

namespace ui {

// The character codes the window logic acts on.
constexpr char16_t BackspaceKey = 8;
constexpr char16_t EnterKey = 13;  // carriage return

// The character codes the answer box lets through: backspace, carriage
// return, '%', apostrophe, '.' and the digits: ASCII, Arabic-Indic
// (U+0660-U+0669) and Persian (U+06F0-U+06F9), as the learner's keyboard
// types them.
bool AnswerKeyAllowed(unsigned code);

// The modifier keys held with a key.
struct HeldModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What reaches the verdict dialog, and what it does with it. The dialog has
// no cancel button: Esc leaves it open. A plain Enter presses OK, and so
// does Space (the button's own key), also with Shift or Ctrl held; an Enter
// with Shift, Ctrl or Alt held does nothing. Alt+Space (with Shift too) is
// the window menu's key, the toolkit's as on every window; with Ctrl as well
// it is AltGr+Space on many keyboards, which opens no window menu, and
// presses OK. The close box closes it. Every other key is the toolkit's.
enum class VerdictInput { Enter, Space, Escape, CloseBox, Other };
enum class VerdictAction { PressOk, Close, Nothing, Toolkit };
VerdictAction VerdictDialogAction(VerdictInput input, HeldModifiers held);

struct VerdictLook {
    std::string text;
    Rgb colour;
};
// "Correct!!!" in blue, or "Wrong, a x b is: p" in red; compared on the two
// integers, not on texts.
VerdictLook VerdictFor(int product, int answer, const std::string& leftText, const std::string& rightText);

// The error box's text: the message, with a full stop after a last
// character that sorts after '.'.
std::string ErrorBoxText(const std::string& message);

// A progress bar's place as a screen reader reads it where the interface has
// only a text for it: how far position is along 0..maximum, in whole percent
// ("0%" while the range is empty), in the digits of the language in use.
std::string ProgressValueText(std::int64_t position, std::int64_t maximum);

// The text-fit rule: the horizontal stretch, in percent, that narrows a
// text textWidth wide to fit a box boxWidth wide; 100 where it fits.
int FitStretch(int textWidth, int boxWidth);
// The stretch at which the text really fits, since glyph widths round per
// step: from FitStretch's estimate down until widthAt(stretch), the text's
// width drawn at that stretch, is within the box; 1 at the least.
int FittedStretch(int textWidth, int boxWidth, const std::function<int(int)>& widthAt);

// The application title: the executable's file name without folder, cut at
// its first '.', every letter after the first in lower case.
std::string ApplicationTitle(const std::string& executablePath);

}  // namespace ui
