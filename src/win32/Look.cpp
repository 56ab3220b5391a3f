/*
 * Turns the design's 96-dpi pixels, font designs and colours into Win32 values for the current
 * screen. Scale measures the screen once and keeps a ratio; DesignFont applies that ratio to its
 * heights, while WindowFont scales by dots per inch alone. Ratio and fonts live in function
 * statics, so a later change of density is not followed, and callers share the font handles and
 * must not delete them.
 */
#include "win32/Look.h"

#include <map>
#include <tuple>

#include "win32/Application.h"
#include "win32/Widgets.h"

namespace forms {

namespace {

constexpr int DesignDpi = 96;
constexpr int DesignTextHeight = 13;

HFONT MakeFont(const ui::FontDesign& design, int height)
{
    return CreateFontW(-height, 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, design.underline ? TRUE : FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE,
                       Wide(ui::ShownFaceName(design.face, ui::Platform::Windows)).c_str());
}

int WindowFontHeight(int dpi)
{
    return MulDiv(ui::Form1Window().font.pixels, dpi, DesignDpi);
}

}  // namespace

const Scaling& Scale()
{
    static const Scaling scale = [] {
        Scaling s;
        HDC screen = GetDC(nullptr);
        s.dpi = GetDeviceCaps(screen, LOGPIXELSY);
        if (s.dpi > 0 && s.dpi != DesignDpi) {
            // Made directly, not through WindowFont, which calls Scale and would re-enter this
            // static's initialisation. If the text height measured here is 20, 100 design pixels
            // become 100 * 20 / 13, rounded to 154.
            HFONT font = MakeFont(ui::Form1Window().font, WindowFontHeight(s.dpi));
            HGDIOBJ old = SelectObject(screen, font);
            TEXTMETRICW tm{};
            GetTextMetricsW(screen, &tm);
            SelectObject(screen, old);
            DeleteObject(font);
            if (tm.tmHeight > 0) {
                s.numerator = tm.tmHeight;
                s.denominator = DesignTextHeight;
            }
        }
        ReleaseDC(nullptr, screen);
        return s;
    }();
    return scale;
}

HFONT DesignFont(const ui::FontDesign& design)
{
    static std::map<std::tuple<int, int, bool, bool>, HFONT> fonts;
    // Unscaled pixels are enough for the key, because the scale stays fixed for the run.
    const auto key = std::make_tuple(static_cast<int>(design.face), design.pixels, design.bold, design.underline);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(key, MakeFont(design, Scale()(design.pixels))).first;
    return it->second;
}

HFONT WindowFont()
{
    static const HFONT font = MakeFont(ui::Form1Window().font, WindowFontHeight(Scale().dpi));
    return font;
}

COLORREF ToColorRef(ui::Colour colour)
{
    switch (colour) {
    case ui::Colour::Blue: return RGB(ui::BlueRgb.r, ui::BlueRgb.g, ui::BlueRgb.b);
    case ui::Colour::Red: return RGB(ui::RedRgb.r, ui::RedRgb.g, ui::RedRgb.b);
    case ui::Colour::WindowText: break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

}  // namespace forms
