// The verdict dialog shown after every judged answer.
#pragma once

#include <string>

#include "win32/Application.h"
#include "win32/FormProc.h"
#include "win32/Look.h"
#include "win32/Widgets.h"
#include "win32/WindowSetup.h"

namespace forms {

class TFrmResult {
public:
    TFrmResult();
    ~TFrmResult();
    TFrmResult(const TFrmResult&) = delete;
    TFrmResult& operator=(const TFrmResult&) = delete;

    HWND Handle() const { return handle_; }

    // Shows the dialog modally: the program's other windows are disabled
    // until it closes.
    void ShowModal();

private:
    friend LRESULT CALLBACK FormProc<TFrmResult>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    friend void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText);
    HWND handle_ = nullptr;
    HWND BitBtn1 = nullptr;
    HWND Panel1 = nullptr;  // the verdict
    bool closed_ = false;
};

// Builds the dialog, shows the verdict modally, and disposes of it.
void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText);

}  // namespace forms
