// The translucent side window that lists one whole table.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "qt/Widgets.h"

namespace forms {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Fills the rows with n x 1 .. n x 12 and brings the window to the front.
    void ShowTable(int n);
    void setVisible(bool visible) override;

    // Cells of row r (1..12): left (the table), middle (r), result.
    TPanel* Left(int r) { return Cells(), left_[r]; }
    TPanel* Middle(int r) { return Cells(), middle_[r]; }
    TPanel* Result(int r) { return Cells(), result_[r]; }

    // Called when the window hides while it is the active one.
    std::function<void()> OnHiddenWhileActive;
    // Called for Alt with a key, which belongs to the main window's menus.
    std::function<bool(QKeyEvent*)> OnMenuKey;

protected:
    void FormKeyUp(QKeyEvent* event);
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The 72 cells are made when first needed, not with the hidden window
    // at start-up.
    void Cells();

    bool cellsMade_ = false;
    quiz::PerTable<TPanel*> row_{};
    quiz::PerTable<TPanel*> left_{};
    quiz::PerTable<TPanel*> middle_{};
    quiz::PerTable<TPanel*> result_{};
};

}  // namespace forms
