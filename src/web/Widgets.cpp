/*
 * Builds a panel, label, progress bar or picture as a page element, starting from Place, which
 * fixes position, size, id and reading direction. The control's own code then replaces the class
 * and adds its look and content, so Place has to run first. Panel text goes through SetText into
 * Fit, which measures it on the page and squeezes it when it is too wide. Clicks on the label and
 * the picture reach the OnClick held in the caller's struct.
 */
#include "web/Widgets.h"

#include "ui/Rules.h"
#include "web/Accessible.h"
#include "web/Application.h"
#include "web/Look.h"

namespace forms {

namespace {

std::string Px(int v)
{
    return std::to_string(v) + "px";
}

// An alignment as it shows (ui::ShownAlign), in a flex box of the
// control's direction, whose start is its right in a right-to-left one.
const char* JustifyOf(const ui::ControlDesign& c)
{
    // Flex start is the right edge in a right-to-left control, so the sides swap: a LeftMiddle
    // text there gets flex-end, which is its left edge.
    const bool rtl = ui::ShownRightToLeft(c);
    switch (ui::ShownAlign(c)) {
    case ui::Align::LeftMiddle:
    case ui::Align::TopLeft: return rtl ? "flex-end" : "flex-start";
    case ui::Align::RightMiddle:
    case ui::Align::TopRight: return rtl ? "flex-start" : "flex-end";
    case ui::Align::Centre: break;
    }
    return "center";
}

// Where a narrowed text keeps its place: its aligned side.
const char* OriginOf(ui::Align align)
{
    // transform-origin names physical sides, so unlike JustifyOf this needs no swap for
    // right-to-left controls.
    switch (align) {
    case ui::Align::LeftMiddle:
    case ui::Align::TopLeft: return "left center";
    case ui::Align::RightMiddle:
    case ui::Align::TopRight: return "right center";
    case ui::Align::Centre: break;
    }
    return "center";
}

bool Top(ui::Align align)
{
    return align == ui::Align::TopLeft || align == ui::Align::TopRight;
}

}  // namespace

val Place(val parent, const ui::ControlDesign& c, int parentWidth, const char* tag)
{
    val e = forms::Element(tag, "control");
    e.set("id", c.name);
    val style = e["style"];
    style.set("left", Px(ui::ShownLeft(c, parentWidth)));
    style.set("top", Px(c.top));
    style.set("width", Px(c.width));
    style.set("height", Px(c.height));
    // Decides which side flex-start means, so it must come from the same ui::ShownRightToLeft that
    // JustifyOf asks.
    e.set("dir", std::string(ui::ShownRightToLeft(c) ? "rtl" : "ltr"));
    parent.call<void>("appendChild", e);
    return e;
}

TPanel::TPanel(val parent, const ui::ControlDesign& c, int parentWidth)
    : design_(c), root_(Place(parent, c, parentWidth))
{
    // Replaces the class that Place gave, so the word control is repeated to keep it.
    root_.call<void>("setAttribute", std::string("class"),
                     std::string("control panel") + (c.bevel == ui::Bevel::Raised ? " raised" : ""));
    SetFont(root_, c.font);
    root_["style"].set("color", CssColour(c.colour));
    const ui::Align align = ui::ShownAlign(c);
    root_["style"].set("justifyContent", std::string(JustifyOf(c)));
    root_["style"].set("alignItems", std::string(Top(align) ? "flex-start" : "center"));
    text_element_ = forms::Element("span", "panel-text");
    text_element_["style"].set("transformOrigin", std::string(OriginOf(align)));
    root_.call<void>("appendChild", text_element_);
    if (!c.text.empty())
        SetText(ui::ShownText(c));
}

void TPanel::SetText(const std::string& text)
{
    text_ = text;
    text_element_.set("textContent", text);
    Fit();
}

void TPanel::SetTextColor(const std::string& cssColour)
{
    root_["style"].set("color", cssColour);
}

void TPanel::Fit()
{
    // Measured at its natural width, before any narrowing.
    text_element_["style"].set("transform", std::string(""));
    // An element that is not laid out, being hidden or off the page, measures 0 here, so Fit must
    // run again once the panel shows.
    const int width = text_element_["offsetWidth"].as<int>();
    // A percentage: 80 becomes scaleX(0.800000), while 100 or more leaves the transform cleared,
    // so a short text drops the narrowing of a longer one before it.
    const int stretch = ui::FitStretch(width, ui::TextRoom(design_.bevel, design_.width));
    if (stretch < 100)
        text_element_["style"].set("transform", "scaleX(" + std::to_string(stretch / 100.0) + ")");
}

void PlaceLabel(TLabel& label, val parent, const ui::ControlDesign& c, int parentWidth)
{
    label.element = Place(parent, c, parentWidth);
    label.element.call<void>("setAttribute", std::string("class"), std::string("control label"));
    SetFont(label.element, c.font);
    label.element["style"].set("color", CssColour(c.colour));
    label.element["style"].set("justifyContent", std::string(JustifyOf(c)));
    label.element.set("textContent", ui::SponsorCaption());
    SetRole(label.element, "link");
    // Holds a reference to label, so the struct must stay at its address for as long as the
    // element can be clicked. OnClick may be set or changed later; while it is empty, clicks do
    // nothing.
    Listen(label.element, "click", [&label](val) {
        if (label.OnClick)
            label.OnClick();
    });
}

TProgressBar::TProgressBar(val parent, const ui::ControlDesign& c, int parentWidth)
    : root_(Place(parent, c, parentWidth))
{
    root_.call<void>("setAttribute", std::string("class"), std::string("control progress"));
    // The window's direction: filled from the right in a mirrored window.
    root_.set("dir", std::string(ui::RightToLeft() ? "rtl" : "ltr"));
    SetRole(root_, "progressbar");
    root_.call<void>("setAttribute", std::string("aria-valuemin"), std::string("0"));
    fill_ = forms::Element("div", "progress-fill");
    root_.call<void>("appendChild", fill_);
    SetRange(0, 0);
}

void TProgressBar::SetRange(long long maximum, long long position)
{
    // A maximum of 0 gives an empty bar instead of a division by zero; 3 of 12 gives a width of
    // 25%.
    const double share = maximum > 0 ? static_cast<double>(position) / static_cast<double>(maximum) : 0.0;
    fill_["style"].set("width", std::to_string(share * 100) + "%");
    root_.call<void>("setAttribute", std::string("aria-valuemax"), std::to_string(maximum));
    root_.call<void>("setAttribute", std::string("aria-valuenow"), std::to_string(position));
    root_.call<void>("setAttribute", std::string("aria-valuetext"), ui::ProgressValueText(position, maximum));
}

void PlaceImage(TImage& image, val parent, const ui::ControlDesign& c, int parentWidth, const std::string& source)
{
    image.element = Place(parent, c, parentWidth, "img");
    image.element.call<void>("setAttribute", std::string("class"), std::string("control picture"));
    image.element.set("src", source);
    image.element.set("alt", ui::SponsorPictureName());
    // Keeps a press and drag from starting the browser's own image drag.
    image.element.set("draggable", false);
    SetRole(image.element, "link");
    Listen(image.element, "click", [&image](val) {
        if (image.OnClick)
            image.OnClick();
    });
}

}  // namespace forms
