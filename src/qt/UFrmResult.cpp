/*
 * Shows the verdict on an answer in a modal dialog with one panel and one OK button. ShowResult
 * builds the dialog, fills the panel from the window logic's verdict and blocks until it is
 * closed. Keys reach either the button or the dialog itself, and both pass them through
 * VerdictKey, so the same rules hold wherever the focus is; what those rules leave to the toolkit
 * goes on to the Qt base class.
 */
#include "qt/UFrmResult.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "qt/WindowSetup.h"
#include "ui/Rules.h"

namespace forms {

namespace {

// Made once and shared by every verdict: a new icon per dialog would leave
// one more image in the pixmap cache after each answer. Drawn at the
// screen's pixel ratio so that it is sharp on high-density screens.
const QIcon& TickGlyph()
{
    static QIcon* glyph = nullptr;
    if (!glyph) {
        const qreal ratio = qApp->devicePixelRatio();
        // At a pixel ratio of 2 this is 32 x 32 real pixels. With the ratio set on the pixmap
        // before painting, the coordinates below still run from 0 to 16.
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.0, 12.5);
        tick.lineTo(13.5, 3.5);
        p.drawPath(tick);
        // The painter must let go of the pixmap before the icon takes its copy.
        p.end();
        glyph = new QIcon(pixmap);
        // Gone with the application, before the pixmap's platform is.
        qAddPostRoutine([] {
            delete glyph;
            // Cleared so that a later call would draw the glyph anew instead of using a deleted
            // one.
            glyph = nullptr;
        });
    }
    return *glyph;
}

// A key of the verdict dialog, done as the window logic says; false where
// the toolkit is to handle it.
bool VerdictKey(QKeyEvent* event, QAbstractButton* ok)
{
    using ui::VerdictInput;
    const int key = event->key();
    const VerdictInput input = key == Qt::Key_Return || key == Qt::Key_Enter ? VerdictInput::Enter
                               : key == Qt::Key_Space                        ? VerdictInput::Space
                               : key == Qt::Key_Escape                       ? VerdictInput::Escape
                                                                             : VerdictInput::Other;
    const Qt::KeyboardModifiers m = event->modifiers();
    const ui::HeldModifiers held{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                                 m.testFlag(Qt::AltModifier)};
    switch (ui::VerdictDialogAction(input, held)) {
    case ui::VerdictAction::PressOk:
        // A key still held down from before the dialog opened repeats into it. Such repeats are
        // swallowed, so that they cannot dismiss a verdict before it is read.
        if (!event->isAutoRepeat())
            ok->click();
        break;
    case ui::VerdictAction::Close:
    case ui::VerdictAction::Nothing: break;
    case ui::VerdictAction::Toolkit: return false;
    }
    // Stops the key here: passed on, it would reach the dialog after the button and be handled
    // twice.
    event->accept();
    return true;
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    setIcon(TickGlyph());
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    if (!VerdictKey(event, this))
        QPushButton::keyPressEvent(event);
}

TFrmResult::TFrmResult(QWidget* parent) : QDialog(parent)
{
    // Comes before the controls, because ShownLeft works from the dialog's width.
    ApplyDesign(this, ui::FrmResultWindow(), WindowKind::Dialog);

    // The design must hold one button and one other control: the other methods and ShowResult use
    // both pointers without a check.
    for (const ui::ControlDesign& c : ui::FrmResultControls()) {
        if (c.kind == ui::Kind::Button) {
            BitBtn1 = new TBitBtn(this);
            BitBtn1->setObjectName(QString::fromStdString(c.name));
            BitBtn1->setGeometry(ui::ShownLeft(c, width()), c.top, c.width, c.height);
            BitBtn1->setText(QString::fromStdString(ui::Shown(c.text)));
            BitBtn1->setDefault(true);
            connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
        } else {
            Panel1 = PlacePanel(this, c);
        }
    }
}

void TFrmResult::keyPressEvent(QKeyEvent* event)
{
    if (!VerdictKey(event, BitBtn1))
        QDialog::keyPressEvent(event);
}

void TFrmResult::closeEvent(QCloseEvent* event)
{
    // The close box is put to the same window logic as the keys; an ignored event leaves the
    // dialog open.
    if (ui::VerdictDialogAction(ui::VerdictInput::CloseBox, {}) == ui::VerdictAction::Close)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TFrmResult::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With the focus on the button, keys go to TBitBtn first.
    BitBtn1->setFocus();
}

void ShowResult(int product, int answer, const QString& leftText, const QString& rightText)
{
    TFrmResult dialog;  // no owner, gone when this returns
    const ui::VerdictLook verdict = ui::VerdictFor(product, answer, leftText.toStdString(), rightText.toStdString());
    dialog.Panel1->setText(QString::fromStdString(verdict.text));
    dialog.Panel1->SetTextColor(ToQColor(verdict.colour));
    // Set while the dialog is still hidden, since Qt does not apply a new modality to a visible
    // window.
    dialog.setWindowModality(Qt::ApplicationModal);
    MakeTransientForMainWindow(&dialog);
    // Runs its own event loop until the dialog closes. The result code is dropped, as there is
    // nothing to choose.
    dialog.exec();
}

}  // namespace forms
