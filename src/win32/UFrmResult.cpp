#include "win32/UFrmResult.h"

#include "win32/Accessible.h"
#include "win32/Ids.h"
#include "ui/Rules.h"

namespace forms {

using namespace win32ids;

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;

// The stock OK button's green tick, drawn once for the run.
HICON TickGlyph()
{
    static const HICON icon = [] {
        const int size = GetSystemMetrics(SM_CXSMICON) > 0 ? GetSystemMetrics(SM_CXSMICON) : 16;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
        HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
        const POINT tick[] = {
            {size * 3 / 16, size * 8 / 16}, {size * 6 / 16, size * 12 / 16}, {size * 13 / 16, size * 3 / 16}};
        auto draw = [&](HBITMAP target, COLORREF background, COLORREF ink) {
            HGDIOBJ oldBitmap = SelectObject(dc, target);
            RECT all{0, 0, size, size};
            HBRUSH brush = CreateSolidBrush(background);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            HPEN pen = CreatePen(PS_SOLID, (size + 5) / 6, ink);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            Polyline(dc, tick, 3);
            SelectObject(dc, oldPen);
            DeleteObject(pen);
            SelectObject(dc, oldBitmap);
        };
        draw(colour, RGB(0, 0, 0), RGB(0, 128, 0));
        draw(mask, RGB(255, 255, 255), RGB(0, 0, 0));  // white: transparent
        ICONINFO info{TRUE, 0, 0, mask, colour};
        HICON made = CreateIconIndirect(&info);
        DeleteObject(colour);
        DeleteObject(mask);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return made;
    }();
    return icon;
}

ui::HeldModifiers ModifiersHeld()
{
    const auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
    return {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU)};
}

// What the window logic says of a message for the dialog: a key pressed, or
// anything else, which the dialog manager and the window procedure handle
// (Alt+Space there: its WM_SYSCHAR opens the window menu).
ui::VerdictAction ActionFor(const MSG& msg)
{
    using ui::VerdictInput;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return ui::VerdictAction::Toolkit;
    const VerdictInput input = msg.wParam == VK_RETURN   ? VerdictInput::Enter
                               : msg.wParam == VK_SPACE  ? VerdictInput::Space
                               : msg.wParam == VK_ESCAPE ? VerdictInput::Escape
                                                         : VerdictInput::Other;
    return ui::VerdictDialogAction(input, ModifiersHeld());
}

}  // namespace

TFrmResult::TFrmResult()
{
    RegisterFormClass(FrmResultClass, FormProc<TFrmResult>, DLGWINDOWEXTRA);

    const ui::WindowDesign& design = ui::FrmResultWindow();
    const Scaling& s = Scale();
    const DWORD exStyle = DialogExStyle | LanguageExStyle();
    const RECT r = CentredWindowRect(s(design.clientWidth), s(design.clientHeight), DialogStyle, exStyle, false);
    // Over the main window, which is disabled while this is open.
    handle_ = Made(CreateWindowExW(exStyle, Wide(FrmResultClass).c_str(), Wide(ui::Shown(design.caption)).c_str(),
                                   DialogStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, GetActiveWindow(),
                                   nullptr, Instance(), this));
    try {
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
        // Read as a message box is: a dialog whose text, its first control, is
        // read as it opens.
        MakeAccessible(handle_, Role::Dialog);
        for (const ui::ControlDesign& c : ui::FrmResultControls()) {
            const Parent dialog{handle_, design.clientWidth};
            if (c.kind == ui::Kind::Button) {
                const RECT b = PlacedRect(c, dialog);
                BitBtn1 = Made(CreateWindowExW(0, L"BUTTON", Wide(ui::Shown(c.text)).c_str(),
                                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, b.left, b.top,
                                               b.right - b.left, b.bottom - b.top, handle_,
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdBitBtn1)), Instance(),
                                               nullptr));
                SendMessageW(BitBtn1, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
                SendMessageW(BitBtn1, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(TickGlyph()));
            } else {
                Panel1 = CreatePanel(dialog, c, IdResultPanel1);
            }
        }
    } catch (...) {
        // No verdict without its controls, and no window left for an object
        // that never was.
        DestroyWindow(handle_);
        throw;
    }
}

TFrmResult::~TFrmResult()
{
    if (IsWindow(handle_))
        DestroyWindow(handle_);
}

LRESULT TFrmResult::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DM_GETDEFID: return MAKELRESULT(IdBitBtn1, DC_HASDEFID);
    case WM_COMMAND:
        // OK closes; the keys never reach the dialog manager's cancel.
        if (LOWORD(wParam) == IdBitBtn1)
            closed_ = true;
        return 0;
    case WM_CLOSE:  // the close box
        if (ui::VerdictDialogAction(ui::VerdictInput::CloseBox, {}) == ui::VerdictAction::Close)
            closed_ = true;
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(BitBtn1);
        return 0;
    default: break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TFrmResult::ShowModal()
{
    ModalScope modal(handle_);
    ShowWindow(handle_, SW_SHOWNORMAL);
    SetForegroundWindow(handle_);
    SetFocus(BitBtn1);
    AnnounceAlert(handle_);
    MSG msg;
    while (!closed_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 1);  // for the outer loop
            break;
        }
        switch (ActionFor(msg)) {
        case ui::VerdictAction::PressOk:
            // As the button's own click, once its key is down; a held key's
            // repeats press nothing more.
            if (!(msg.lParam & (1 << 30)))
                SendMessageW(BitBtn1, BM_CLICK, 0, 0);
            continue;
        case ui::VerdictAction::Close:
        case ui::VerdictAction::Nothing: continue;
        case ui::VerdictAction::Toolkit: break;
        }
        if (IsDialogMessageW(handle_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Hidden before the other windows come back, so one of them takes the activation.
    ShowWindow(handle_, SW_HIDE);
}

void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText)
{
    TFrmResult dialog;  // gone when this returns
    const ui::VerdictLook verdict = ui::VerdictFor(product, answer, leftText, rightText);
    SetText(dialog.Panel1, verdict.text);
    SetPanelColour(dialog.Panel1, RGB(verdict.colour.r, verdict.colour.g, verdict.colour.b));
    dialog.ShowModal();
}

}  // namespace forms
