#include "qt/Look.h"

namespace forms {

void InstallFontSubstitutes()
{
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    // Metric-compatible with the classic Windows sans.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

QFont DesignFont(const QString& family, int pixels, bool bold, bool underline)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont DesignFont(const ui::FontDesign& design)
{
    return DesignFont(ui::FaceName(design.face), design.pixels, design.bold, design.underline);
}

QColor ToQColor(const ui::Rgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

QColor ToQColor(ui::Colour colour, const QPalette& palette)
{
    switch (colour) {
    case ui::Colour::Blue: return ToQColor(ui::BlueRgb);
    case ui::Colour::Red: return ToQColor(ui::RedRgb);
    case ui::Colour::WindowText: break;
    }
    return palette.color(QPalette::WindowText);
}

void UseButtonFace(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

}  // namespace forms
