/*
 * Shows one table at a time in rows of cells that are built once and refilled for each table asked
 * for. ShowTable and becoming visible both go through Cells first, so the pointer arrays are
 * filled before they are read. Menu keys and hiding while active are handed to the two callbacks,
 * run through Guarded; with no callback set, the window behaves as a plain widget.
 */
#include "qt/UReference.h"

#include <QKeyEvent>

#include "qt/Application.h"
#include "qt/WindowSetup.h"
#include "ui/Layout.h"

namespace forms {

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    ApplyDesign(this, ui::Form3Window(), WindowKind::Dialog);
    setWindowOpacity(ui::Form3Alpha / 255.0);
    // Closing the main window ends the program, whatever this one is doing.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm3::Cells()
{
    if (cellsMade_)
        return;
    cellsMade_ = true;
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        const std::vector<ui::ControlDesign> cells = ui::ReferenceRow(r);
        TPanel* row = PlacePanel(this, cells.front());
        // The first design is the row's own panel and the rest become its children, which is why
        // the lookups below search the row.
        for (std::size_t i = 1; i < cells.size(); ++i)
            PlacePanel(row, cells[i]);
        row_[r] = row;
        left_[r] = row->findChild<TPanel*>(QString::fromStdString(ui::LeftCellName(r)));
        middle_[r] = row->findChild<TPanel*>(QString::fromStdString(ui::MiddleCellName(r)));
        result_[r] = row->findChild<TPanel*>(QString::fromStdString(ui::ResultCellName(r)));
    }
}

void TForm3::ShowTable(int n)
{
    Cells();
    const std::vector<ui::ReferenceCells> rows = ui::ReferenceTexts(n);
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        // The texts count from 0 and the cell arrays from 1: row 12 takes rows[11].
        left_[r]->setText(QString::fromStdString(rows[r - 1].left));
        middle_[r]->setText(QString::fromStdString(rows[r - 1].middle));
        result_[r]->setText(QString::fromStdString(rows[r - 1].result));
        row_[r]->setAccessibleName(QString::fromStdString(rows[r - 1].line));  // one line, not four cells
    }
    show();
    raise();
    activateWindow();
}

void TForm3::FormKeyUp(QKeyEvent* event)
{
    // A held key also sends repeated releases; only the real one closes the window.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        close();  // only hides: the window lives until the program ends
}

void TForm3::keyReleaseEvent(QKeyEvent* event)
{
    Guarded([&] { FormKeyUp(event); });
    QWidget::keyReleaseEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with Alt is left out because AltGr can arrive as that pair.
    const bool menuKey =
        event->modifiers().testFlag(Qt::AltModifier) && !event->modifiers().testFlag(Qt::ControlModifier);
    bool opened = false;
    if (menuKey && OnMenuKey)
        Guarded([&] { opened = OnMenuKey(event); });
    if (opened) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm3::setVisible(bool visible)
{
    // Asked before hiding: by the time the window is hidden it is no longer active.
    if (visible)
        Cells();
    const bool hidingActive = !visible && isVisible() && isActiveWindow();
    QWidget::setVisible(visible);
    if (hidingActive && OnHiddenWhileActive)
        Guarded(OnHiddenWhileActive);
}

}  // namespace forms
