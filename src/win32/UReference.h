// The translucent side window that lists one whole table.
#pragma once

#include <array>
#include <functional>

#include "win32/Application.h"
#include "win32/FormProc.h"
#include "win32/Look.h"
#include "win32/Widgets.h"
#include "win32/WindowSetup.h"

namespace forms {

class TForm3 {
public:
    // Creates the window hidden; its cells come with the first ShowTable.
    // menuKey gets Alt with a letter, which belongs to the main window's menus.
    void Create(HWND mainWindow, std::function<bool(char32_t)> menuKey);
    HWND Handle() const { return handle_; }

    // Fills the rows with n x 1 .. n x 12 and brings the window to the front.
    void ShowTable(int n);

private:
    friend LRESULT CALLBACK FormProc<TForm3>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void FormKeyUp(WPARAM key);
    void BuildCells();
    void BuildRows();
    void Hide();

    HWND handle_ = nullptr;
    HWND main_ = nullptr;
    std::function<bool(char32_t)> menuKey_;
    quiz::PerTable<HWND> left_{}, middle_{}, result_{};
    bool built_ = false;
};

}  // namespace forms
