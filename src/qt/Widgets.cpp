#include "qt/Widgets.h"

#include <QFile>
#include <QtMath>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include "qt/Application.h"
#include "picture/Jpeg.h"
#include "ui/Rules.h"

namespace forms {

namespace {

// A left-button release inside the control: what counts as a click.
bool IsClick(const QWidget* w, const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && w->rect().contains(event->position().toPoint());
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setIndent(0);
    SetBevel(Bevel::Raised);
    // The face shows through from the window, which paints it once for all
    // of its panels.
}

void TPanel::SetBevel(Bevel bevel)
{
    if (bevel == Bevel::Raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void TPanel::SetTextColor(const QColor& color)
{
    forms::SetTextColor(this, color);
}

QColor TPanel::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

void TPanel::Dress(const ui::ControlDesign& design)
{
    SetBevel(design.bevel == ui::Bevel::Raised ? Bevel::Raised : Bevel::None);
    setFont(DesignFont(design.font));
    if (design.colour != ui::Colour::WindowText)
        SetTextColor(ToQColor(design.colour, palette()));
    setAlignment(ToQtAlignment(ui::ShownAlign(design)));
    setText(QString::fromStdString(ui::ShownText(design)));
}

Qt::Alignment ToQtAlignment(ui::Align align)
{
    switch (align) {
    case ui::Align::LeftMiddle: return Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter;
    case ui::Align::TopLeft: return Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop;
    case ui::Align::RightMiddle: return Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    case ui::Align::TopRight: return Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop;
    case ui::Align::Centre: break;
    }
    return Qt::AlignCenter;
}

QFont FitFont(const QFont& font, const QString& text, int room)
{
    QFont fitted = font;
    // Short texts fit whatever their letters: no need to lay them out.
    if (QFontMetrics(fitted).maxWidth() * static_cast<int>(text.size()) <= room)
        return fitted;
    const int stretch = ui::FittedStretch(QFontMetrics(fitted).horizontalAdvance(text), room, [&](int s) {
        fitted.setStretch(s);
        return QFontMetrics(fitted).horizontalAdvance(text);
    });
    if (stretch < 100)
        fitted.setStretch(stretch);
    return fitted;
}

QFont TPanel::FittedFont() const
{
    return FitFont(font(), text(),
                   ui::TextRoom(frameStyle() == QFrame::NoFrame ? ui::Bevel::None : ui::Bevel::Raised, width()));
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(FittedFont());
    painter.setPen(palette().color(QPalette::WindowText));
    // Unclipped: a text too wide would show on the bevel, not lose its end.
    painter.drawText(contentsRect().adjusted(1, 0, -1, 0), static_cast<int>(alignment()) | Qt::TextDontClip, text());
}

TPanel* PlacePanel(QWidget* parent, const ui::ControlDesign& design)
{
    auto* panel = Place<TPanel>(parent, design);
    panel->Dress(design);
    return panel;
}

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QFont TLabel::FittedFont() const
{
    return FitFont(font(), text(), contentsRect().width());
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = FittedFont();
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // A stand-in face whose line is taller than the designed one (room for
    // accents above, deep descenders below) is centred on the line, so its
    // descenders and the underline stay inside.
    Qt::Alignment align = alignment();
    if (QFontMetrics(font).height() > contentsRect().height())
        align = (align & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
    painter.drawText(contentsRect(), static_cast<int>(align) | Qt::TextDontClip, text());
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (IsClick(this, event) && OnClick)
        Guarded(OnClick);
}

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 0);
    setValue(0);
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    if (option.minimum == option.maximum) {
        // An empty range means nothing answered yet: an empty bar, not a busy one.
        option.maximum = option.minimum + 1;
        option.progress = option.minimum;
    }
    // Nothing right yet: the groove alone (the style would draw a sliver of
    // bar at a mirrored bar's far end).
    if (option.progress <= option.minimum) {
        painter.drawControl(QStyle::CE_ProgressBarGroove, option);
        return;
    }
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
}

void TImage::SetJpeg(QByteArray jpeg)
{
    jpeg_ = std::move(jpeg);
    bitmap_ = QImage();
    decoded_ = false;
    update();
}

void TImage::SetJpegResource(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        SetJpeg(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size()));
    else
        SetJpeg(resource.uncompressedData());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!decoded_) {
        decoded_ = true;
        picture::RgbImage image;
        // Decoded no larger than it needs to be to cover the box it fills.
        const qreal ratio = devicePixelRatioF();
        if (picture::DecodeJpeg(reinterpret_cast<const std::uint8_t*>(jpeg_.constData()),
                                static_cast<std::size_t>(jpeg_.size()), image, qCeil(width() * ratio),
                                qCeil(height() * ratio)))
            bitmap_ =
                QImage(image.pixels.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888).copy();
        jpeg_.clear();
    }
    if (!bitmap_.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), bitmap_);
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (IsClick(this, event) && OnClick)
        Guarded(OnClick);
}

}  // namespace forms
