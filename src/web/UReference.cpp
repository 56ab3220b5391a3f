/*
 * Shows a multiplication table in a window that is built once and then refilled. ShowTable makes
 * the cells on its first call, writes the texts for the table asked for, and takes the keyboard;
 * Hide gives the keyboard up but keeps the cells for the next call. The panel arrays are indexed
 * by row from 1.
 */
#include "web/UReference.h"

#include "web/Accessible.h"
#include "web/Application.h"

namespace forms {

TForm3::TForm3() : window_(ui::Form3Window(), WindowKind::Dialog)
{
    window_.Root().call<void>("setAttribute", std::string("class"), std::string("window reference"));
    SetRole(window_.Root(), "dialog");  // not modal: the page stays usable beside it
    // CSS wants 0 to 1, so an alpha of 204 would give 0.8; dividing by 255.0 avoids integer
    // division.
    window_.Root()["style"].set("opacity", std::to_string(ui::Form3Alpha / 255.0));
    // Lets ShowTable focus the root by script, while Tab passes it by.
    window_.Root().set("tabIndex", -1);
    window_.OnClose = [this] { Hide(); };
    window_.Listen(window_.Root(), "keyup", [this](val e) { FormKeyUp(e); });
}

void TForm3::Cells()
{
    if (cellsMade_)
        return;
    cellsMade_ = true;
    const int width = ui::Form3Window().clientWidth;
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        // The first entry is the row's own panel; the others lie inside it and are placed against
        // its width, not the window's.
        const std::vector<ui::ControlDesign> cells = ui::ReferenceRow(r);
        row_[r] = TPanel(window_.Client(), cells.front(), width);
        SetRole(row_[r].Element(), "listitem");
        const int rowWidth = cells.front().width;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            TPanel cell(row_[r].Element(), cells[i], rowWidth);
            HideFromReader(cell.Element());  // the row reads as one line
            // Sorted by design name: these three are refilled for each table, while the signs keep
            // their text.
            if (cells[i].name == ui::LeftCellName(r))
                left_[r] = cell;
            else if (cells[i].name == ui::MiddleCellName(r))
                middle_[r] = cell;
            else if (cells[i].name == ui::ResultCellName(r))
                result_[r] = cell;
            else
                signs_.push_back(cell);
        }
    }
    SetRole(window_.Client(), "list");
}

void TForm3::ShowTable(int n)
{
    window_.Show();
    Cells();
    const std::vector<ui::ReferenceCells> rows = ui::ReferenceTexts(n);
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        // Rows count from 1 but the texts from 0: row 1 takes rows[0].
        left_[r].SetText(rows[r - 1].left);
        middle_[r].SetText(rows[r - 1].middle);
        result_[r].SetText(rows[r - 1].result);
        SetName(row_[r].Element(), rows[r - 1].line);
    }
    // In front, with the keyboard: typing no longer reaches the answer box.
    Document()["body"].call<void>("appendChild", window_.Root());
    // Focus comes after the move, since moving an element in the page drops its focus.
    window_.Root().call<void>("focus");
}

void TForm3::Hide()
{
    const val active = Document()["activeElement"];
    // Asked before hiding, which takes the focus away. A learner typing elsewhere is then left
    // undisturbed.
    const bool hadKeyboard = window_.Root().call<bool>("contains", active);
    window_.Hide();
    if (hadKeyboard && OnHiddenWhileActive)
        OnHiddenWhileActive();
}

void TForm3::FormKeyUp(val e)
{
    if (e["key"].as<std::string>() == "Escape")
        Hide();  // only hides: the panel lives until the page goes
}

}  // namespace forms
