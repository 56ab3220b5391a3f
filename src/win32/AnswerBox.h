// The answer box: an edit box whose typed characters go through the window's
// key handler first, as character codes. A handler sets the code to 0 to
// discard it; Backspace edits as the box does, also for Ctrl+H. Keys that make
// no character go their usual way, and pasting bypasses the handler.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>

#include "ui/Layout.h"
#include "win32/Application.h"
#include "win32/Widgets.h"

namespace forms {

class TEdit {
public:
    TEdit() = default;
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    // The edit box as designed, scaled, as a child of parent with id.
    HWND Create(const Parent& parent, const ui::ControlDesign& design, int id);
    HWND Handle() const { return handle_; }
    std::function<void(char16_t& key)> OnKeyPress;

private:
    static LRESULT Proc(const Subclassed& box, UINT message, WPARAM wParam, LPARAM lParam, void* self);
    HWND handle_ = nullptr;
};

}  // namespace forms
