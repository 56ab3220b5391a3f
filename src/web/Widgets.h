// The small set of controls the three windows are built from, as elements
// of the page placed at their design positions.
#pragma once

#include <functional>
#include <string>

#include <emscripten/val.h>

#include "ui/Layout.h"

namespace forms {

using emscripten::val;

// An element at a design position and size inside parent, whose client
// area is parentWidth design pixels wide: placed where the learner sees it
// (ui::ShownLeft: mirrored in a right-to-left window) and laid out in its
// own direction (a sum's parts in the sums').
val Place(val parent, const ui::ControlDesign& design, int parentWidth, const char* tag = "div");

// A panel: its text over the button face, centred or as designed, with a
// one-pixel raised bevel or none; a text too wide for it is narrowed by the
// text-fit rule.
class TPanel {
public:
    TPanel() = default;
    TPanel(val parent, const ui::ControlDesign& design, int parentWidth);
    val Element() const { return root_; }
    void SetText(const std::string& text);
    std::string Text() const { return text_; }
    void SetTextColor(const std::string& cssColour);
    // Narrows the text again (after the panel was hidden while it was set).
    void Fit();

private:
    ui::ControlDesign design_;
    val root_ = val::undefined(), text_element_ = val::undefined();
    std::string text_;
};

// A label that reports clicks (and taps).
struct TLabel {
    val element = val::undefined();
    std::function<void()> OnClick;
};
void PlaceLabel(TLabel& label, val parent, const ui::ControlDesign& design, int parentWidth);

// A progress bar: the share of maximum that position is, filled from the
// window's reading side, with no text.
class TProgressBar {
public:
    TProgressBar() = default;
    TProgressBar(val parent, const ui::ControlDesign& design, int parentWidth);
    val Element() const { return root_; }
    void SetRange(long long maximum, long long position);

private:
    val root_ = val::undefined(), fill_ = val::undefined();
};

// The sponsor picture, stretched to its box, reporting clicks.
struct TImage {
    val element = val::undefined();
    std::function<void()> OnClick;
};
void PlaceImage(TImage& image, val parent, const ui::ControlDesign& design, int parentWidth, const std::string& source);

}  // namespace forms
