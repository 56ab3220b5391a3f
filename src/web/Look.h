// How the windows look: the design's fonts and colours in the page's terms,
// the glyphs the dialogs draw, and the scale of the design to the viewport.
#pragma once

#include <string>

#include <emscripten/val.h>

#include "ui/Layout.h"

namespace forms {

using emscripten::val;

// The faces that draw a design font in the language in use: the one a
// Windows machine has, then Debian's stand-in, then the browser's generic
// face of that kind (the fonts a Chromebook or a tablet has).
std::string FontFamily(ui::Face face);
// A design font on an element: its faces, its character height in CSS
// pixels at 96 dots per inch, bold and underline.
void SetFont(val element, const ui::FontDesign& font);

// The pure colours, and a design colour as the page paints it (the
// window-text colour is the system's, also in forced colours).
std::string CssColour(const ui::Rgb& rgb);
std::string CssColour(ui::Colour colour);

// The factor that fits a window of width by height design pixels into
// the room the viewport leaves (CSS pixels), never above MaxScale: the
// design at 96 dots per inch is small on a phone and a Chromebook alike.
inline constexpr double MaxScale = 3.0;
double FitScale(double width, double height, double roomWidth, double roomHeight);

// The stock OK button's green tick and the error box's stop sign, drawn
// as vector pictures (no file to fetch).
val TickGlyph();
val StopSign();

}  // namespace forms
