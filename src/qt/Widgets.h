// The small set of controls the three windows are built from.
#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "qt/Look.h"
#include "ui/Layout.h"

namespace forms {

// Creates a child at a design position and size, never taking the focus.
template <class T, class... Args>
T* Place(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args)
{
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    w->setGeometry(left, top, width, height);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}
// Placed where the learner sees it (ui::ShownLeft: mirrored in a
// right-to-left window, which Qt does not do for a widget's geometry), and
// laid out in its own direction (a sum's parts in the sums').
template <class T, class... Args> T* Place(QWidget* parent, const ui::ControlDesign& c, Args&&... args)
{
    T* w = Place<T>(parent, c.name.c_str(), ui::ShownLeft(c, parent->width()), c.top, c.width, c.height,
                    std::forward<Args>(args)...);
    w->setLayoutDirection(ui::ShownRightToLeft(c) ? Qt::RightToLeft : Qt::LeftToRight);
    return w;
}

// A design alignment as Qt takes it: as it shows, whatever the direction.
Qt::Alignment ToQtAlignment(ui::Align align);

// The font, narrowed where need be by the text-fit rule, in which text fits
// room pixels.
QFont FitFont(const QFont& font, const QString& text, int room);

// A panel: centred text over the button face, with a one-pixel raised bevel
// or none.
class TPanel : public QLabel {
    Q_OBJECT
public:
    enum class Bevel { Raised, None };
    explicit TPanel(QWidget* parent = nullptr);
    void SetBevel(Bevel bevel);
    void SetTextColor(const QColor& color);
    QColor TextColor() const;
    // Bevel, font, colour, alignment and text as the design gives them.
    void Dress(const ui::ControlDesign& design);
    // The font the text is drawn in: the panel's own, narrowed where the
    // text would not fit between the bevels at its designed size.
    QFont FittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A panel for design, dressed as designed.
TPanel* PlacePanel(QWidget* parent, const ui::ControlDesign& design);

// A label that reports left clicks.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    std::function<void()> OnClick;
    // Its font, narrowed where the text would not fit the label's width.
    QFont FittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A progress bar that shows no text and an empty bar while its range is
// empty (Qt would animate a busy bar there).
class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A JPEG picture, decoded the first time it is drawn and stretched to fit.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    void SetJpeg(QByteArray jpeg);
    // Uses an embedded resource without copying it.
    void SetJpegResource(const QString& path);
    bool Decoded() const { return decoded_; }
    const QImage& Bitmap() const { return bitmap_; }
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QByteArray jpeg_;
    QImage bitmap_;
    bool decoded_ = false;
};

}  // namespace forms
