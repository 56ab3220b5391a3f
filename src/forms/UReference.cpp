/*
 * Shows one times table, rows 1 to 12, in a small window that is built once and refilled by each
 * ShowTable. The constructor lays out the rows with their fixed factors; ShowTable writes the
 * other factor, computes the results and brings the window to the front. Alt keys and the moment
 * of hiding go out through two hooks, OnMenuKey and OnHiddenWhileActive, which may be left unset.
 */
#include "UReference.h"

#include <QKeyEvent>

#include "IntText.h"

namespace forms {

namespace {

struct RowNames {
    const char* row;
    const char* times;
    const char* equals;
};

// Row 1 at the top down to row 12.
constexpr RowNames Rows[12] = {
    {"Panel1", "x1", "i1"},          {"Panel62", "Panel63", "Panel66"}, {"Panel56", "Panel57", "Panel60"},
    {"Panel50", "Panel51", "Panel54"}, {"Panel44", "Panel45", "Panel48"}, {"Panel38", "Panel39", "Panel42"},
    {"Panel32", "Panel33", "Panel36"}, {"Panel26", "Panel27", "Panel30"}, {"Panel20", "Panel21", "Panel24"},
    {"Panel14", "Panel15", "Panel18"}, {"Panel8", "Panel9", "Panel12"},   {"Panel2", "Panel3", "Panel6"},
};

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("Form3");
    setWindowTitle("Reference Table");
    setFixedSize(188, 360);
    setFont(SansFont(11));
    UseButtonFace(this);
    setWindowOpacity(200.0 / 255.0);
    // Closing the main window ends the program, whatever this one is doing.
    setAttribute(Qt::WA_QuitOnClose, false);

    const QFont cell = ComicFont(11, true);
    // Rows counts from 0, but left_, middle_ and result_ are filled from 1, so their index is the
    // row's factor. Row r starts at (r - 1) * 30: row 12 at 330, ending at 360, the window's
    // height.
    for (int r = 1; r <= 12; ++r) {
        const RowNames& names = Rows[r - 1];
        auto* row = Place<TPanel>(this, names.row, 0, (r - 1) * 30, 188, 30);
        const QString n = QString::number(r);

        left_[r] = Place<TPanel>(row, qPrintable("p1" + n), 24, 2, 24, 24);
        left_[r]->setFont(cell);
        left_[r]->SetTextColor(Blue);

        auto* times = Place<TPanel>(row, names.times, 53, 3, 33, 25);
        times->SetBevel(TPanel::Bevel::None);
        times->setFont(cell);
        times->setText("X");

        middle_[r] = Place<TPanel>(row, qPrintable("p2" + n), r == 9 ? 90 : 89, 2, 24, 24);
        middle_[r]->setFont(cell);
        middle_[r]->SetTextColor(Blue);
        middle_[r]->setText(n);

        auto* equals = Place<TPanel>(row, names.equals, 115, 0, 23, 25);
        equals->SetBevel(TPanel::Bevel::None);
        equals->setFont(ComicFont(21, true));
        equals->setText("=");

        result_[r] = Place<TPanel>(row, qPrintable("p3" + n), 139, 3, 24, 24);
        result_[r]->setFont(SansFont(11, true));
    }
}

void TForm3::ShowTable(int n)
{
    const QString table = QString::number(n);
    for (int r = 1; r <= 12; ++r)
        left_[r]->setText(table);
    for (int r = 1; r <= 12; ++r) {
        // Multiplies the texts on show, so left_ must be filled before this loop. For n = 7, row 8
        // reads "7" and "8" and shows 56.
        const auto product = quiz::StrToInt(left_[r]->text().toStdString()) * quiz::StrToInt(middle_[r]->text().toStdString());
        result_[r]->setText(QString::number(product));
    }
    show();
    raise();
    activateWindow();
}

void TForm3::FormKeyUp(QKeyEvent* event)
{
    // A held key can send releases marked as auto-repeat; only the real one closes.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        close();  // only hides: the window lives until the program ends
}

void TForm3::keyReleaseEvent(QKeyEvent* event)
{
    FormKeyUp(event);
    QWidget::keyReleaseEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // AltGr can arrive as Ctrl+Alt, so Ctrl rules a menu key out.
    const bool menuKey = event->modifiers().testFlag(Qt::AltModifier) &&
                         !event->modifiers().testFlag(Qt::ControlModifier);
    if (menuKey && OnMenuKey && OnMenuKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm3::showEvent(QShowEvent* event)
{
    // Centres on the first show only; later shows leave the position alone.
    if (!placed_) {
        placed_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TForm3::setVisible(bool visible)
{
    // Asked before hiding: by the time the window is hidden it is no longer active.
    const bool hidingActive = !visible && isVisible() && isActiveWindow();
    QWidget::setVisible(visible);
    // Called after the hiding, so that the hook can activate another window.
    if (hidingActive && OnHiddenWhileActive)
        OnHiddenWhileActive();
}

}  // namespace forms
