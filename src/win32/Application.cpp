/*
 * Gives the program's windows their modal state, their error reports and a chain of message
 * handlers in front of a window's own procedure. The chains stand in one table keyed by window,
 * used without a lock, so subclassing and messages belong on one thread. The first Subclass call
 * for a window puts WatchedProc in place of its procedure. From then on a message enters at the
 * last handler added and goes one level down with each call to Next.
 */
#include "win32/Application.h"

#include <cstring>
#include <unordered_map>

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
    // keep goes in front so that DisableOne can compare windows with it, and is cut off again
    // below. With keep A, B shown and C hidden, the list becomes A, B and disabled_ holds B alone.
    std::vector<HWND> list{keep};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&list));
    disabled_.assign(list.begin() + 1, list.end());
    for (HWND w : disabled_)
        EnableWindow(w, FALSE);
}

ModalScope::~ModalScope()
{
    // Enables just what this scope disabled, so that a nested scope leaves the outer one's windows
    // disabled. This comes before the activation, so that the window getting it back takes input
    // again.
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
    // Read before the scope below disables the windows, so that the box belongs to the window that
    // was active when the error came.
    HWND owner = GetActiveWindow();
    ModalScope modal;
    // Read from the right, its text at the right, in a right-to-left language.
    const UINT direction = ui::RightToLeft() ? MB_RTLREADING | MB_RIGHT : 0;
    MessageBoxW(owner, Wide(ui::ErrorBoxText(message)).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP | direction);
}

namespace {

struct Watcher {
    SubclassHandler handler;
    void* data;
};
struct Watched {
    WNDPROC own;  // the window's procedure before the first handler came
    std::vector<Watcher> handlers;
};
std::unordered_map<HWND, Watched>& WatchedWindows()
{
    static std::unordered_map<HWND, Watched> windows;
    return windows;
}

// The message to the handler under `level` handlers, or to the window's own
// procedure under them all.
LRESULT Pass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::size_t level)
{
    const auto it = WatchedWindows().find(window);
    if (it == WatchedWindows().end())
        return DefWindowProcW(window, message, wParam, lParam);
    if (level == 0)
        return CallWindowProcW(it->second.own, window, message, wParam, lParam);
    // Copied, since the handler may add another and so move the vector's elements. With two
    // handlers a message starts at level 2 and runs handlers[1]; its Next runs handlers[0], and
    // the Next after that reaches the window's own procedure.
    const Watcher w = it->second.handlers[level - 1];
    return w.handler(Subclassed{window, level - 1}, message, wParam, lParam, w.data);
}

LRESULT CALLBACK WatchedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto it = WatchedWindows().find(window);
    if (it == WatchedWindows().end())
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT r = Pass(window, message, wParam, lParam, it->second.handlers.size());
    // Erased only after the chain has run, because Next looks the entry up at each level. By key,
    // as a handler that subclasses another window may have invalidated the iterator.
    if (message == WM_NCDESTROY)
        WatchedWindows().erase(window);
    return r;
}

}  // namespace

LRESULT Subclassed::Next(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return Pass(window, message, wParam, lParam, below);
}

bool Subclass(HWND window, SubclassHandler handler, void* data)
{
    if (!IsWindow(window) || SubclassData(window, handler))
        return false;
    auto& windows = WatchedWindows();
    if (auto it = windows.find(window); it != windows.end()) {
        it->second.handlers.push_back({handler, data});
        return true;
    }
    Watched& watched = windows[window];
    watched.handlers.push_back({handler, data});
    const LONG_PTR own = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchedProc));
    // The procedure Windows hands back is the system's or ours, with the
    // system's calling convention: copied, not cast, into its type.
    std::memcpy(&watched.own, &own, sizeof watched.own);
    // Zero means the procedure was not replaced: the new entry is taken out again, and data stays
    // with the caller.
    if (!own) {
        windows.erase(window);
        return false;
    }
    return true;
}

void* SubclassData(HWND window, SubclassHandler handler)
{
    const auto it = WatchedWindows().find(window);
    if (it == WatchedWindows().end())
        return nullptr;
    for (const Watcher& w : it->second.handlers)
        if (w.handler == handler)
            return w.data;
    return nullptr;
}

}  // namespace forms
