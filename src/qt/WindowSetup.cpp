#include "qt/WindowSetup.h"

#include <QApplication>
#include <QEvent>
#include <QResource>
#include <QScreen>
#include <QWindow>

#include "qt/Look.h"

namespace forms {

namespace {

// Centres its window on the first Show event; later ones leave the window
// where the user put it.
class CentreOnFirstShow : public QObject {
public:
    explicit CentreOnFirstShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!shown_ && watched == window_ && event->type() == QEvent::Show) {
            shown_ = true;
            CentreOnScreen(window_);
        }
        return false;
    }

private:
    QWidget* window_;
    bool shown_ = false;
};

}  // namespace

void ApplyDesign(QWidget* window, const ui::WindowDesign& design, WindowKind kind, bool fixedSize)
{
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= kind == WindowKind::Main ? Qt::Window | Qt::WindowMinimizeButtonHint : Qt::Dialog;
    window->setWindowFlags(flags);
    window->setObjectName(design.name);
    // Its menu bar and its controls that the design does not place mirrored
    // in a right-to-left language.
    window->setLayoutDirection(ui::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    window->setWindowTitle(QString::fromStdString(ui::Shown(design.caption)));
    if (fixedSize)
        window->setFixedSize(design.clientWidth, design.clientHeight);
    window->setFont(DesignFont(design.font));
    UseButtonFace(window);
    new CentreOnFirstShow(window);
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

QWidget* VisibleMainWindow()
{
    const QString mainName = QString::fromUtf8(ui::Form1Window().name);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == mainName && w->isVisible() && w->windowHandle())
            return w;
    }
    return nullptr;
}

void MakeTransientForMainWindow(QWidget* dialog)
{
    QWidget* w = VisibleMainWindow();
    if (w && w != dialog) {
        dialog->winId();  // makes the dialog's window, to carry the hint
        dialog->windowHandle()->setTransientParent(w->windowHandle());
    }
}

QIcon ApplicationIcon()
{
    // Raw pixels, so that no image decoder (and no image plugin) is loaded.
    QIcon icon;
    for (int size : {16, 32, 48, 128}) {
        const QByteArray pixels = QResource(QString(":/assets/icon-%1.rgba").arg(size)).uncompressedData();
        if (pixels.size() != size * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

}  // namespace forms
