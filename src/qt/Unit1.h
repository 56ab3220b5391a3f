// The main window: question, answer box, score, menus, sponsor.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "qt/AnswerBox.h"
#include "qt/Widgets.h"
#include "ui/Form1Logic.h"

class QAction;
class QMenu;
class QMenuBar;

namespace forms {

class TForm3;

class TForm1 : public QWidget, private ui::Form1View {
    Q_OBJECT
public:
    // programFile is where the brand trailer is read from: by default the
    // running executable. random replaces the question generator (tests).
    explicit TForm1(const std::string& programFile = {}, std::unique_ptr<quiz::RandomSource> random = nullptr);

    // The reference window that the "Reference Tables" items fill.
    void SetReference(TForm3* form3);

    const quiz::Quiz& Engine() const { return logic_.Engine(); }
    const std::string& SponsorLink() const { return logic_.SponsorLink(); }

    // Opens the menu of the menu bar whose access key event names; false
    // when no menu has that key.
    bool OpenMenuFor(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The controls the window itself uses again; every control is named as
    // designed, and tests find them by those object names.
    QMenuBar* MainMenu1;
    TPanel* Panel1;
    TPanel* Panel2;
    TEdit* Edit1;
    TPanel* Panel6;
    TProgressBar* ProgressBar1;
    TLabel* Label1;
    TImage* Image1;

    void BuildMenus();
    // The one place that gives the answer box the focus back, where the
    // toolkit would leave it elsewhere:
    // - Returned: a modal window closed (the verdict, the error box) or the
    //   reference window hid while active; the main window is activated too.
    // - CommandChosen: a menu command ends menu mode, also one chosen by its
    //   shortcut while a menu title is highlighted; the highlight goes with
    //   the focus.
    // - MenusSettled: after the menu bar's keys, clicks and the window's
    //   activation, once no menu is open or highlighted; after a second
    //   Alt+letter the menu bar hands the focus back to itself.
    enum class FocusReturn { Returned, CommandChosen, MenusSettled };
    void GiveAnswerFocus(FocusReturn why);
    void BuildControls(QWidget* client);

    // The handlers forward to the logic.
    void FormCreate();
    void Edit1KeyPress(char16_t& key);
    void MenuItemClick(const ui::MenuItemDesign& item);  // every menu item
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
    std::string programFile_;  // the bytes the system gave, never re-encoded
    TForm3* form3_ = nullptr;
    std::vector<std::pair<QAction*, int>> marks_;  // the practice items and their tables
};

class TApplication;

// The program's two windows, wired together: the main window, which reads the
// trailer and resets the quiz as it is created, and the hidden reference
// window. programFile and random as for TForm1.
struct Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm3> form3;
};
Windows CreateWindows(const std::string& programFile = {}, std::unique_ptr<quiz::RandomSource> random = nullptr);

// Shows the main window active, also where no window manager gives it the focus.
void ShowMainWindow(TForm1& form1);

// Start-up after the application object: the main window (which reads the
// trailer and resets the quiz as it is created), the hidden reference window,
// then the event loop until the main window closes. created, if given, sees
// the main window before it is first shown.
int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created = {});

}  // namespace forms
