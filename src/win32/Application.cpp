#include "win32/Application.h"

#include "win32/Widgets.h"
#include "brand/SponsorLink.h"
#include "brand/UMisc.h"
#include "text/Text.h"
#include "ui/Rules.h"
#include "ui/Startup.h"

namespace forms {

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

namespace {

BOOL CALLBACK DisableOne(HWND w, LPARAM lParam)
{
    auto* list = reinterpret_cast<std::vector<HWND>*>(lParam);
    if (w != list->front() && IsWindowEnabled(w) && IsWindowVisible(w))
        list->push_back(w);
    return TRUE;
}

}  // namespace

ModalScope::ModalScope(HWND keep) : active_(GetActiveWindow())
{
    std::vector<HWND> list{keep};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&list));
    disabled_.assign(list.begin() + 1, list.end());
    for (HWND w : disabled_)
        EnableWindow(w, FALSE);
}

ModalScope::~ModalScope()
{
    for (HWND w : disabled_)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    if (active_ && IsWindow(active_))
        SetActiveWindow(active_);
}

EWindowError WindowNotMade(DWORD code)
{
    // No code (a window whose creation handler refused it), or none that
    // Windows has words for: unknown, with its number where there is one.
    std::string reason = code ? brand::SystemReason(code) : std::string();
    if (reason.empty())
        reason = code ? text::Tr("Unknown error") + " (" + std::to_string(code) + ")" : text::Tr("Unknown error");
    return EWindowError(text::Format(text::Tr(ui::WindowNotMadeMessage), {reason}));
}

HWND Made(HWND window)
{
    if (!window)
        throw WindowNotMade(GetLastError());
    return window;
}

void Registered(ATOM atom)
{
    const DWORD code = atom ? ERROR_SUCCESS : GetLastError();
    if (!atom && code != ERROR_CLASS_ALREADY_EXISTS)
        throw WindowNotMade(code);
}

void ShowError(const std::string& message)
{
    static const std::string title = ui::ApplicationTitle(brand::OwnProgramFile());
    HWND owner = GetActiveWindow();
    ModalScope modal;
    // Read from the right, its text at the right, in a right-to-left language.
    const UINT direction = ui::RightToLeft() ? MB_RTLREADING | MB_RIGHT : 0;
    MessageBoxW(owner, Wide(ui::ErrorBoxText(message)).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP | direction);
}

}  // namespace forms
