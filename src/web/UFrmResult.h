// The verdict dialog shown after every judged answer: a modal window over
// the page, the rest of which is inert while it is open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "web/Widgets.h"
#include "web/WindowSetup.h"

namespace forms {

class TFrmResult {
public:
    TFrmResult();
    TFrmResult(const TFrmResult&) = delete;
    TFrmResult& operator=(const TFrmResult&) = delete;

    // Called once it has closed, by OK, its keys or its close box.
    std::function<void()> OnClosed;

private:
    friend void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText,
                           std::function<void()> closed);
    void FormKeyDown(val event);
    void Close();

    TWindow window_;
    val BitBtn1 = val::undefined();
    TPanel Panel1;
};

// Builds the dialog and shows the verdict; it returns at once, and closed
// runs when the learner has closed it. The dialog is gone by then: a new one
// is made for every verdict.
void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText,
                std::function<void()> closed);

}  // namespace forms
