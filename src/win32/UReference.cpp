#include "win32/UReference.h"

#include "win32/Accessible.h"
#include "win32/Ids.h"
#include "ui/Layout.h"

namespace forms {

using namespace win32ids;

namespace {

constexpr DWORD Form3Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD Form3ExStyle = WS_EX_DLGMODALFRAME | WS_EX_LAYERED;

}  // namespace

void TForm3::Create(HWND mainWindow, std::function<bool(char32_t)> menuKey)
{
    main_ = mainWindow;
    menuKey_ = std::move(menuKey);
    RegisterFormClass(Form3Class, FormProc<TForm3>);

    const ui::WindowDesign& design = ui::Form3Window();
    const Scaling& s = Scale();
    const DWORD exStyle = Form3ExStyle | LanguageExStyle();
    const RECT r = CentredWindowRect(s(design.clientWidth), s(design.clientHeight), Form3Style, exStyle, false);
    // Created centred: the first show finds it there, later ones where the
    // user left it. Owned by the main window: one task-bar button, gone with it.
    handle_ =
        Made(CreateWindowExW(exStyle, Wide(Form3Class).c_str(), Wide(ui::Shown(design.caption)).c_str(), Form3Style,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, mainWindow, nullptr, Instance(), this));
    SetLayeredWindowAttributes(handle_, 0, static_cast<BYTE>(ui::Form3Alpha), LWA_ALPHA);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
}

void TForm3::BuildCells()
{
    // Whole or not at all: where Windows refuses a cell, the rows made go
    // again and the next show tries afresh.
    try {
        BuildRows();
    } catch (...) {
        for (int r = 1; r <= ui::ReferenceRows; ++r)
            if (HWND row = GetDlgItem(handle_, IdRow(r)))
                DestroyWindow(row);
        throw;
    }
    built_ = true;
}

void TForm3::BuildRows()
{
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        const std::vector<ui::ControlDesign> cells = ui::ReferenceRow(r);
        HWND row = CreatePanel(Parent{handle_, ui::Form3Window().clientWidth}, cells[0], IdRow(r));
        const int ids[] = {IdLeftCell(r), IdTimesCell(r), IdMiddleCell(r), IdEqualsCell(r), IdResultCell(r)};
        for (std::size_t i = 1; i < cells.size(); ++i)
            CreatePanel(Parent{row, cells[0].width}, cells[i], ids[i - 1]);
        left_[r] = GetDlgItem(row, IdLeftCell(r));
        middle_[r] = GetDlgItem(row, IdMiddleCell(r));
        result_[r] = GetDlgItem(row, IdResultCell(r));
    }
}

void TForm3::ShowTable(int n)
{
    if (!built_)
        BuildCells();
    const std::vector<ui::ReferenceCells> rows = ui::ReferenceTexts(n);
    for (int r = 1; r <= ui::ReferenceRows; ++r) {
        SetText(left_[r], rows[r - 1].left);
        SetText(middle_[r], rows[r - 1].middle);
        SetText(result_[r], rows[r - 1].result);
        SetAccessibleName(GetDlgItem(handle_, IdRow(r)), rows[r - 1].line);
    }
    ShowWindow(handle_, SW_SHOW);
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(handle_);
    SetActiveWindow(handle_);
    SetFocus(handle_);
}

void TForm3::Hide()
{
    const bool wasActive = GetActiveWindow() == handle_;
    ShowWindow(handle_, SW_HIDE);
    if (wasActive) {
        SetForegroundWindow(main_);
        SetActiveWindow(main_);  // which gives its answer box the focus
    }
}

void TForm3::FormKeyUp(WPARAM key)
{
    if (key == VK_ESCAPE)
        Hide();  // never destroyed before the program ends
}

LRESULT TForm3::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:  // Esc with Alt held comes as a system key
        FormKeyUp(wParam);
        break;
    case WM_SYSCHAR:
        if (menuKey_ && menuKey_(static_cast<char32_t>(wParam)))
            return 0;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(handle_);
        return 0;
    case WM_CLOSE: Hide(); return 0;  // the close box only hides
    default: break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace forms
