#include "win32/Application.h"

#include "win32/Widgets.h"
#include "brand/SponsorLink.h"
#include "ui/Rules.h"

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
    for (std::size_t i = 1; i < list.size() && count_ < 16; ++i) {
        disabled_[count_++] = list[i];
        EnableWindow(list[i], FALSE);
    }
}

ModalScope::~ModalScope()
{
    for (int i = 0; i < count_; ++i)
        if (IsWindow(disabled_[i]))
            EnableWindow(disabled_[i], TRUE);
    if (active_ && IsWindow(active_))
        SetActiveWindow(active_);
}

void ShowError(const std::string& message)
{
    static const std::string title = ui::ApplicationTitle(brand::OwnProgramFile());
    HWND owner = GetActiveWindow();
    ModalScope modal;
    MessageBoxW(owner, Wide(ui::ErrorBoxText(message)).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace forms
