// The main window: question, answer box, score, menus, sponsor.
#pragma once

#include "win32/AnswerBox.h"
#include "win32/Application.h"
#include "win32/FormProc.h"
#include "win32/Look.h"
#include "win32/Widgets.h"
#include "win32/WindowSetup.h"
#include "ui/Form1Logic.h"

namespace forms {

class TForm3;

class TForm1 : private ui::Form1View {
public:
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Creates the window and runs its creation handler; not yet shown.
    void Create(TForm3* form3);
    HWND Handle() const { return handle_; }
    HACCEL Accelerators() const { return accelerators_; }
    // Shows the window centred, active, with the answer box focused.
    void Show();
    // Alt with a menu's access letter, pressed elsewhere: opens that menu.
    bool OpenMenuFor(char32_t letter);

private:
    friend LRESULT CALLBACK FormProc<TForm1>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildMenus();
    void BuildControls();

    // The handlers forward to the logic.
    void FormCreate();
    void Edit1KeyPress(char16_t& key);
    void MenuItemClick(int id);
    void Label1Click();
    void Image1Click();

    // What the window shows for the logic.
    std::string AnswerText() const override;
    void ShowQuestion(const std::string& left, const std::string& right) override;
    void ShowScore(const quiz::Score& score) override;
    void ShowPracticeMark(int table) override;
    void ShowVerdict(int product, int answer, const std::string& left, const std::string& right) override;
    void FocusAnswerBox() override;
    void ShowReference(int table) override;
    void CloseWindow() override;
    void OpenLink(const std::string& address) override;

    ui::Form1Logic logic_;
    TForm3* form3_ = nullptr;
    HWND handle_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HWND Panel1 = nullptr, Panel2 = nullptr, Edit1 = nullptr, Panel6 = nullptr;
    TEdit answerBox_;  // Edit1
    HWND ProgressBar1 = nullptr, Label1 = nullptr, Image1 = nullptr;
};

// Start-up: the main window (which reads the trailer and resets the quiz as
// it is created), the hidden reference window, then the event loop until
// the main window closes.
int RunProgram();

}  // namespace forms
