#include "ui/Layout.h"

#include <string_view>

#include "quiz/IntText.h"
#include "text/Translate.h"
#include "text/Writing.h"

namespace ui {

namespace {

constexpr FontDesign Factor{Face::Comic, 48, true, false};
constexpr FontDesign Sign{Face::Comic, 21, true, false};
constexpr FontDesign Cell{Face::Comic, 11, true, false};
constexpr FontDesign WindowFont{Face::Sans, 11, false, false};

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

namespace {

struct LanguageFaces {
    const char* languages;  // base codes, each followed by a space
    const char *windowsComic, *windowsSans, *debianComic, *debianSans;
};

// Where the design's faces lack letters: Comic Neue, its face on Linux, has
// no Turkish ğ and İ, Romanian ș, Cyrillic, Greek, Arabic or Hebrew; Comic
// Sans MS no Arabic or Hebrew (nor, on Windows 7, Romanian ș and ț); the
// bitmap MS Sans Serif only the Western letters. The friendly faces stand for
// Comic Sans MS: Andika, made for children learning to read, with plain
// Cyrillic shapes and Romanian's comma below; Comfortaa for Greek, which
// Andika lacks. Arabic and Persian, with both sets of digits, the sign × and
// the sponsor's Latin name, in DejaVu Sans: Debian's friendlier Arabic faces
// lack Latin letters or stand twice their size high, and would be cut off in
// the design's boxes.
constexpr LanguageFaces Faces[] = {
    {"tr uk ru ", "Comic Sans MS", "Microsoft Sans Serif", "Andika", "Liberation Sans"},
    {"ro ", "Segoe UI", "Microsoft Sans Serif", "Andika", "Liberation Sans"},
    {"el ", "Comic Sans MS", "Microsoft Sans Serif", "Comfortaa", "Liberation Sans"},
    {"ar fa ", "Tahoma", "Tahoma", "DejaVu Sans", "DejaVu Sans"},
    {"he ", "Arial", "Microsoft Sans Serif", "Liberation Sans", "Liberation Sans"},
};

}  // namespace

const char* ShownFaceName(Face face, Platform platform)
{
    const std::string& language = text::CurrentLanguage();
    std::string base = language.substr(0, language.find('_')) + " ";
    // Numbers in Arabic-Indic or Persian digits beside another language's
    // texts (LANG=ar_EG.UTF-8 with LANGUAGE=de): the Arabic faces, which
    // have the Latin, Greek, Cyrillic and Hebrew letters too.
    if (text::CurrentWriting().digits != text::Digits::Ascii)
        base = "ar ";
    for (const LanguageFaces& f : Faces) {
        if (std::string_view(f.languages).find(base) == std::string_view::npos)
            continue;
        if (platform == Platform::Windows)
            return face == Face::Comic ? f.windowsComic : f.windowsSans;
        return face == Face::Comic ? f.debianComic : f.debianSans;
    }
    if (platform == Platform::Windows)
        return FaceName(face);
    // Comic Neue for Comic Sans MS; Liberation Sans is metric-compatible with
    // the classic Windows sans.
    return face == Face::Comic ? "Comic Neue" : "Liberation Sans";
}

const WindowDesign& Form1Window()
{
    static const WindowDesign w{"Form1", "Tablorin", 448, 250, WindowFont};
    return w;
}

const std::vector<ControlDesign>& Form1Controls()
{
    using enum Kind;
    // Fields not named keep ControlDesign's defaults: a raised bevel, the
    // window-text colour, centred, no text, in the client area. The design
    // tables keep a control a row, as the designer's list has them.
    // clang-format off
    static const std::vector<ControlDesign> controls = {
        {.name = "Panel1", .kind = Panel, .left = 24, .top = 7, .width = 105, .height = 89, .font = Factor,
         .colour = Colour::Blue, .text = "12", .sum = true},
        {.name = "Panel4", .kind = Panel, .left = 133, .top = 43, .width = 33, .height = 25, .bevel = Bevel::None,
         .font = Sign, .text = TimesSignDesign, .sum = true},
        {.name = "Panel2", .kind = Panel, .left = 169, .top = 7, .width = 105, .height = 89, .font = Factor,
         .colour = Colour::Blue, .text = "5", .sum = true},
        {.name = "Panel5", .kind = Panel, .left = 277, .top = 40, .width = 33, .height = 25, .bevel = Bevel::None,
         .font = Sign, .text = "=", .sum = true},
        {.name = "Panel3", .kind = Panel, .left = 312, .top = 8, .width = 105, .height = 89, .font = WindowFont,
         .sum = true},
        {.name = "Edit1", .kind = Edit, .parent = "Panel3", .left = 5, .top = 11, .width = 95, .height = 73,
         .bevel = Bevel::None, .font = Factor, .align = Align::TopLeft, .sum = true},
        {.name = "Panel6", .kind = Panel, .left = 24, .top = 104, .width = 281, .height = 41,
         .font = FontDesign{Face::Comic, 16, false, false}, .align = Align::LeftMiddle, .text = "Panel6"},
        {.name = "ProgressBar1", .kind = ProgressBar, .left = 24, .top = 152, .width = 281, .height = 16,
         .bevel = Bevel::None, .font = WindowFont},
        {.name = "Label1", .kind = Label, .left = 22, .top = 184, .width = 274, .height = 26, .bevel = Bevel::None,
         .font = FontDesign{Face::Comic, 19, false, true}, .colour = Colour::Blue, .align = Align::TopLeft,
         .text = "Sponsored by Corvalen"},
        {.name = "Image1", .kind = Image, .left = 312, .top = 104, .width = 105, .height = 137, .bevel = Bevel::None,
         .font = WindowFont},
    };
    // clang-format on
    return controls;
}

const WindowDesign& FrmResultWindow()
{
    static const WindowDesign w{"FrmResult", "Tablorin", 370, 148, WindowFont};
    return w;
}

const std::vector<ControlDesign>& FrmResultControls()
{
    // clang-format off
    static const std::vector<ControlDesign> controls = {
        {.name = "Panel1", .kind = Kind::Panel, .left = 24, .top = 17, .width = 321, .height = 81,
         .font = FontDesign{Face::Comic, 19, true, false}},
        {.name = "BitBtn1", .kind = Kind::Button, .left = 271, .top = 112, .width = 75, .height = 25,
         .bevel = Bevel::None, .font = WindowFont, .text = text::N_("OK")},
    };
    // clang-format on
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

std::string TimesSign()
{
    // TRANSLATORS: the sign between the two factors of the question (7 X 8 =)
    // and of the reference window's rows, alone in its box: the one your
    // country's school books print, × (U+00D7), x, X or · (U+00B7). A
    // right-to-left catalogue writes ×, which no reader takes for a letter.
    return text::TrC("times sign", "X");  // TimesSignDesign, as the catalogue tools read it
}

std::string ShownText(const ControlDesign& c)
{
    if (c.sum && c.text == TimesSignDesign)
        return TimesSign();
    return c.text;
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
    // TRANSLATORS: the question as a screen reader says it, the answer box's
    // name: the left factor, then the right, in the words a teacher reads
    // the sum aloud with ("7 times 8 equals"), not with its signs, which a
    // speech synthesizer reads as letters. Keep the left factor first
    // (write %2$s to reorder them).
    return text::Format(text::Tr("%s times %s equals"), {left, right});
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
    // Row 9's middle cell sits one pixel right of the others, as designed.
    constexpr int Row9MiddleOffset = 1;
    const int middleLeft = 89 + (r == 9 ? Row9MiddleOffset : 0);
    // clang-format off
    return {
        {.name = row, .kind = Kind::Panel, .left = 0, .top = (r - 1) * 30, .width = 188, .height = 30,
         .font = WindowFont},
        {.name = LeftCellName(r), .kind = Kind::Panel, .parent = row, .left = 24, .top = 2, .width = 24, .height = 24,
         .font = Cell, .colour = Colour::Blue, .text = "122", .sum = true},
        {.name = names.times, .kind = Kind::Panel, .parent = row, .left = 53, .top = 3, .width = 33, .height = 25,
         .bevel = Bevel::None, .font = Cell, .text = TimesSignDesign, .sum = true},
        {.name = MiddleCellName(r), .kind = Kind::Panel, .parent = row, .left = middleLeft, .top = 2, .width = 24,
         .height = 24, .font = Cell, .colour = Colour::Blue, .text = std::to_string(r), .sum = true},
        {.name = names.equals, .kind = Kind::Panel, .parent = row, .left = 115, .top = 0, .width = 23, .height = 25,
         .bevel = Bevel::None, .font = Sign, .text = "=", .sum = true},
        {.name = ResultCellName(r), .kind = Kind::Panel, .parent = row, .left = 139, .top = 3, .width = 24,
         .height = 24, .font = FontDesign{Face::Sans, 11, true, false}, .text = "Panel1", .sum = true},
    };
    // clang-format on
}

std::string ReferenceResult(const std::string& leftText, const std::string& middleText)
{
    return text::Number(std::int64_t{quiz::StrToInt(text::AsciiDigits(leftText))} *
                        quiz::StrToInt(text::AsciiDigits(middleText)));
}

std::vector<ReferenceCells> ReferenceTexts(int n)
{
    std::vector<ReferenceCells> rows;
    const std::string left = text::Number(n);
    for (int r = 1; r <= ReferenceRows; ++r) {
        // The middle factor as designed ("1" .. "12"), in the learner's digits.
        const std::string middle = text::Number(quiz::StrToInt(ReferenceRow(r)[3].text));
        const std::string result = ReferenceResult(left, middle);
        // TRANSLATORS: a row of the reference window as a screen reader reads it,
        // for example "7 x 3 = 21". Keep the factors in their order; a
        // right-to-left catalogue writes the multiplication sign × (U+00D7).
        rows.push_back({left, middle, result, text::Format(text::Tr("%s x %s = %s"), {left, middle, result})});
    }
    return rows;
}

bool RightToLeft()
{
    return text::CurrentWriting().window == text::Direction::RightToLeft;
}

bool ShownRightToLeft(const ControlDesign& c)
{
    const text::Writing w = text::CurrentWriting();
    return (c.sum ? w.sums : w.window) == text::Direction::RightToLeft;
}

int ShownLeft(const ControlDesign& c, int parentWidth)
{
    // A sum's parts are placed by the sums' direction within the mirrored
    // window: mirrored with it, or mirrored back.
    return ShownRightToLeft(c) ? parentWidth - c.left - c.width : c.left;
}

Align ShownAlign(const ControlDesign& c)
{
    if (!ShownRightToLeft(c))
        return c.align;
    switch (c.align) {
    case Align::LeftMiddle: return Align::RightMiddle;
    case Align::TopLeft: return Align::TopRight;
    default: return c.align;
    }
}

SumTexts SetInSumDirection(const std::string& left, const std::string& right)
{
    // The marks of text::InDirection, the opening one before the left
    // factor and the closing one after the right.
    const std::string marked = text::InDirection("\n", text::CurrentWriting().sums);
    const std::size_t at = marked.find('\n');
    return {marked.substr(0, at) + left, right + marked.substr(at + 1)};
}

}  // namespace ui
