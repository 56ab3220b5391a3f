// The real Tablorin.exe under test, driven from this process.
#include "win32/Driver.h"
#include "ScreenReader.h"
#include "ui/Menus.h"
#include "ui/Rules.h"
#include "ui/Layout.h"
#include "text/Writing.h"
#include "text/Translate.h"
#include "text/Language.h"
#include "quiz/Quiz.h"
#include "quiz/IntText.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <set>
#include <vector>
#include <algorithm>

using namespace win32ids;

namespace {

// A drop-down menu of the program is open.
bool MenuOpen(const Driver& app, int milliseconds = 10000)
{
    return Soon(
        [&] {
            HWND menu = app.TopLevel("#32768");
            return menu && IsWindowVisible(menu);
        },
        milliseconds);
}

// Opens the main window's menu by Alt and its letter, from the window in
// front. Under Wine the X server's focus change for a window shown just
// before can land after the menu opened and close it again: it is opened
// again then, until it stays open across a round trip to the program.
bool OpenMenu(Driver& app, const std::function<void()>& press)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        press();
        // A press that Wine lost opens nothing: pressed again soon.
        if (!MenuOpen(app, 3000))
            continue;
        app.Settle();
        if (MenuOpen(app))
            return true;
    }
    return false;
}
bool OpenMenu(Driver& app, char letter)
{
    return OpenMenu(app, [&] { app.Key(static_cast<WORD>(letter), false, false, true); });
}

class TablorinExe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Started()) << "Tablorin.exe did not show its main window"; }

    std::string Left() const { return Driver::Text(app.Control(IdPanel1)); }
    std::string Right() const { return Driver::Text(app.Control(IdPanel2)); }
    std::string Score() const { return Driver::Text(app.Control(IdPanel6)); }
    std::string Answer() const { return Driver::EditText(app.Edit1()); }
    int Product() const { return std::atoi(Left().c_str()) * std::atoi(Right().c_str()); }
    HWND Form3() const { return app.TopLevel(Form3Class); }
    bool Form3Shown() const { return Form3() && IsWindowVisible(Form3()); }
    static COLORREF TextColour(HWND panel)
    {
        return static_cast<COLORREF>(GetWindowLongPtrA(panel, PanelColourOffset));
    }
    // Opens the verdict for answer; returns the dialog, or nullptr.
    HWND Answer(const std::string& answer)
    {
        app.Type(answer);
        app.Key(VK_RETURN);
        HWND modal = nullptr;
        Soon([&] { return (modal = app.Modal()) != nullptr; });
        return modal;
    }
    void CloseModalWith(WORD vk)
    {
        app.Key(vk);
        ASSERT_TRUE(Soon([&] { return app.Modal() == nullptr; }));
        app.Settle();
    }

    Driver app;
};

TEST_F(TablorinExe, StartsWithARealQuestionAndAnEmptyScore)
{
    EXPECT_EQ(Driver::Text(app.Form1()), "Tablorin");
    const int left = std::atoi(Left().c_str()), right = std::atoi(Right().c_str());
    EXPECT_TRUE(left >= 1 && left <= 12) << Left();
    EXPECT_TRUE(right >= 1 && right <= 12) << Right();
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(SendMessageA(app.Control(IdProgressBar1), PBM_GETRANGE, FALSE, 0), 0);
    EXPECT_EQ(SendMessageA(app.Control(IdProgressBar1), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(app.MarkedPractice(), -1);
    EXPECT_EQ(Driver::Text(app.Control(IdLabel1)), "Sponsored by Corvalen");
    EXPECT_EQ(Driver::Text(app.Control(IdPanel4)), "X");
    EXPECT_EQ(Driver::Text(app.Control(IdPanel5)), "=");
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(app.Focus(), app.Edit1());
    EXPECT_EQ(TextColour(app.Control(IdPanel1)), RGB(0, 0, 255));
    RECT client;
    GetClientRect(app.Form1(), &client);
    EXPECT_EQ(client.right, 448);
    EXPECT_EQ(client.bottom, 250);
    const LONG style = GetWindowLongA(app.Form1(), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    // Centred on the work area.
    RECT window, work;
    GetWindowRect(app.Form1(), &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);
    EXPECT_FALSE(Form3Shown());  // created hidden
    EXPECT_NE(Form3(), nullptr);
    app.Screenshot("win32-main");
}

TEST_F(TablorinExe, VerdictsRightInBlueWrongInRedAndHowTheyClose)
{
    const std::string left = Left(), right = Right();
    HWND dialog = Answer(std::to_string(Product()));
    ASSERT_NE(dialog, nullptr);
    HWND verdict = GetDlgItem(dialog, IdResultPanel1);
    EXPECT_EQ(Driver::Text(verdict), "Correct!!!");
    EXPECT_EQ(TextColour(verdict), RGB(0, 0, 255));
    EXPECT_EQ(Driver::Text(dialog), "Tablorin");
    EXPECT_EQ(Driver::Text(GetDlgItem(dialog, IdBitBtn1)), "OK");
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 370);
    EXPECT_EQ(client.bottom, 148);
    // Counted behind the dialog; the main window is disabled meanwhile.
    EXPECT_EQ(Score(), "Correct answers: 1 out of 1   [100%]");
    EXPECT_FALSE(IsWindowEnabled(app.Form1()));
    EXPECT_TRUE(Soon([&] { return app.Focus() == GetDlgItem(dialog, IdBitBtn1); }));
    app.Screenshot("win32-verdict-correct");
    app.Key(VK_ESCAPE);  // no cancel button
    app.Key(VK_RETURN, false, true);  // Shift+Enter does not press OK
    // Had either closed the dialog, this digit would land in the answer box.
    app.Type("7");
    EXPECT_EQ(app.Modal(), dialog);
    CloseModalWith(VK_RETURN);
    EXPECT_TRUE(IsWindowEnabled(app.Form1()));
    EXPECT_TRUE(Soon([&] { return app.Focus() == app.Edit1(); }));
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(SendMessageA(app.Control(IdProgressBar1), PBM_GETPOS, 0, 0), 1);

    const std::string l2 = Left(), r2 = Right();
    dialog = Answer(std::to_string(Product() + 1));
    ASSERT_NE(dialog, nullptr);
    verdict = GetDlgItem(dialog, IdResultPanel1);
    EXPECT_EQ(Driver::Text(verdict),
              "Wrong, " + l2 + " x " + r2 + " is: " + std::to_string(std::atoi(l2.c_str()) * std::atoi(r2.c_str())));
    EXPECT_EQ(TextColour(verdict), RGB(255, 0, 0));
    app.Screenshot("win32-verdict-wrong");
    CloseModalWith(VK_SPACE);
    EXPECT_EQ(Score(), "Correct answers: 1 out of 2   [50%]");

    // The close box closes too.
    dialog = Answer("1");
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Soon([&] { return app.Modal() == nullptr; }));
    EXPECT_EQ(SendMessageA(app.Control(IdProgressBar1), PBM_GETRANGE, FALSE, 0), 3);
    (void)left;
    (void)right;
}

// Alt+Space is the window menu's key on the verdict as on every window:
// it opens the system menu and presses no OK; Shift+Space and Ctrl+Space
// press OK as Space does.
TEST_F(TablorinExe, AltSpaceOpensTheVerdictsWindowMenuAndPressesNoOk)
{
    HWND dialog = Answer(std::to_string(Product()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Soon([&] { return app.Focus() == GetDlgItem(dialog, IdBitBtn1); }));
    const std::string score = Score();
    EXPECT_EQ(score, "Correct answers: 1 out of 1   [100%]");
    // The main window is disabled: an open menu is the verdict's.
    ASSERT_TRUE(OpenMenu(app, [&] { app.Key(VK_SPACE, false, false, true); }));
    EXPECT_EQ(app.Modal(), dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(app.Form1()));
    EXPECT_EQ(Score(), score);
    EXPECT_TRUE(app.InMenuMode());
    app.Key(VK_ESCAPE);
    ASSERT_TRUE(Soon([&] {
        HWND menu = app.TopLevel("#32768");
        return !menu || !IsWindowVisible(menu);
    }));
    // The window menu's place in the title stays selected, as after Alt
    // alone, until a second Escape leaves the menu.
    if (app.InMenuMode())
        app.Key(VK_ESCAPE);
    ASSERT_TRUE(Soon([&] { return !app.InMenuMode(); }));
    app.Settle();
    EXPECT_EQ(app.Modal(), dialog);
    EXPECT_EQ(Score(), score);
    CloseModalWith(VK_RETURN);
    EXPECT_EQ(SendMessageA(app.Control(IdProgressBar1), PBM_GETPOS, 0, 0), 1);

    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "Ctrl+Space" : "Shift+Space");
        ASSERT_NE(Answer(std::to_string(Product())), nullptr);
        app.Key(VK_SPACE, ctrl, !ctrl);
        ASSERT_TRUE(Soon([&] { return app.Modal() == nullptr; }));
        app.Settle();
    }
    EXPECT_EQ(Score(), "Correct answers: 3 out of 3   [100%]");
}

TEST_F(TablorinExe, KeyFilterAndPaste)
{
    app.Type("a -+,");
    EXPECT_EQ(Answer(), "");
    // Each effect is waited for: a slow machine handles the keys later. What
    // must not happen shows in the effect of the key after it.
    app.Type(".%'");
    EXPECT_TRUE(Soon([&] { return Answer() == ".%'"; })) << Answer();
    app.Type("7");  // a fourth character is refused
    EXPECT_EQ(Answer(), ".%'");
    app.Key('H', true);  // Ctrl+H is backspace
    EXPECT_TRUE(Soon([&] { return Answer() == ".%"; })) << Answer();
    app.Key(VK_BACK);
    app.Key(VK_BACK);
    ASSERT_TRUE(Soon([&] { return Answer().empty(); })) << Answer();

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 8);
    lstrcpyA(static_cast<char*>(GlobalLock(text)), "-5 abc");
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    for (char c : {'V', 'C', 'X', 'Z', 'A'})
        app.Key(static_cast<WORD>(c), true);  // control characters: dropped
    EXPECT_EQ(Answer(), "");
    app.Key(VK_INSERT, false, true);  // Shift+Insert pastes, unfiltered, up to three characters
    EXPECT_TRUE(Soon([&] { return Answer() == "-5 "; })) << Answer();
    app.Key(VK_HOME);
    app.Key(VK_DELETE);
    EXPECT_TRUE(Soon([&] { return Answer() == "5 "; })) << Answer();
    app.Key('7', false, false, true);  // Alt+7 types nothing
    EXPECT_EQ(Answer(), "5 ");
}

BOOL CALLBACK FindIcon(HWND w, LPARAM found)
{
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool HasIcon(HWND box)
{
    bool found = false;
    EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(TablorinExe, AnswerThatIsNotANumberShowsTheErrorBoxAndCountsNothing)
{
    const std::string left = Left(), right = Right();
    HWND box = Answer("12.");
    ASSERT_NE(box, nullptr);
    char cls[32] = {};
    GetClassNameA(box, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    EXPECT_EQ(Driver::Text(box), "Tablorin");
    EXPECT_EQ(Driver::Text(GetDlgItem(box, 0xFFFF)), "'12.' is not a valid integer value.");
    EXPECT_TRUE(HasIcon(box));  // the stop icon
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    EXPECT_FALSE(IsWindowEnabled(app.Form1()));
    app.Screenshot("win32-error");
    CloseModalWith(VK_RETURN);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_EQ(Answer(), "12.");
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(Right(), right);
    EXPECT_TRUE(IsWindowEnabled(app.Form1()));
    EXPECT_TRUE(Soon([&] { return app.Focus() == app.Edit1(); }));
    // Enter on a blank box does nothing: had it opened a window, the next
    // text and Enter would have gone to that window, not into a new error box.
    app.Key(VK_BACK);
    app.Key(VK_BACK);
    app.Key(VK_BACK);
    app.Key(VK_RETURN);
    box = Answer("5.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Driver::Text(GetDlgItem(box, 0xFFFF)), "'5.' is not a valid integer value.");
    CloseModalWith(VK_RETURN);
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
}

// Every item of the menu design is in its menu with its caption, shortcut
// and check mark, and does what its command says when chosen. The rows
// themselves are written out once, in the window logic's tests.
TEST_F(TablorinExe, EveryDesignedMenuItemIsWired)
{
    const std::vector<std::string> titles = ui::MenuTitles();
    for (int m = 0; m < static_cast<int>(ui::MainMenu().size()); ++m) {
        const ui::MenuDesign& design = ui::MainMenu()[static_cast<std::size_t>(m)];
        EXPECT_EQ(app.MenuCaption(m), titles[static_cast<std::size_t>(m)]);
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(design);
        for (int i = 0; i < static_cast<int>(design.items.size()); ++i) {
            const ui::MenuItemDesign& item = design.items[static_cast<std::size_t>(i)];
            SCOPED_TRACE(item.name);
            const std::string shortcut = ui::ShortcutText(item.shortcut);
            EXPECT_EQ(app.ItemText(IdMenuItem(m, i)),
                      captions[static_cast<std::size_t>(i)] + (shortcut.empty() ? "" : "\t" + shortcut));
            const auto choose = [&] {
                PostMessageA(app.Form1(), WM_COMMAND, static_cast<WPARAM>(IdMenuItem(m, i)), 0);
            };
            switch (item.command) {
            case ui::Command::Practice:
                choose();
                EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == item.table; })) << app.MarkedPractice();
                if (item.table > 0) {
                    EXPECT_EQ(Left(), std::to_string(item.table));
                }
                break;
            case ui::Command::Reference:
                choose();
                EXPECT_TRUE(Soon([&] {
                    return Form3Shown() && Driver::Text(GetDlgItem(GetDlgItem(Form3(), IdRow(1)), IdLeftCell(1))) ==
                                               std::to_string(item.table);
                }));
                ShowWindow(Form3(), SW_HIDE);
                break;
            case ui::Command::Reset:
                app.Key(VK_F5, true);
                ASSERT_TRUE(Soon([&] { return app.MarkedPractice() == 5; }));
                choose();
                EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == -1; }));
                break;
            case ui::Command::Exit:  // ends the program: its own test below
                break;
            }
            if (!item.radio) {
                EXPECT_FALSE(app.ItemState(IdMenuItem(m, i)) & MF_CHECKED);
            }
        }
    }
}

TEST_F(TablorinExe, PracticeMarksToggleResetAndTheCycleOfTwelve)
{
    // Each mark is waited for: a shortcut's whole command has run once its
    // mark shows, since the driver reads the menu only between commands.
    app.Key('R', true);  // Ctrl+R on the marked item clears every mark
    EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == 0; }));
    app.Key(VK_F5, true);
    EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == 5; }));
    EXPECT_EQ(Left(), "5");
    app.Key(VK_F5, true);
    EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == 0; }));
    EXPECT_EQ(Left(), "5");
    app.Key(VK_F12, true);
    EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == 12; }));
    EXPECT_EQ(Left(), "12");

    // Reset from the menu by its access keys, just after a verdict closed.
    // Wine's late activation change for the closed dialog can close the menu
    // between its opening and its key, which then reaches no menu (seen on a
    // loaded two-core machine). Then nothing is reset, and the whole case is
    // tried again, again just after a verdict; each new try is reported.
    bool reset = false;
    for (int attempt = 1; attempt <= 5 && !reset; ++attempt) {
        if (attempt > 1) {
            std::fprintf(stderr, "nothing was reset: another verdict, and the menu again (try %d)\n", attempt);
            ASSERT_FALSE(MenuOpen(app, 0)) << "the menu stayed open after its key";
        }
        Answer(std::to_string(Product()));
        CloseModalWith(VK_RETURN);
        const std::string n = std::to_string(attempt);
        ASSERT_EQ(Score(), "Correct answers: " + n + " out of " + n + "   [100%]");
        ASSERT_TRUE(OpenMenu(app, 'A'));
        app.Key('R');
        reset = Soon([&] { return Score() == "Correct answers: 0 out of 0"; });
    }
    EXPECT_TRUE(reset) << Score();
    EXPECT_EQ(app.MarkedPractice(), -1);
    app.Screenshot("win32-after-reset");

    // From the reset's question on, twelve questions show each multiplier
    // once. Each is chosen by another table than the one before, so that its
    // left factor shows when its command has run.
    std::set<std::string> seen{Right()};
    const int first = std::atoi(Left().c_str());
    for (int q = 1; q <= 11; ++q) {
        const int table = (first + q - 1) % 12 + 1;
        app.Key(static_cast<WORD>(VK_F1 + table - 1), true);
        ASSERT_TRUE(Soon([&] { return Left() == std::to_string(table); })) << table;
        app.Settle();  // the right factor too
        seen.insert(Right());
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(TablorinExe, ReferenceWindowTableEscOnReleasePlaceAndShortcuts)
{
    app.Key(VK_F7, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown(); }));
    HWND form3 = Form3();
    EXPECT_EQ(Driver::Text(form3), "Reference Table");
    for (int r = 1; r <= 12; ++r) {
        HWND row = GetDlgItem(form3, IdRow(r));
        EXPECT_EQ(Driver::Text(GetDlgItem(row, IdLeftCell(r))), "7");
        EXPECT_EQ(Driver::Text(GetDlgItem(row, IdMiddleCell(r))), std::to_string(r));
        EXPECT_EQ(Driver::Text(GetDlgItem(row, IdResultCell(r))), std::to_string(7 * r));
        EXPECT_EQ(Driver::Text(GetDlgItem(row, IdTimesCell(r))), "X");
        EXPECT_EQ(Driver::Text(GetDlgItem(row, IdEqualsCell(r))), "=");
    }
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(form3, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_TRUE(flags & LWA_ALPHA);
    RECT client;
    GetClientRect(form3, &client);
    EXPECT_EQ(client.right, 188);
    EXPECT_EQ(client.bottom, 360);
    EXPECT_TRUE(Soon([&] { return GetForegroundWindow() == form3; }));
    app.Screenshot("win32-reference");

    // Shortcuts from the reference window: Shift+F3 switches it, Ctrl+F3 picks practice table 3.
    // Each effect waited for: a slow machine handles the keys later.
    const auto cell = [&](int row) {
        return Driver::Text(GetDlgItem(GetDlgItem(form3, IdRow(row)), IdResultCell(row)));
    };
    app.Key(VK_F3, false, true);
    EXPECT_TRUE(Soon([&] { return cell(12) == "36"; })) << cell(12);
    app.Key(VK_F3, true);
    EXPECT_TRUE(Soon([&] { return Left() == "3"; })) << Left();
    EXPECT_TRUE(Soon([&] { return app.MarkedPractice() == 3; })) << app.MarkedPractice();
    EXPECT_TRUE(Form3Shown());

    // Esc acts when released, whatever the modifiers.
    app.KeyDown(VK_ESCAPE);
    EXPECT_TRUE(Form3Shown());
    app.KeyUp(VK_ESCAPE);
    EXPECT_TRUE(Soon([&] { return !Form3Shown(); }));
    EXPECT_TRUE(Soon([&] { return app.Focus() == app.Edit1(); }));
    app.Key(VK_F1, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown(); }));
    app.Key(VK_ESCAPE, true, true, true);
    EXPECT_TRUE(Soon([&] { return !Form3Shown(); }));

    // Moved, closed, opened again: where the user left it.
    app.Key(VK_F4, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown(); }));
    SetWindowPos(form3, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PostMessageA(form3, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box only hides
    EXPECT_TRUE(Soon([&] { return !Form3Shown(); }));
    EXPECT_TRUE(IsWindow(form3));
    app.Key(VK_F9, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown(); }));
    RECT at;
    GetWindowRect(form3, &at);
    EXPECT_EQ(at.left, 40);
    EXPECT_EQ(at.top, 50);
    EXPECT_TRUE(Soon([&] { return cell(3) == "27"; })) << cell(3);

    // Alt with a menu letter opens the main window's menu.
    EXPECT_TRUE(OpenMenu(app, 'S'));
    app.Screenshot("win32-menu-from-reference");
    app.Key(VK_ESCAPE);
    app.Key(VK_ESCAPE);
}

TEST_F(TablorinExe, ShortcutsAreSilentWhileAModalWindowIsOpen)
{
    HWND dialog = Answer(std::to_string(Product()));
    ASSERT_NE(dialog, nullptr);
    app.Key(VK_F5, true);
    app.Key(VK_F7, false, true);
    app.Key('R', true);
    EXPECT_EQ(app.MarkedPractice(), -1);
    EXPECT_FALSE(Form3Shown());
    CloseModalWith(VK_RETURN);

    ASSERT_NE(Answer("5."), nullptr);  // the error box too
    app.Key(VK_F5, true);
    app.Key(VK_F2, false, true);
    EXPECT_EQ(app.MarkedPractice(), -1);
    EXPECT_FALSE(Form3Shown());
    CloseModalWith(VK_RETURN);
}

// Who the click on the control id started, and with what, once a launch
// catcher has recorded it; the catchers started then, all of them.
// Runs the branding tool, as a distributor does, on a copy of the program;
// its exit status.
DWORD RunBrandTool(const std::wstring& tool, const std::wstring& program, const std::wstring& output,
                   const std::wstring& code)
{
    return RunAndWait(L"\"" + tool + L"\" --output \"" + output + L"\" \"" + program + L"\" \"" + code + L"\"",
                      CREATE_NO_WINDOW, 30000);
}

// The shell is never asked for a bare "iexplore", which it would look for in
// the program's and the current folder first, where files of that name are
// planted: the registered Internet Explorer gets the link.
TEST_F(TablorinExe, SponsorLabelAndPictureStartTheRegisteredIexplore)
{
    for (int id : {IdLabel1, IdImage1}) {
        const auto launches = LaunchesAfterClick(app, id);
        EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example")) << Describe(launches);
    }
}

TEST(TablorinExeBranded, ACopyBrandedByTheToolOpensTheBrandedLink)
{
    ASSERT_EQ(RunBrandTool(BesideW(L"tablorin-brand.exe"), BesideW(L"Tablorin.exe"), BesideW(L"Branded.exe"), L"ab cd"),
              0u);
    Driver app("Branded.exe");
    ASSERT_TRUE(app.Started());
    // The inner space reaches the shell percent-encoded, inside one argument.
    const auto launches = LaunchesAfterClick(app, IdLabel1);
    EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example/cgi-bin/a.cgi?a=ab%20cd"))
        << Describe(launches);
}

// A copy branded and then signed, as a school makes its own: the signature
// after the trailer keeps neither the program from starting nor its brand from
// being read. tests/win32/signing.sh makes the copy and names it in
// TABLORIN_SIGNED_COPY, branded "Room 7"; the test runs only from there.
TEST(TablorinExeSigned, ACopyBrandedThenSignedAsksItsQuestionAndOpensTheBrandedLink)
{
    wchar_t copy[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"TABLORIN_SIGNED_COPY", copy, MAX_PATH), 0u)
        << "TABLORIN_SIGNED_COPY names no signed copy (tests/win32/signing.sh runs this test)";
    Driver app(copy, CurrentFolder());
    ASSERT_TRUE(app.Started()) << Utf8(copy);
    EXPECT_EQ(app.Modal(), nullptr) << Driver::Text(app.Modal());
    const std::string left = Driver::Text(app.Control(IdPanel1)), right = Driver::Text(app.Control(IdPanel2));
    EXPECT_TRUE(std::atoi(left.c_str()) >= 1 && std::atoi(left.c_str()) <= 12) << left;
    EXPECT_TRUE(std::atoi(right.c_str()) >= 1 && std::atoi(right.c_str()) <= 12) << right;
    EXPECT_EQ(Driver::Text(app.Control(IdLabel1)), "Sponsored by Corvalen");
    const auto launches = LaunchesAfterClick(app, IdLabel1);
    EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example/cgi-bin/a.cgi?a=Room%207"))
        << Describe(launches);
}

// Puts a registry key's default value back as it was when it goes.
class SavedDefault {
public:
    SavedDefault(HKEY root, const wchar_t* key) : root_(root), key_(key)
    {
        wchar_t value[MAX_PATH] = {};
        DWORD size = sizeof value;
        had_ = RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS;
        value_ = value;
    }
    ~SavedDefault()
    {
        if (had_)
            RegSetKeyValueW(root_, key_, nullptr, REG_SZ, value_.c_str(),
                            static_cast<DWORD>((value_.size() + 1) * sizeof(wchar_t)));
    }
    SavedDefault(const SavedDefault&) = delete;
    SavedDefault& operator=(const SavedDefault&) = delete;

private:
    HKEY root_;
    const wchar_t* key_;
    bool had_ = false;
    std::wstring value_;
};

TEST(TablorinExeLaunch, WithNoIexploreRegisteredTheDefaultBrowserGetsTheAddress)
{
    const SavedDefault machine(HKEY_LOCAL_MACHINE, AppPathsIexplore);
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, AppPathsIexplore), ERROR_SUCCESS);
    ASSERT_TRUE(
        RunBrandTool(BesideW(L"tablorin-brand.exe"), BesideW(L"Tablorin.exe"), BesideW(L"Branded.exe"), L"ab cd") == 0);
    for (const char* program : {"Tablorin.exe", "Branded.exe"}) {
        Driver app(program);
        ASSERT_TRUE(app.Started()) << program;
        const auto launches = LaunchesAfterClick(app, IdImage1);
        ASSERT_EQ(launches.size(), 1u) << Describe(launches);
        EXPECT_EQ(launches[0].who, "browser-browser.exe") << Describe(launches);
        EXPECT_EQ(launches[0].parameters, std::string(program) == "Tablorin.exe"
                                              ? "http://www.corvalen.example"
                                              : "http://www.corvalen.example/cgi-bin/a.cgi?a=ab%20cd");
    }
}

// A folder named in letters that the Windows code page (a Western one, or
// none under C.UTF-8) cannot hold: the program finds itself, starts as
// fresh, brands and opens its branded link, and its title keeps every letter.
TEST(TablorinExeFolders, AnyFolderNameStartsCleanAndOpensTheBrandedLink)
{
    for (const wchar_t* name : {L"\u0141\u00F3d\u017A", L"\u0414\u0435\u0442\u0438", L"\u5B50\u4F9B", L"\u00DCbung"}) {
        const std::wstring folder = BesideW(name);
        SCOPED_TRACE(Utf8(folder));
        CreateDirectoryW(folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(BesideW(L"Tablorin.exe").c_str(), (folder + L"\\Tablorin.exe").c_str(), FALSE));
        ASSERT_TRUE(
            CopyFileW(BesideW(L"tablorin-brand.exe").c_str(), (folder + L"\\tablorin-brand.exe").c_str(), FALSE));
        {
            Driver app(folder + L"\\Tablorin.exe", folder);
            ASSERT_TRUE(app.Started());
            EXPECT_EQ(app.Modal(), nullptr) << Driver::Text(app.Modal());
            EXPECT_EQ(Driver::Text(app.Control(IdPanel6)), "Correct answers: 0 out of 0");
            EXPECT_EQ(Driver::Text(app.Control(IdLabel1)), "Sponsored by Corvalen");
            if (name == std::wstring(L"\u0141\u00F3d\u017A"))
                app.Screenshot("win32-folder-main");
            const auto launches = LaunchesAfterClick(app, IdLabel1);
            EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example")) << Describe(launches);
        }
        ASSERT_EQ(RunBrandTool(folder + L"\\tablorin-brand.exe", folder + L"\\Tablorin.exe", folder + L"\\Branded.exe",
                               L"Room 7"),
                  0u);
        {
            Driver app(folder + L"\\Branded.exe", folder);
            ASSERT_TRUE(app.Started());
            EXPECT_EQ(app.Modal(), nullptr) << Driver::Text(app.Modal());
            const auto launches = LaunchesAfterClick(app, IdImage1);
            EXPECT_TRUE(
                StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example/cgi-bin/a.cgi?a=Room%207"))
                << Describe(launches);
        }
    }
    // Renamed in capitals: the title keeps the first letter and lowers the rest.
    const std::wstring folder = BesideW(L"\u0141\u00F3d\u017A");
    const std::wstring renamed = folder + L"\\\u0141\u00D3D\u0179-\u00DCBUNG.exe";
    ASSERT_TRUE(CopyFileW(BesideW(L"Tablorin.exe").c_str(), renamed.c_str(), FALSE));
    Driver app(renamed, folder);
    ASSERT_TRUE(app.Started());
    app.Type("5.");
    app.Key(VK_RETURN);
    ASSERT_TRUE(Soon([&] { return app.Modal() != nullptr; }));
    EXPECT_EQ(Driver::Text(app.Modal()), "\u0141\u00F3d\u017A-\u00FCbung");
    app.Screenshot("win32-folder-error-box");
}

// What a screen reader reads, as it reads it: through the system's
// accessibility interface from another process, and the events it is sent.
TEST_F(TablorinExe, AScreenReaderReadsTheQuestionScoreSponsorVerdictErrorAndReference)
{
    constexpr long StaticText = 0x29, Text = 0x2a, Link = 0x1e, ProgressBar = 0x30, Dialog = 0x12;
    constexpr long Focused = 0x4;
    WinEvents events(app.ProcessId());
    auto order = [](HWND w) {
        std::vector<std::pair<long, std::string>> read;
        for (const auto& [child, r] : ReadingOrder(w))
            read.emplace_back(r.role, r.name);
        return read;
    };
    const std::string question = Left() + " X " + Right() + " =";
    const std::vector<std::pair<long, std::string>> screen = {
        {StaticText, Left()},
        {StaticText, "X"},
        {StaticText, Right()},
        {StaticText, "="},
        {Text, question},
        {StaticText, "Correct answers: 0 out of 0"},
        {ProgressBar, "Correct answers: 0 out of 0"},
        {Link, "Sponsored by Corvalen"},
        {Link, "Sponsored by Corvalen, picture"},
    };
    EXPECT_EQ(order(app.Form1()), screen);
    EXPECT_TRUE(Read(app.Edit1()).state & Focused);
    EXPECT_EQ(Read(app.Control(IdProgressBar1)).value, "0%");

    // A wrong answer: the verdict is a dialog announced as an alert, its text
    // read first, then OK, as a message box is.
    const std::string said = "Wrong, " + Left() + " x " + Right() + " is: " + std::to_string(Product());
    HWND dialog = Answer(std::to_string(Product() + 1));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(events.Saw(EVENT_SYSTEM_ALERT, dialog));
    EXPECT_EQ(Read(dialog).role, Dialog);
    const auto verdict = order(dialog);
    ASSERT_EQ(verdict.size(), 2u);
    EXPECT_EQ(verdict[0], (std::pair<long, std::string>{StaticText, said}));
    EXPECT_EQ(verdict[1].second, "OK");
    EXPECT_TRUE(Soon([&] { return Read(GetDlgItem(dialog, IdBitBtn1)).state & Focused; }));
    events.Clear();
    CloseModalWith(VK_RETURN);

    // The next question is the answer box's new name, and it says so.
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_NAMECHANGE, app.Edit1()));
    EXPECT_EQ(Read(app.Edit1()).name, Left() + " X " + Right() + " =");
    const Reading progress = Read(app.Control(IdProgressBar1));
    EXPECT_EQ(progress.name, "Correct answers: 0 out of 1   [0%]");
    EXPECT_EQ(progress.value, "0%");
    ASSERT_NE(Answer(std::to_string(Product())), nullptr);
    CloseModalWith(VK_RETURN);
    EXPECT_EQ(Read(app.Control(IdProgressBar1)).value, "50%");

    // The error box is the system's message box, its message a text in it.
    // (Wine's own objects give every control of it the role of a client
    // area, so only the name is checked.)
    HWND box = Answer("5.");
    ASSERT_NE(box, nullptr);
    std::string boxRead;
    for (const auto& [role, name] : order(box))
        boxRead += "[" + name + "] ";
    EXPECT_NE(boxRead.find("['5.' is not a valid integer value.]"), std::string::npos) << boxRead;
    CloseModalWith(VK_RETURN);

    // The reference window: one line a row, in table order.
    app.Key(VK_F7, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown(); }));
    std::vector<std::pair<long, std::string>> rows;
    for (int r = 1; r <= 12; ++r)
        rows.emplace_back(StaticText, "7 x " + std::to_string(r) + " = " + std::to_string(7 * r));
    EXPECT_EQ(order(Form3()), rows);
    app.Key(VK_ESCAPE);
    ASSERT_TRUE(Soon([&] { return !Form3Shown(); }));

    // A screen reader's "activate" on the sponsor link opens the sponsor's page.
    ClearLaunches();
    EXPECT_TRUE(DoDefaultAction(app.Control(IdLabel1)));
    const auto launches = AwaitedLaunches();
    EXPECT_TRUE(StartedOnly(launches, "ie-iexplore.exe", "http://www.corvalen.example")) << Describe(launches);
}

TEST_F(TablorinExe, ExitEndsTheProgramEvenWithTheReferenceShown)
{
    app.Key(VK_F2, false, true);
    ASSERT_TRUE(Soon([&] { return Form3Shown() && GetForegroundWindow() == Form3(); }));
    // A menu that a late focus change closed after all takes the E as a
    // plain key: the menu is then opened again.
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
        ASSERT_TRUE(OpenMenu(app, 'A'));
        app.Key('E');
        ended = WaitForSingleObject(app.Process(), 5000) == WAIT_OBJECT_0;
    }
    ASSERT_TRUE(ended);
    DWORD code = 99;
    GetExitCodeProcess(app.Process(), &code);
    EXPECT_EQ(code, 0u);
}

}  // namespace

namespace {

// Another screen density: Wine takes it from LogPixels when a program starts.
class LogPixels {
public:
    explicit LogPixels(DWORD dpi)
    {
        for (int i = 0; i < 2; ++i) {
            RegCreateKeyExA(i == 0 ? HKEY_CURRENT_USER : HKEY_CURRENT_CONFIG, Paths[i], 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &keys_[i], nullptr);
            RegSetValueExA(keys_[i], "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
        }
    }
    ~LogPixels()
    {
        for (HKEY key : keys_) {
            RegDeleteValueA(key, "LogPixels");
            RegCloseKey(key);
        }
    }

private:
    // Where Windows keeps it, and where Wine looks as well.
    static constexpr const char* Paths[2] = {"Control Panel\\Desktop", "Software\\Fonts"};
    HKEY keys_[2] = {};
};

RECT ClientOf(HWND w)
{
    RECT r;
    GetClientRect(w, &r);
    return r;
}

TEST(TablorinExeDpi, At144DotsPerInchEverythingGrowsByTheFontsTextHeight)
{
    LogPixels dpi(144);
    Driver app;
    ASSERT_TRUE(app.Started());
    const RECT client = ClientOf(app.Form1());
    // The scale is the window font's new text height over 13: about 1.5 here.
    const double scale = client.right / 448.0;
    EXPECT_GT(scale, 1.3);
    EXPECT_LT(scale, 1.8);
    EXPECT_NEAR(client.bottom, 250 * scale, 1.5);
    RECT panel;
    GetWindowRect(app.Control(IdPanel1), &panel);
    EXPECT_NEAR(panel.right - panel.left, 105 * scale, 1.5);
    EXPECT_NEAR(panel.bottom - panel.top, 89 * scale, 1.5);
    app.Screenshot("win32-main-144dpi");
}

// A text too wide for its panel (a long translation) is drawn narrower, whole
// and a pixel clear of the bevel, never cut off.
TEST_F(TablorinExe, ATextTooWideForItsPanelIsNarrowedNotCut)
{
    HWND panel = app.Control(IdPanel6);
    // Ending in a long line of underscores: cut off, it would ink up to the
    // bevel.
    const std::string text = "Correct answers: 999 out of 999   [100%] " + std::string(40, '_');
    const char* longText = text.c_str();
    RECT r;
    GetWindowRect(panel, &r);
    const std::vector<std::uint32_t> before = ScreenPixels(r);
    SendMessageA(panel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longText));
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Read once the new text is drawn and the drawing has settled: the panel
    // differs from before, and two reads in a row agree.
    std::vector<std::uint32_t> previous = before;
    ASSERT_TRUE(Soon([&] {
        std::vector<std::uint32_t> now = ScreenPixels(r);
        const bool settled = now != before && now == previous;
        previous = std::move(now);
        return settled;
    }));
    HDC screen = GetDC(nullptr);
    // The topmost ink of each column inside the bevel, -1 for none.
    std::vector<int> top;
    int bottom = -1;
    for (int x = r.left + 1; x < r.right - 1; ++x) {
        top.push_back(-1);
        for (int y = r.top + 1; y < r.bottom - 1; ++y) {
            const COLORREF c = GetPixel(screen, x, y);
            if ((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 < 96) {
                if (top.back() < 0)
                    top.back() = static_cast<int>(y - r.top);
                bottom = std::max(bottom, static_cast<int>(y - r.top));
            }
        }
    }
    ReleaseDC(nullptr, screen);
    app.Screenshot("win32-long-text");
    int first = -1, last = -1, highest = 1 << 20;
    for (int i = 0; i < static_cast<int>(top.size()); ++i) {
        if (top[static_cast<std::size_t>(i)] < 0)
            continue;
        if (first < 0)
            first = i + 1;
        last = i + 1;
        highest = std::min(highest, top[static_cast<std::size_t>(i)]);
    }
    const int width = r.right - r.left;
    EXPECT_GE(first, 2);
    EXPECT_LE(last, width - 3);
    EXPECT_GT(last - first, width / 2) << "the text is not drawn";
    // Its end shows: the line of underscores, low in the text, not a letter
    // (the inked columns of its last 8, a face's underscores may stand apart).
    ASSERT_GT(last, 8);
    int endTop = 1 << 20;
    for (int i = last - 8; i < last; ++i)
        if (top[static_cast<std::size_t>(i)] >= 0)
            endTop = std::min(endTop, top[static_cast<std::size_t>(i)]);
    EXPECT_GT(endTop, highest + (bottom - highest) * 7 / 10) << "the end of the text is cut off";
    EXPECT_EQ(Driver::Text(panel), longText);
}

// The characters of text that the face lacks: GetGlyphIndicesW's missing
// glyph for each, spaces, direction marks and joiners aside (they draw
// nothing), "&" marks of access keys dropped.
std::string MissingIn(const std::string& face, const std::string& utf8)
{
    std::wstring text;
    const std::wstring wide = WideOf(utf8);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        if (c == L'&' && i + 1 < wide.size() && wide[i + 1] != L'&')
            continue;
        if (c > L' ' && !(c >= 0x200B && c <= 0x200F) && !(c >= 0x202A && c <= 0x202E) && c != L'\t')
            text += c;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW design{};
    design.lfHeight = -16;
    design.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(design.lfFaceName, WideOf(face).c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&design);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size() + 1);
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF)
            missing += text[i];
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return Utf8(missing);
}

// The faces the system draws menus and message boxes in.
std::string SystemFace(LOGFONTW NONCLIENTMETRICSW::*which)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return Utf8((metrics.*which).lfFaceName);
}

// The text of a window's control of that design name, as the window logic
// makes it in the language in use.
std::string DesignedText(const std::vector<ui::ControlDesign>& controls, const char* name)
{
    for (const ui::ControlDesign& c : controls)
        if (c.name == name)
            return ui::Shown(c.text);
    return {};
}

// Every window in the user's UI language, which Wine takes from the locale
// this test runs in (LANG): once for each language, skipped in English. What
// each window must show comes from the window logic in the same language;
// every text is drawn in a face that has its letters, and a right-to-left
// language's windows are mirrored where the system says the controls are.
TEST(TablorinExeLanguages, EveryWindowInTheUsersLanguage)
{
    text::UseRequestedLanguage(text::RequestedLanguagesFor({"Tablorin.exe"}));
    const std::string language = text::CurrentLanguage();
    if (language == "en")
        GTEST_SKIP() << "run in English: started again in each language";
    SCOPED_TRACE(language);
    const bool mirrored = ui::RightToLeft();
    Driver app;
    ASSERT_TRUE(app.Started());
    // Named by the user's locale: pt_PT for the Brazilian catalogue in Portugal.
    const std::string country = text::CurrentCountry();
    const std::string shot =
        "win32-" + (country.empty() ? language : language.substr(0, language.find('_')) + "_" + country) + "-";
    auto expectDrawn = [&](int id, const std::string& shown) {
        const std::string face = app.Face(id);
        ASSERT_FALSE(face.empty()) << "control " << id;
        EXPECT_EQ(MissingIn(face, shown), "") << shown << " in " << face;
    };
    EXPECT_EQ(Driver::Text(app.Form1()), "Tablorin");
    EXPECT_EQ(Driver::Text(app.Control(IdPanel6)), quiz::ScoreLine(0, 0));
    const std::vector<std::string> titles = ui::MenuTitles();
    const std::string menuFace = SystemFace(&NONCLIENTMETRICSW::lfMenuFont);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(app.MenuCaption(m), titles[static_cast<std::size_t>(m)]);
        EXPECT_EQ(MissingIn(menuFace, titles[static_cast<std::size_t>(m)]), "") << "in " << menuFace;
        const ui::MenuDesign& menu = ui::MainMenu()[static_cast<std::size_t>(m)];
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(menu);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const std::string shortcut = ui::ShortcutText(menu.items[i].shortcut);
            const std::string item = captions[i] + (shortcut.empty() ? "" : "\t" + shortcut);
            EXPECT_EQ(app.ItemText(IdMenuItem(m, static_cast<int>(i))), item);
            EXPECT_EQ(MissingIn(menuFace, item), "") << "in " << menuFace;
        }
    }
    const std::string label = ui::SponsorCaption();
    EXPECT_EQ(Driver::Text(app.Control(IdLabel1)), label);
    EXPECT_EQ(Read(app.Control(IdLabel1)).name, label);
    EXPECT_EQ(Read(app.Control(IdImage1)).name, ui::SponsorPictureName());
    for (int id : {IdPanel1, IdPanel2, IdPanel4, IdPanel5, IdPanel6, IdLabel1})
        expectDrawn(id, Driver::Text(app.Control(id)));
    app.Screenshot(shot + "main");

    {
        // The menu bar's titles from the right where the window is mirrored,
        // from the left elsewhere: where their ink is on the screen (Wine
        // reports a mirrored bar's items where they would be unmirrored).
        RECT window{};
        GetWindowRect(app.Form1(), &window);
        POINT origin{0, 0};
        ClientToScreen(app.Form1(), &origin);
        const RECT bar{window.left + 8, origin.y - GetSystemMetrics(SM_CYMENU), window.right - 8, origin.y};
        const std::vector<std::uint32_t> pixels = ScreenPixels(bar);
        const int width = bar.right - bar.left;
        int first = -1, last = -1;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = pixels[i];
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 < 96) {
                const int x = static_cast<int>(i) % width;
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
        ASSERT_GE(first, 0) << "no titles drawn";
        EXPECT_EQ(width - 1 - last < first, mirrored)
            << "titles' ink from " << first << " to " << last << " of " << width;
    }
    if (mirrored) {
        // The answer box where the sums put it.
        RECT box{}, left{};
        GetWindowRect(app.Control(IdPanel3), &box);
        GetWindowRect(app.Control(IdPanel1), &left);
        EXPECT_EQ(box.left < left.left, text::CurrentWriting().sums == text::Direction::RightToLeft);
    }

    // Each menu by its translated access key: a letter of the keyboard in
    // use by Alt and its key; any other as the system sends Alt and a key of
    // that script's layout (Wine's keyboard is the X server's, with Latin
    // letters only).
    for (const std::string& title : titles) {
        const int at = ui::AccessKeyIndex(title);
        ASSERT_GE(at, 0) << title;
        const wchar_t key = WideOf(title.substr(static_cast<std::size_t>(at)))[0];
        const SHORT vk = VkKeyScanW(key);
        EXPECT_TRUE(OpenMenu(app,
                             [&] {
                                 if (vk != -1 && key < 0x80)
                                     app.Key(static_cast<WORD>(LOBYTE(vk)), false, false, true);
                                 else
                                     app.AltCharacter(key);
                             }))
            << "Alt+" << Utf8(std::wstring(1, key));
        // The first Esc closes the menu, the second leaves the menu bar: the
        // next key must find the thread out of its menu mode.
        app.Key(VK_ESCAPE);
        app.Key(VK_ESCAPE);
        ASSERT_TRUE(Soon([&] { return !app.InMenuMode() && app.Focus() == app.Edit1(); }));
    }

    // Right answers in Persian and in Arabic-Indic digits, typed as those
    // keyboards type them; wrong ones in ASCII and in Persian digits.
    auto left = [&] { return Driver::Text(app.Control(IdPanel1)); };
    auto right = [&] { return Driver::Text(app.Control(IdPanel2)); };
    auto product = [&] {
        return std::atoi(text::AsciiDigits(left()).c_str()) * std::atoi(text::AsciiDigits(right()).c_str());
    };
    auto inDigits = [](int n, char32_t zero) {
        std::string out;
        for (char d : std::to_string(n))
            out += Utf8(std::wstring(1, static_cast<wchar_t>(zero + static_cast<char32_t>(d - '0'))));
        return out;
    };
    auto answer = [&](const std::string& typed) {
        app.TypeCharacters(typed);
        app.Key(VK_RETURN);
        HWND modal = nullptr;
        Soon([&] { return (modal = app.Modal()) != nullptr; });
        return modal;
    };
    auto close = [&] {
        app.Key(VK_RETURN);
        const bool closed = Soon([&] { return app.Modal() == nullptr; });
        app.Settle();  // the next question shown, on a slow machine too
        return closed;
    };
    const std::string ok = DesignedText(ui::FrmResultControls(), "BitBtn1");
    for (char32_t zero : {U'\u06F0', U'\u0660'}) {
        const std::string l = left(), r = right();
        const int p = product();
        HWND dialog = answer(inDigits(p, zero));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Driver::Text(dialog), "Tablorin");
        EXPECT_EQ(Driver::Text(GetDlgItem(dialog, IdResultPanel1)), ui::VerdictFor(p, p, l, r).text);
        EXPECT_EQ(Driver::Text(GetDlgItem(dialog, IdBitBtn1)), ok);
        expectDrawn(IdResultPanel1, Driver::Text(GetDlgItem(dialog, IdResultPanel1)));
        expectDrawn(IdBitBtn1, ok);
        if (mirrored) {
            RECT d{}, button{};
            GetWindowRect(dialog, &d);
            GetWindowRect(GetDlgItem(dialog, IdBitBtn1), &button);
            EXPECT_LT(button.left + button.right, d.left + d.right) << "OK is not at the left";
        }
        if (zero == U'\u06F0')
            app.Screenshot(shot + "verdict-correct");
        ASSERT_TRUE(close());
    }
    for (bool ascii : {true, false}) {
        const std::string l = left(), r = right();
        const int p = product();
        HWND dialog = answer(ascii ? std::to_string(p + 1) : inDigits(p + 1, U'\u06F0'));
        ASSERT_NE(dialog, nullptr);
        const std::string wrong = Driver::Text(GetDlgItem(dialog, IdResultPanel1));
        EXPECT_EQ(wrong, ui::VerdictFor(p, p + 1, l, r).text);
        const auto verdictRead = ReadingOrder(dialog);
        ASSERT_FALSE(verdictRead.empty());
        EXPECT_EQ(verdictRead.front().second.name, wrong);  // read first
        if (ascii)
            app.Screenshot(shot + "verdict-wrong");
        ASSERT_TRUE(close());
    }
    EXPECT_EQ(Driver::Text(app.Control(IdPanel6)), quiz::ScoreLine(2, 4));

    // Not a number: the error box, the text in place.
    HWND box = answer("5.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Driver::Text(box), "Tablorin");
    std::string error;
    try {
        quiz::AnswerToInt("5.");
    } catch (const quiz::EConvertError& e) {
        error = ui::ErrorBoxText(e.what());
    }
    EXPECT_EQ(Driver::Text(GetDlgItem(box, 0xFFFF)), error);
    const std::string messageFace = SystemFace(&NONCLIENTMETRICSW::lfMessageFont);
    EXPECT_EQ(MissingIn(messageFace, error), "") << "in " << messageFace;
    if (mirrored) {
        EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL));
    }
    app.Screenshot(shot + "error");
    ASSERT_TRUE(close());
    app.Key(VK_BACK);
    app.Key(VK_BACK);

    // The reference window under its translated caption, its rows in the
    // language's digits.
    app.Key(VK_F5, false, true);
    HWND form3 = nullptr;
    ASSERT_TRUE(Soon([&] { return (form3 = app.TopLevel(Form3Class)) && IsWindowVisible(form3); }));
    EXPECT_EQ(Driver::Text(form3), ui::Shown(ui::Form3Window().caption));
    EXPECT_EQ(Driver::Text(GetDlgItem(GetDlgItem(form3, IdRow(12)), IdResultCell(12))), text::Number(60));
    for (int id : {IdLeftCell(12), IdTimesCell(12), IdResultCell(12)})
        expectDrawn(id, Driver::Text(GetDlgItem(GetDlgItem(form3, IdRow(12)), id)));
    app.Screenshot(shot + "reference");
}

}  // namespace

// A long session: the process's GDI and USER objects and its committed
// memory stay flat over hundreds of verdicts and reference windows. The
// events are posted to the windows, as the keys would send them, so that the
// stage stays short; each verdict is waited for until it is painted.
class Soak {
public:
    explicit Soak(Driver& app) : app_(app) { }

    // The verdict panel's area on the screen shows its blue text.
    static bool PaintedBlue(HWND panel)
    {
        RECT r;
        GetWindowRect(panel, &r);
        const std::vector<std::uint32_t> pixels = ScreenPixels(r);
        return std::find(pixels.begin(), pixels.end(), 0x0000FFu) != pixels.end();  // pure blue
    }

    // Each wait of the soak: up to a minute, for a slow machine.
    static constexpr int Wait = 60000;

    // With "5." in the box: Enter shows the error box, for that text, and its
    // OK closes it with the text kept.
    bool Error()
    {
        PostMessageW(app_.Edit1(), WM_CHAR, VK_RETURN, 0);
        HWND box = nullptr;
        if (!Soon([&] { return (box = app_.Modal()) != nullptr; }, Wait))
            return false;
        if (!Soon([&] { return Driver::Text(GetDlgItem(box, 0xFFFF)) == "'5.' is not a valid integer value."; }, Wait))
            return false;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return Soon([&] { return app_.Modal() == nullptr && Driver::EditText(app_.Edit1()) == "5."; }, Wait);
    }

    bool Answer()
    {
        const int product = std::atoi(Driver::Text(app_.Control(IdPanel1)).c_str()) *
                            std::atoi(Driver::Text(app_.Control(IdPanel2)).c_str());
        for (char c : std::to_string(product))
            PostMessageW(app_.Edit1(), WM_CHAR, static_cast<WPARAM>(c), 0);
        PostMessageW(app_.Edit1(), WM_CHAR, VK_RETURN, 0);
        HWND dialog = nullptr;
        if (!Soon([&] { return (dialog = app_.Modal()) != nullptr; }, Wait))
            return false;
        HWND panel = GetDlgItem(dialog, IdResultPanel1);
        if (!Soon([&] { return PaintedBlue(panel); }, Wait))
            return false;
        PostMessageW(GetDlgItem(dialog, IdBitBtn1), WM_KEYDOWN, VK_RETURN, 0);
        const bool next = Soon([&] { return app_.Modal() == nullptr && Driver::EditText(app_.Edit1()).empty(); }, Wait);
        app_.Settle();  // both factors of the next question shown
        return next;
    }

    // The menu command that shows table in the reference window.
    static int ReferenceCommand(int table)
    {
        for (std::size_t m = 0; m < ui::MainMenu().size(); ++m)
            for (std::size_t i = 0; i < ui::MainMenu()[m].items.size(); ++i)
                if (ui::MainMenu()[m].items[i].command == ui::Command::Reference &&
                    ui::MainMenu()[m].items[i].table == table)
                    return IdMenuItem(static_cast<int>(m), static_cast<int>(i));
        return 0;
    }

    bool ShowReference(int table)
    {
        PostMessageW(app_.Form1(), WM_COMMAND, static_cast<WPARAM>(ReferenceCommand(table)), 0);
        HWND form3 = nullptr;
        if (!Soon([&] { return (form3 = app_.TopLevel(Form3Class)) && IsWindowVisible(form3); }, Wait))
            return false;
        PostMessageW(form3, WM_CLOSE, 0, 0);
        return Soon([&] { return !IsWindowVisible(form3); }, Wait);
    }

    struct Holding {
        long long gdi, user, kib;
    };
    Holding Now() const
    {
        return {app_.Holds(Driver::Held::GdiObjects), app_.Holds(Driver::Held::UserObjects),
                app_.Holds(Driver::Held::CommittedKiB)};
    }

private:
    Driver& app_;
};

// The objects the system may keep of its own over a soak, not the program's:
// Wine's kept none over 3,000 error boxes on a quiet machine, but 9 and 13
// over 1,000 on a busy one, and never in step with the number of boxes.
constexpr long long kSystemsOwn = 32;

// How many verdicts or error boxes a soak drives: the setting's value
// (fewer in an emulated PC, where each takes ten times as long), else usual.
int SoakCount(const char* setting, int usual)
{
    char count[16] = {};
    const int n = GetEnvironmentVariableA(setting, count, sizeof count) ? std::atoi(count) : 0;
    return n > 0 ? n : usual;
}

// Writes a soak's figures to the output and where the test command prints
// the run's figures from.
void Report(const char* figures, const char* file)
{
    std::fputs(figures, stdout);
    char folder[MAX_PATH] = {};
    if (GetEnvironmentVariableA("TABLORIN_SCREENSHOTS", folder, MAX_PATH))
        if (FILE* f = std::fopen((std::string(folder) + "\\" + file).c_str(), "wb")) {
            std::fputs(figures, f);
            std::fclose(f);
        }
}

TEST_F(TablorinExe, HundredsOfVerdictsAndReferenceWindowsLeaveItsResourcesFlat)
{
    const int verdicts = SoakCount("TABLORIN_SOAK_VERDICTS", 500);
    Soak soak(app);
    // Warm-up: the first verdict and window make what they keep.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(soak.Answer()) << "warm-up answer " << i;
    for (int table = 1; table <= 5; ++table)
        ASSERT_TRUE(soak.ShowReference(table)) << "warm-up table " << table;
    const Soak::Holding before = soak.Now();
    ASSERT_GT(before.gdi, 0);
    ASSERT_GT(before.user, 0);
    ASSERT_GT(before.kib, 0);
    for (int i = 0; i < verdicts; ++i) {
        ASSERT_TRUE(soak.Answer()) << "answer " << i;
        if (i % 5 == 0) {
            ASSERT_TRUE(soak.ShowReference(i / 5 % 12 + 1)) << "reference window " << i / 5;
        }
    }
    const Soak::Holding after = soak.Now();
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "Windows soak, %d verdicts and %d reference windows after a warm-up: GDI objects %lld -> %lld, "
                  "USER objects %lld -> %lld, committed private memory %lld -> %lld KiB\n",
                  verdicts, (verdicts + 4) / 5, before.gdi, after.gdi, before.user, after.user, before.kib, after.kib);
    Report(figures, "soak.txt");
    const std::string score =
        "Correct answers: " + std::to_string(20 + verdicts) + " out of " + std::to_string(20 + verdicts);
    EXPECT_EQ(Driver::Text(app.Control(IdPanel6)).rfind(score, 0), 0u);
    // A leak of one object a verdict would add hundreds.
    EXPECT_LE(after.gdi - before.gdi, kSystemsOwn);
    EXPECT_LE(after.user - before.user, kSystemsOwn);
    EXPECT_LE(after.kib - before.kib, 256);
}

// Answers that are not numbers, one after another: each shows the error box,
// counts nothing and keeps its text, and the program's resources stay flat
// over thousands of them. It then still judges an answer.
TEST_F(TablorinExe, ThousandsOfErrorBoxesCountNothingAndLeaveItsResourcesFlat)
{
    // 1,000: each box takes some 50 ms under Wine, so 3,000 would add minutes.
    const int errors = SoakCount("TABLORIN_SOAK_ERRORS", 1000);
    Soak soak(app);
    app.Type("5.");
    ASSERT_TRUE(Soon([&] { return Driver::EditText(app.Edit1()) == "5."; }));
    for (int i = 0; i < 20; ++i)  // warm-up: the first box makes what it keeps
        ASSERT_TRUE(soak.Error()) << "warm-up error box " << i;
    const Soak::Holding before = soak.Now();
    for (int i = 0; i < errors; ++i)
        ASSERT_TRUE(soak.Error()) << "error box " << i;
    const Soak::Holding after = soak.Now();
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "Windows soak, %d error boxes after a warm-up: GDI objects %lld -> %lld, USER objects %lld -> %lld, "
                  "committed private memory %lld -> %lld KiB\n",
                  errors, before.gdi, after.gdi, before.user, after.user, before.kib, after.kib);
    Report(figures, "soak-errors.txt");
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    // A leak of one object a box would add a thousand.
    EXPECT_LE(after.gdi - before.gdi, kSystemsOwn);
    EXPECT_LE(after.user - before.user, kSystemsOwn);
    EXPECT_LE(after.kib - before.kib, 256);

    app.Key(VK_BACK);
    app.Key(VK_BACK);
    ASSERT_TRUE(Soon([&] { return Driver::EditText(app.Edit1()).empty(); }));
    ASSERT_TRUE(soak.Answer());
    EXPECT_EQ(Score().rfind("Correct answers: 1 out of 1", 0), 0u);
}
