// How the windows look: the design's fonts and colours in Qt terms.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "ui/Layout.h"

namespace forms {

// The pure colours, and a design colour as this toolkit paints it.
QColor ToQColor(const ui::Rgb& rgb);
QColor ToQColor(ui::Colour colour, const QPalette& palette);

// The platform's style as it is, but without the menu bar's overflow
// button icon, which the menu bar (always wide enough) never shows: the
// style would load it, and with it every image plugin, at start-up.
void InstallStyle();

// A design font: the face that draws it in the language in use on Linux,
// with a character height (without internal leading) of the design's pixels.
QFont DesignFont(const ui::FontDesign& design);

// Paints the face of a window or control in the system's button-face colour.
void UseButtonFace(QWidget* w);

// Sets the colour a control draws its text in.
void SetTextColor(QWidget* w, const QColor& color);

}  // namespace forms
