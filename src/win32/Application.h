// The application: its instance, the default error box for any error a
// window procedure raises, and the modal state around a modal window.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "text/Translate.h"

namespace forms {

HINSTANCE Instance();

// The error box: stop icon, OK, the application title, the full-stop rule.
// Every other window of the program is disabled while it is open.
void ShowError(const std::string& message);

// Disables every enabled, visible top-level window of this thread but keep
// (a hidden one cannot be clicked, and stays as it is); enables them again
// and gives the activation back in the destructor.
class ModalScope {
public:
    explicit ModalScope(HWND keep = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
    HWND active_ = nullptr;
};

// Runs a window procedure's body; an exception shows the error box, as the
// platform's default handler would, and the message counts as handled.
template <class F> LRESULT Guarded(F&& body, LRESULT onError = 0)
{
    try {
        return body();
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError(text::Tr("Unknown error"));
    }
    return onError;
}

}  // namespace forms
