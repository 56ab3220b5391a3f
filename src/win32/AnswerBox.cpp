/*
 * Makes a one-line edit control and puts a handler in front of its window procedure, so that a
 * typed character goes through OnKeyPress before the box sees it.
 */
#include "win32/AnswerBox.h"

#include "win32/Application.h"
#include "win32/Look.h"
#include "ui/Rules.h"

namespace forms {

HWND TEdit::Create(const Parent& parent, const ui::ControlDesign& c, int id)
{
    const RECT r = PlacedRect(c, parent);
    const DWORD align = ui::ShownAlign(c) == ui::Align::TopRight ? ES_RIGHT : ES_LEFT;
    handle_ = Made(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | align, r.left,
                                   r.top, r.right - r.left, r.bottom - r.top, parent.handle,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(c.font)), FALSE);
    SendMessageW(handle_, EM_SETLIMITTEXT, 3, 0);
    // From here on the box's messages come with this object's address, so the TEdit must stay in
    // place for as long as the window lives.
    Subclass(handle_, Proc, this);
    return handle_;
}

LRESULT TEdit::Proc(const Subclassed& box, UINT message, WPARAM wParam, LPARAM lParam, void* self)
{
    HWND edit = box.window;
    if (message != WM_CHAR)
        return box.Next(message, wParam, lParam);
    return Guarded([&]() -> LRESULT {
        auto key = static_cast<char16_t>(wParam);
        if (const auto& onKeyPress = static_cast<TEdit*>(self)->OnKeyPress)
            onKeyPress(key);
        if (key == 0)
            return 0;  // never reaches the box
        if (key == ui::BackspaceKey) {
            // Backspace as the box does it, also for Ctrl+H, which some edit
            // controls ignore while Ctrl is down.
            DWORD from = 0, to = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            // Without a selection, the character before the caret is selected first: a caret at 2
            // selects from 1 to 2. At 0 there is nothing to select, and the replacement removes
            // nothing.
            if (from == to && from > 0)
                SendMessageW(edit, EM_SETSEL, from - 1, to);
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
            return 0;
        }
        // Passes key, not wParam, so that the box gets the character as the handler left it.
        return box.Next(message, key, lParam);
    });
}

}  // namespace forms
