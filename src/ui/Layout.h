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
enum class Align { Centre, LeftMiddle, TopLeft };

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
// The sponsor label's text in the language in use; the sponsor's name stays.
inline constexpr char SponsorName[] = "Corvalen";
std::string SponsorCaption();
// What a screen reader says for the sponsor picture.
std::string SponsorPictureName();
// The answer box's accessible name: the question as the window shows it.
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

}  // namespace ui
