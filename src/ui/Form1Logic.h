// What the main window does, without the window: start-up, the answer
// flow, the menu commands and the sponsor click. The window implements
// Form1View to show the results and forwards its events here.
#pragma once

#include <memory>
#include <string>

#include "quiz/Quiz.h"
#include "ui/Menus.h"

namespace ui {

class Form1View {
public:
    virtual ~Form1View() = default;
    virtual std::string AnswerText() const = 0;
    // Empties the answer box and shows the two factors.
    virtual void ShowQuestion(const std::string& left, const std::string& right) = 0;
    virtual void ShowScore(const quiz::Score& score) = 0;
    // Marks the practice item of table (1..12, -1 for random) alone among
    // them, or none of them for 0.
    virtual void ShowPracticeMark(int table) = 0;
    // Modal: returns once the learner has closed the verdict, on a platform
    // with nested event loops (the desktops). Where there is none (a web
    // page), VerdictReturnsAtOnce says so: ShowVerdict returns as soon as the
    // verdict shows, and the window calls VerdictClosed when it closes.
    virtual void ShowVerdict(int product, int answer, const std::string& left, const std::string& right) = 0;
    virtual bool VerdictReturnsAtOnce() const { return false; }
    // The main window active again, the answer box focused.
    virtual void FocusAnswerBox() = 0;
    virtual void ShowReference(int table) = 0;
    virtual void CloseWindow() = 0;
    // Hands address to the system's browser launch: the sponsor link as
    // brand::LaunchText makes it safe to hand over.
    virtual void OpenLink(const std::string& address) = 0;
};

class Form1Logic {
public:
    explicit Form1Logic(Form1View& view, std::unique_ptr<quiz::RandomSource> random = nullptr);

    // Sets the sponsor link from programFile's trailer, then resets. An
    // unreadable file still leaves the default link and a first question,
    // and the error is raised after that.
    void FormCreate(const std::string& programFile);

    // The key filter (sets a refused key to 0) and, on Enter, the answer flow.
    void Edit1KeyPress(char16_t& key);

    // A menu item was chosen.
    void MenuCommand(const MenuItemDesign& item);
    void Resetscores1Click();
    void SelectTable(int n);  // 1..12 or -1

    // The sponsor label or picture was clicked.
    void SponsorClick();

    // The verdict that ShowVerdict left open has closed: the next question
    // comes now. While it is open the main window is disabled: its keys,
    // menu commands and sponsor clicks do nothing.
    void VerdictClosed();
    bool VerdictOpen() const { return verdictOpen_; }

    const quiz::Quiz& Engine() const { return quiz_; }
    int MarkedPractice() const { return marked_; }  // as ShowPracticeMark takes it
    const std::string& SponsorLink() const { return sponsorLink_; }

private:
    void ShowQuestion();
    void UpdateScore();
    void NextQuestion();

    Form1View& view_;
    quiz::Quiz quiz_;
    std::string sponsorLink_;
    int marked_ = 0;
    bool verdictOpen_ = false;
};

}  // namespace ui
