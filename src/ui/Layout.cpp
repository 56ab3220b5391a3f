#include "ui/Layout.h"

#include "quiz/IntText.h"
#include "text/Translate.h"

namespace ui {

namespace {

constexpr FontDesign Factor{Face::Comic, 48, true, false};
constexpr FontDesign Sign{Face::Comic, 21, true, false};
constexpr FontDesign Cell{Face::Comic, 11, true, false};
constexpr FontDesign WindowFont{Face::Sans, 11, false, false};

ControlDesign Make(std::string name, Kind kind, int left, int top, int width, int height, Bevel bevel, FontDesign font,
                   Colour colour, Align align, std::string text, std::string parent = {})
{
    ControlDesign c;
    c.name = std::move(name);
    c.kind = kind;
    c.parent = std::move(parent);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.bevel = bevel;
    c.font = font;
    c.colour = colour;
    c.align = align;
    c.text = std::move(text);
    return c;
}

struct RowNames {
    const char* row;
    const char* times;
    const char* equals;
};

// Row 1 at the top down to row 12.
constexpr RowNames Rows[ReferenceRows] = {
    {"Panel1", "x1", "i1"},
    {"Panel62", "Panel63", "Panel66"},
    {"Panel56", "Panel57", "Panel60"},
    {"Panel50", "Panel51", "Panel54"},
    {"Panel44", "Panel45", "Panel48"},
    {"Panel38", "Panel39", "Panel42"},
    {"Panel32", "Panel33", "Panel36"},
    {"Panel26", "Panel27", "Panel30"},
    {"Panel20", "Panel21", "Panel24"},
    {"Panel14", "Panel15", "Panel18"},
    {"Panel8", "Panel9", "Panel12"},
    {"Panel2", "Panel3", "Panel6"},
};

}  // namespace

const char* FaceName(Face face)
{
    return face == Face::Comic ? "Comic Sans MS" : "MS Sans Serif";
}

const WindowDesign& Form1Window()
{
    static const WindowDesign w{"Form1", "Tablorin", 448, 250, WindowFont};
    return w;
}

const std::vector<ControlDesign>& Form1Controls()
{
    using enum Kind;
    static const std::vector<ControlDesign> controls = {
        Make("Panel1", Panel, 24, 7, 105, 89, Bevel::Raised, Factor, Colour::Blue, Align::Centre, "12"),
        Make("Panel4", Panel, 133, 43, 33, 25, Bevel::None, Sign, Colour::WindowText, Align::Centre, "X"),
        Make("Panel2", Panel, 169, 7, 105, 89, Bevel::Raised, Factor, Colour::Blue, Align::Centre, "5"),
        Make("Panel5", Panel, 277, 40, 33, 25, Bevel::None, Sign, Colour::WindowText, Align::Centre, "="),
        Make("Panel3", Panel, 312, 8, 105, 89, Bevel::Raised, WindowFont, Colour::WindowText, Align::Centre, ""),
        Make("Edit1", Edit, 5, 11, 95, 73, Bevel::None, Factor, Colour::WindowText, Align::TopLeft, "", "Panel3"),
        Make("Panel6", Panel, 24, 104, 281, 41, Bevel::Raised, FontDesign{Face::Comic, 16, false, false},
             Colour::WindowText, Align::LeftMiddle, "Panel6"),
        Make("ProgressBar1", ProgressBar, 24, 152, 281, 16, Bevel::None, WindowFont, Colour::WindowText, Align::Centre,
             ""),
        Make("Label1", Label, 22, 184, 274, 26, Bevel::None, FontDesign{Face::Comic, 19, false, true}, Colour::Blue,
             Align::TopLeft, "Sponsored by Corvalen"),
        Make("Image1", Image, 312, 104, 105, 137, Bevel::None, WindowFont, Colour::WindowText, Align::Centre, ""),
    };
    return controls;
}

const WindowDesign& FrmResultWindow()
{
    static const WindowDesign w{"FrmResult", "Tablorin", 370, 148, WindowFont};
    return w;
}

const std::vector<ControlDesign>& FrmResultControls()
{
    static const std::vector<ControlDesign> controls = {
        Make("Panel1", Kind::Panel, 24, 17, 321, 81, Bevel::Raised, FontDesign{Face::Comic, 19, true, false},
             Colour::WindowText, Align::Centre, ""),
        Make("BitBtn1", Kind::Button, 271, 112, 75, 25, Bevel::None, WindowFont, Colour::WindowText, Align::Centre,
             text::N_("OK")),
    };
    return controls;
}

const WindowDesign& Form3Window()
{
    static const WindowDesign w{"Form3", text::N_("Reference Table"), 188, 360, WindowFont};
    return w;
}

std::string Shown(const std::string& designed)
{
    // The application's title is never translated.
    if (designed == Form1Window().caption)
        return designed;
    return text::Tr(designed);
}

std::string SponsorCaption()
{
    return text::Format(text::Tr("Sponsored by %s"), {SponsorName});
}

std::string SponsorPictureName()
{
    // TRANSLATORS: what a screen reader says for the sponsor's picture.
    return text::Format(text::Tr("Sponsored by %s, picture"), {SponsorName});
}

std::string QuestionName(const std::string& left, const std::string& right)
{
    // TRANSLATORS: the question as a screen reader reads it, the answer box's
    // name: the left factor, the "X" and the right factor, then "=", as the
    // main window shows them.
    return text::Format(text::Tr("%s X %s ="), {left, right});
}

std::string LeftCellName(int r)
{
    return "p1" + std::to_string(r);
}
std::string MiddleCellName(int r)
{
    return "p2" + std::to_string(r);
}
std::string ResultCellName(int r)
{
    return "p3" + std::to_string(r);
}

std::vector<ControlDesign> ReferenceRow(int r)
{
    const RowNames& names = Rows[r - 1];
    const std::string row = names.row;
    return {
        Make(row, Kind::Panel, 0, (r - 1) * 30, 188, 30, Bevel::Raised, WindowFont, Colour::WindowText, Align::Centre,
             ""),
        Make(LeftCellName(r), Kind::Panel, 24, 2, 24, 24, Bevel::Raised, Cell, Colour::Blue, Align::Centre, "122", row),
        Make(names.times, Kind::Panel, 53, 3, 33, 25, Bevel::None, Cell, Colour::WindowText, Align::Centre, "X", row),
        Make(MiddleCellName(r), Kind::Panel, r == 9 ? 90 : 89, 2, 24, 24, Bevel::Raised, Cell, Colour::Blue,
             Align::Centre, std::to_string(r), row),
        Make(names.equals, Kind::Panel, 115, 0, 23, 25, Bevel::None, Sign, Colour::WindowText, Align::Centre, "=", row),
        Make(ResultCellName(r), Kind::Panel, 139, 3, 24, 24, Bevel::Raised, FontDesign{Face::Sans, 11, true, false},
             Colour::WindowText, Align::Centre, "Panel1", row),
    };
}

std::string ReferenceResult(const std::string& leftText, const std::string& middleText)
{
    return quiz::IntToStr(std::int64_t{quiz::StrToInt(leftText)} * quiz::StrToInt(middleText));
}

std::vector<ReferenceCells> ReferenceTexts(int n)
{
    std::vector<ReferenceCells> rows;
    const std::string left = std::to_string(n);
    for (int r = 1; r <= ReferenceRows; ++r) {
        const std::string middle = ReferenceRow(r)[3].text;
        const std::string result = ReferenceResult(left, middle);
        // TRANSLATORS: a row of the reference window as a screen reader reads it,
        // for example "7 x 3 = 21".
        rows.push_back({left, middle, result, text::Format(text::Tr("%s x %s = %s"), {left, middle, result})});
    }
    return rows;
}

}  // namespace ui
