#include "qt/Look.h"

#include <cstdint>

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace forms {

namespace {

class TStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return QIcon();
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

QFont MakeFont(const QString& family, int pixels, bool bold, bool underline)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    // The stand-in faces hold every character the windows show: no list of
    // fallback faces to build (fontconfig's costliest query at start-up).
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

void InstallStyle()
{
    QApplication::setStyle(new TStyle);  // the application owns it
}

QFont DesignFont(const ui::FontDesign& design)
{
    // Each font made once and shared: one font engine per face and size.
    static QHash<QString, QFont> made;
    const QString face = QString::fromUtf8(ui::ShownFaceName(design.face, ui::Platform::Debian));
    const QString key =
        face + QChar(design.pixels) + QChar(design.bold ? 'b' : '-') + QChar(design.underline ? 'u' : '-');
    auto it = made.find(key);
    if (it == made.end())
        it = made.insert(key, MakeFont(face, design.pixels, design.bold, design.underline));
    return *it;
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
