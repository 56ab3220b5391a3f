// The main window as the page: question, answer box, score, the menu bar,
// the sponsor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Form1Logic.h"
#include "web/AnswerBox.h"
#include "web/Widgets.h"
#include "web/WindowSetup.h"

namespace forms {

class TForm3;

class TForm1 : private ui::Form1View {
public:
    // programFile is where the brand trailer is read from: the module the
    // page started, as the page's memory holds it.
    explicit TForm1(const std::string& programFile);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The reference panel that the "Reference Tables" items fill.
    void SetReference(TForm3* form3);
    void Show();

private:
    // The menu bar: its titles, their menus and items, as the page's menu
    // bar (menubar, menu, menuitem and menuitemradio).
    struct MenuItem {
        const ui::MenuItemDesign* design = nullptr;
        val element = val::undefined();
        char32_t accessKey = 0;
    };
    struct Menu {
        val title = val::undefined(), popup = val::undefined();
        char32_t accessKey = 0;
        std::vector<MenuItem> items;
    };
    void BuildMenus(val bar);
    void BuildControls(val client);
    // Menu mode: a title highlighted (and its menu open, where open).
    void OpenMenu(int m, bool open, int item = 0);
    void CloseMenus();
    void MenuKeyDown(val event);
    bool InMenus() const { return activeMenu_ >= 0; }
    void WindowKeyDown(val event);
    void WindowKeyUp(val event);
    const ui::MenuItemDesign* ShortcutItem(val event) const;
    void Rescale();

    // The answer box gets the focus back when a menu closes, a modal window
    // closes or the reference panel hides while it had it.
    void GiveAnswerFocus();

    // The handlers forward to the logic.
    void FormCreate();
    void Edit1KeyPress(char16_t& key);
    void MenuItemClick(const ui::MenuItemDesign& item);
    void Label1Click();
    void Image1Click();

    // What the page shows for the logic.
    std::string AnswerText() const override;
    void ShowQuestion(const std::string& left, const std::string& right) override;
    void ShowScore(const quiz::Score& score) override;
    void ShowPracticeMark(int table) override;
    void ShowVerdict(int product, int answer, const std::string& left, const std::string& right) override;
    bool VerdictReturnsAtOnce() const override { return true; }
    void FocusAnswerBox() override;
    void ShowReference(int table) override;
    void CloseWindow() override;
    void OpenLink(const std::string& address) override;

    ui::Form1Logic logic_;
    std::string programFile_;
    TForm3* form3_ = nullptr;
    TWindow window_;
    val MainMenu1 = val::undefined(), ClientArea = val::undefined(), holder_ = val::undefined();
    std::vector<Menu> menus_;
    int activeMenu_ = -1;
    bool menuOpen_ = false;
    bool altAlone_ = false;
    // Where the pointer last moved: a menu that opens under a resting
    // pointer gets an enter event from the browser, which is no move of the
    // learner's and must not take the keyboard's item away.
    double pointerX_ = -1, pointerY_ = -1;
    bool PointerMoved(val event) const;
    TPanel Panel1, Panel2, Panel6;
    std::vector<TPanel> panels_;  // the answer box's frame and the signs
    TEdit Edit1;
    TNumberPad NumberPad;
    TProgressBar ProgressBar1;
    TLabel Label1;
    TImage Image1;
};

// Start-up: the language, the main window (which reads the trailer of the
// module and resets the quiz as it is made), the hidden reference panel, and
// the page shown. The page's event loop is the browser's.
void RunProgram();

}  // namespace forms
