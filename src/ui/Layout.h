// The windows as the designer laid them out: every control's name, kind,
// place, font, colour and first text, at 96 dots per inch. Both front-ends
// build their windows from these tables.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "quiz/Quiz.h"

namespace ui {

enum class Face { Comic, Sans };  // "Comic Sans MS", "MS Sans Serif"

struct FontDesign {
    Face face = Face::Sans;
    int pixels = 11;  // character height without internal leading
    bool bold = false;
    bool underline = false;
};

// The face's name as the design gives it.
const char* FaceName(Face face);

// The face that draws a design font in the language in use: the design's
// own where it has every letter of the language, else one in its spirit
// that has them (a friendly hand for "Comic Sans MS", a plain sans for
// "MS Sans Serif"): on Windows 7 and later one that every Windows has, on
// Linux one of Debian's packages (a dependency of the Debian package).
enum class Platform { Windows, Debian };
const char* ShownFaceName(Face face, Platform platform);

// Colours a control can draw its text in: the system's window-text colour
// or one of the two pure colours.
enum class Colour { WindowText, Blue, Red };
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb BlueRgb{0, 0, 255};
inline constexpr Rgb RedRgb{255, 0, 0};

enum class Kind { Panel, Edit, ProgressBar, Label, Image, Button };
enum class Bevel { None, Raised };
enum class Align { Centre, LeftMiddle, TopLeft, RightMiddle, TopRight };

struct ControlDesign {
    std::string name;
    Kind kind = Kind::Panel;
    std::string parent;  // empty: the window's client area
    int left = 0, top = 0, width = 0, height = 0;
    Bevel bevel = Bevel::Raised;
    FontDesign font;
    Colour colour = Colour::WindowText;
    Align align = Align::Centre;
    std::string text;  // the designer's text, replaced before it shows where noted
    // A part of a sum (the factors, the signs, the answer box; the reference
    // window's cells): placed in the direction that the learner's schools
    // write sums, every other control in the window's.
    bool sum = false;
};

struct WindowDesign {
    const char* name;
    const char* caption;
    int clientWidth, clientHeight;
    FontDesign font;  // the window's default font
};

// A designed caption or text as shown, in the language in use ("OK",
// "Reference Table"); digits and signs stay as they are.
std::string Shown(const std::string& designed);
// The sign between the two factors, in the question and in the reference
// window's rows, as the learner's school books print it ("X" in English, as
// designed).
inline constexpr char TimesSignDesign[] = "X";
std::string TimesSign();
// A control's text as the window shows it when it is made: a times sign in
// the language in use, every other text as designed (start-up replaces those
// that change).
std::string ShownText(const ControlDesign& c);
// The sponsor label's text in the language in use; the sponsor's name stays.
inline constexpr char SponsorName[] = "Corvalen";
std::string SponsorCaption();
// What a screen reader says for the sponsor picture.
std::string SponsorPictureName();
// The answer box's accessible name: the question in words, as a teacher
// reads it aloud ("7 times 8 equals").
std::string QuestionName(const std::string& left, const std::string& right);

// The main window, Form1, and its controls in reading order, the order a
// screen reader follows.
const WindowDesign& Form1Window();
const std::vector<ControlDesign>& Form1Controls();

// The verdict dialog, FrmResult.
const WindowDesign& FrmResultWindow();
const std::vector<ControlDesign>& FrmResultControls();  // the verdict first, then OK

// The reference window, Form3: twelve rows of five cells.
const WindowDesign& Form3Window();
inline constexpr int ReferenceRows = quiz::Tables;
// Row r (1..12): the row panel first, then its cells left, times sign,
// middle, equals sign, result; the cells' parent is the row panel.
std::vector<ControlDesign> ReferenceRow(int r);
// Names of the cells of row r that carry numbers.
std::string LeftCellName(int r);  // p1r
std::string MiddleCellName(int r);  // p2r
std::string ResultCellName(int r);  // p3r

// The result cell's text for a row: left times middle, both read back from
// their texts as the integer conversion reads them.
std::string ReferenceResult(const std::string& leftText, const std::string& middleText);

// What the numbered cells show for table n, row r at [r - 1]: the left
// factor n, the middle factor as designed, and ReferenceResult of the two.
struct ReferenceCells {
    std::string left, middle, result;
    std::string line;  // the whole row, as a screen reader reads it
};
std::vector<ReferenceCells> ReferenceTexts(int n);

// The width that a panel's text may fill, the panel being width pixels
// wide: inside its bevel (one pixel where raised), and a pixel clear of it on
// either side. A text wider than this is narrowed (FitStretch).
inline constexpr int BevelWidth = 1;
inline constexpr int TextClearance = 1;
constexpr int TextRoom(Bevel bevel, int width)
{
    return width - 2 * (bevel == Bevel::Raised ? BevelWidth : 0) - 2 * TextClearance;
}

// The reference window's alpha, out of 255.
inline constexpr int Form3Alpha = 200;

// Right to left: the language in use reads so, and its windows are mirrored
// (menus from the right, the score line and the progress bar from the right,
// OK at the left). Pictures are never mirrored.
bool RightToLeft();
// Where a control stands as the learner sees it, at 96 dots per inch: its
// designed left position, mirrored within its parent's width in a
// right-to-left window, but for a sum's parts where the language writes sums
// from left to right.
int ShownLeft(const ControlDesign& c, int parentWidth);
// Its text's alignment likewise: a text aligned to the left is aligned to
// the right where the control's direction is right to left.
Align ShownAlign(const ControlDesign& c);
// That direction: the sums' for a sum's parts, the window's for the rest.
bool ShownRightToLeft(const ControlDesign& c);

// The verdict and the other texts that hold a sum, set in the direction of
// the learner's sums inside a right-to-left line: the left factor's text
// with the opening mark, the right factor's with the closing one (nothing in
// a left-to-right window). Embedding marks, which Windows 7 draws, rather
// than isolates.
struct SumTexts {
    std::string left, right;
};
SumTexts SetInSumDirection(const std::string& left, const std::string& right);

}  // namespace ui
