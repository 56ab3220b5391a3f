// The translucent panel that lists one whole table, beside the page: it
// blocks nothing, and Esc (released) hides it.
#pragma once

#include <functional>

#include "quiz/Quiz.h"
#include "web/Widgets.h"
#include "web/WindowSetup.h"

namespace forms {

class TForm3 {
public:
    TForm3();
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    // Fills the rows with n x 1 .. n x 12 and brings the panel to the front,
    // with the keyboard.
    void ShowTable(int n);
    void Hide();
    bool Shown() const { return window_.Shown(); }
    val Element() const { return window_.Root(); }

    // Called when the panel hides while it has the keyboard.
    std::function<void()> OnHiddenWhileActive;

private:
    void FormKeyUp(val event);
    // The 72 cells are made when first needed, not with the hidden panel at
    // start-up.
    void Cells();
    bool cellsMade_ = false;

    TWindow window_;
    quiz::PerTable<TPanel> row_{};
    quiz::PerTable<TPanel> left_{};
    quiz::PerTable<TPanel> middle_{};
    quiz::PerTable<TPanel> result_{};
    std::vector<TPanel> signs_;
};

}  // namespace forms
