/*
 * Turns design values into what the browser takes: CSS strings for fonts and colours, a scale
 * factor, and SVG elements. SetFont writes FontFamily's list and the other font values into an
 * element's inline style; both pictures add their shapes to the same blank SVG from Picture.
 * Nothing is kept between calls, and each picture is a new element for the caller to place.
 */
#include "web/Look.h"

#include <algorithm>

#include "web/Application.h"

namespace forms {

std::string FontFamily(ui::Face face)
{
    const std::string windows = ui::ShownFaceName(face, ui::Platform::Windows);
    const std::string debian = ui::ShownFaceName(face, ui::Platform::Debian);
    std::string family = "\"" + windows + "\"";
    if (debian != windows)
        family += ", \"" + debian + "\"";
    // The names above are quoted because they may hold spaces; the generic family must stay
    // unquoted, or CSS would take it for a font's name.
    return family + (face == ui::Face::Comic ? ", \"Comic Neue\", cursive" : ", sans-serif");
}

void SetFont(val element, const ui::FontDesign& font)
{
    val style = element["style"];
    style.set("fontFamily", FontFamily(font.face));
    style.set("fontSize", std::to_string(font.pixels) + "px");
    style.set("fontWeight", std::string(font.bold ? "bold" : "normal"));
    style.set("textDecoration", std::string(font.underline ? "underline" : "none"));
}

std::string CssColour(const ui::Rgb& rgb)
{
    return "rgb(" + std::to_string(rgb.r) + ", " + std::to_string(rgb.g) + ", " + std::to_string(rgb.b) + ")";
}

std::string CssColour(ui::Colour colour)
{
    switch (colour) {
    case ui::Colour::Blue: return CssColour(ui::BlueRgb);
    case ui::Colour::Red: return CssColour(ui::RedRgb);
    case ui::Colour::WindowText: break;
    }
    return "ButtonText";
}

double FitScale(double width, double height, double roomWidth, double roomHeight)
{
    if (width <= 0 || height <= 0)
        return 1;
    // The tighter side decides: 400 by 300 in a room of 1000 by 600 gives min(2.5, 2) = 2. With
    // hardly any room, or a negative one, the result stays at 0.25 and the window is larger than
    // its room.
    const double scale = std::min(roomWidth / width, roomHeight / height);
    return std::clamp(scale, 0.25, MaxScale);
}

namespace {

constexpr char Svg[] = "http://www.w3.org/2000/svg";

val SvgElement(const char* tag)
{
    // Needs the SVG namespace: plain createElement would make an unknown HTML element, which draws
    // no shape.
    return Document().call<val>("createElementNS", std::string(Svg), std::string(tag));
}

void Attr(val e, const char* name, const std::string& value)
{
    e.call<void>("setAttribute", std::string(name), value);
}

// The view box equals the pixel size, so shapes are given in coordinates from 0 to size.
val Picture(int size)
{
    val svg = SvgElement("svg");
    Attr(svg, "viewBox", "0 0 " + std::to_string(size) + " " + std::to_string(size));
    Attr(svg, "width", std::to_string(size));
    Attr(svg, "height", std::to_string(size));
    Attr(svg, "aria-hidden", "true");
    Attr(svg, "focusable", "false");
    return svg;
}

}  // namespace

val TickGlyph()
{
    val svg = Picture(16);
    Attr(svg, "class", "tick");
    val path = SvgElement("path");
    Attr(path, "d", "M2.5 8.5 L6 12.5 L13.5 3.5");
    Attr(path, "fill", "none");
    Attr(path, "stroke", "rgb(0, 128, 0)");
    Attr(path, "stroke-width", "2.6");
    Attr(path, "stroke-linecap", "round");
    Attr(path, "stroke-linejoin", "round");
    svg.call<void>("appendChild", path);
    return svg;
}

val StopSign()
{
    val svg = Picture(32);
    Attr(svg, "class", "stop-sign");
    val octagon = SvgElement("polygon");
    Attr(octagon, "points", "10,1 22,1 31,10 31,22 22,31 10,31 1,22 1,10");
    Attr(octagon, "fill", "rgb(204, 0, 0)");
    Attr(octagon, "stroke", "rgb(128, 0, 0)");
    val cross = SvgElement("path");
    Attr(cross, "d", "M10 10 L22 22 M22 10 L10 22");
    Attr(cross, "stroke", "white");
    Attr(cross, "stroke-width", "3.5");
    Attr(cross, "stroke-linecap", "round");
    // SVG paints in document order: the cross comes second to lie on the octagon.
    svg.call<void>("appendChild", octagon);
    svg.call<void>("appendChild", cross);
    return svg;
}

}  // namespace forms
