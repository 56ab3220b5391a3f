// How the windows look: the screen's scale, the design's fonts and colours
// in Win32 terms.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "ui/Layout.h"

namespace forms {

// The design is laid out at 96 dots per inch. On another density the window
// font's height is scaled by dots per inch over 96, and everything else by
// that font's new text height over the design's 13.
struct Scaling {
    int dpi = 96;
    int numerator = 1;
    int denominator = 1;
    int operator()(int designPixels) const { return MulDiv(designPixels, numerator, denominator); }
};
const Scaling& Scale();

// One font per font design, made once and kept for the run; heights are the
// character height (negative lfHeight), scaled.
HFONT DesignFont(const ui::FontDesign& design);
// The windows' default font: its height scaled by dots per inch alone.
HFONT WindowFont();

COLORREF ToColorRef(ui::Colour colour);

}  // namespace forms
