/*
 * Puts the design's fonts and colours into Qt terms and adjusts the platform's style in a few
 * places. TStyle is a proxy: it steps in for the overflow icons, mirrored button labels and
 * certain menu underlines, and hands the rest to the style it wraps. The free functions serve the
 * windows: DesignFont gives fonts from a shared cache, and the colour functions change one palette
 * role of a widget and leave its other roles alone.
 */
#include "qt/Look.h"

#include <cstdint>

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

#include "ui/Menus.h"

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

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // Only a right-to-left button with both a glyph and a text needs its own drawing; with
        // just one of them there is nothing to set side by side.
        if (element == CE_PushButtonLabel && button && button->direction == Qt::RightToLeft && !button->icon.isNull() &&
            !button->text.isEmpty()) {
            DrawMirroredLabel(*button, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Qt draws an underlined letter on its own, unjoined: a menu item
        // whose key's letter joins its word shows the word whole instead
        // (the key still works).
        if (hint == SH_UnderlineShortcut) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                // A menu item's text carries its shortcut after a tab, so only the label before
                // the tab is tested. Returning 0 turns the underline off for this item alone.
                if (ui::AccessKeyCutsWord(item->text.section('\t', 0, 0).toStdString()))
                    return 0;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    // Qt sets a mirrored button's text against its left edge, the glyph in
    // the middle: here both are centred together, the glyph at the right.
    void DrawMirroredLabel(const QStyleOptionButton& button, QPainter* painter, const QWidget* widget) const
    {
        QRect room = button.rect;
        // A pressed or checked button moves its label by the style's own offsets, as the style's
        // other buttons do.
        if (button.state & (State_Sunken | State_On))
            room.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, &button, widget),
                           proxy()->pixelMetric(PM_ButtonShiftVertical, &button, widget));
        const bool enabled = button.state & State_Enabled;
        QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
        if (mode == QIcon::Normal && (button.state & State_HasFocus))
            mode = QIcon::Active;
        const QIcon::State state = (button.state & State_On) ? QIcon::On : QIcon::Off;
        QString shown = button.text;
        // Makes the text as it will be seen, for measuring only. Each doubled ampersand is parked
        // as character 1 while the single ones, which mark the access key, are removed: "Save &&
        // &Close" becomes "Save & Close".
        shown.replace("&&", QChar(1)).remove('&').replace(QChar(1), "&");
        const int textWidth = button.fontMetrics.horizontalAdvance(shown);
        const int gap = 4;
        const int width = textWidth + gap + button.iconSize.width();
        // Centres text, gap and glyph as one block. In a room 100 wide starting at 0, a text of 30
        // and a glyph of 16 make 50: the text starts at 25 and the glyph at 59.
        const int left = room.left() + (room.width() - width) / 2;
        const QRect textRect(left, room.top(), textWidth, room.height());
        const QRect iconRect(left + textWidth + gap, room.top() + (room.height() - button.iconSize.height()) / 2,
                             button.iconSize.width(), button.iconSize.height());
        button.icon.paint(painter, iconRect, Qt::AlignCenter, mode, state);
        // Without AlignAbsolute, Qt would swap left for right in a right-to-left layout. The
        // rectangle is already placed, so the text must keep to its left edge.
        int flags = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // Asked through the proxy so that the outermost style decides. Hiding the mnemonic still
        // strips the ampersand from the drawn text.
        if (!proxy()->styleHint(SH_UnderlineShortcut, &button, widget))
            flags = (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, textRect, flags, button.palette, enabled, button.text, QPalette::ButtonText);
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
    // Looked up on each call, so that the cache is keyed by the face really drawn and not by the
    // design's name for it; another face gets an entry of its own.
    const QString face = QString::fromUtf8(ui::ShownFaceName(design.face, ui::Platform::Debian));
    // The size goes in as the one character with that code. The last three characters are thus
    // always size, weight and underline, and two different fonts cannot share a key.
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
    // Blue and red are fixed, while WindowText is taken from the palette passed in and so follows
    // the user's colour scheme.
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
    // A child widget does not paint its own background unless told to, so the palette change alone
    // could stay unseen.
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    // Without a colour group named, this sets the active, inactive and disabled colours alike.
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

}  // namespace forms
