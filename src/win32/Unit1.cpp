/*
 * Runs the main window and the program's event loop. RunProgram picks the language, creates both
 * windows and pumps messages; TForm1 builds its menus and controls from the design tables. Clicks,
 * keys and menu commands go from Handle or a control's callback to logic_, which answers through
 * the view methods that fill the controls, open the verdict dialog or show the reference window.
 * The order in Create matters: menus before the window, controls before FormCreate. Closing the
 * window posts the quit message that ends the loop.
 */
#include "win32/Unit1.h"

#include <cstdlib>

#include <commctrl.h>

#include <vector>

#include "win32/Accessible.h"
#include "win32/Ids.h"
#include "win32/UFrmResult.h"
#include "win32/UReference.h"
#include "brand/SponsorLink.h"
#include "text/Language.h"
#include "text/Text.h"
#include "ui/Rules.h"

namespace forms {

using namespace win32ids;

namespace {

// Opens the menu whose access letter wParam holds (posted from elsewhere).
constexpr UINT OpenMenuMessage = WM_APP + 1;

// No sizing border and no maximise box: the controls are placed once at creation and are not laid
// out again.
constexpr DWORD Form1Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Menu item m, i of the design table for a command id, or nullptr.
const ui::MenuItemDesign* ItemFor(int id)
{
    // Undoes the numbering of 100 ids per menu: an id 203 above the first gives menu 2, item 3.
    // The id is also checked against the first one, since 5 below it would divide to menu 0 with
    // item -5 and pass both upper bounds.
    const auto& menus = ui::MainMenu();
    const int m = (id - IdMenuItem(0, 0)) / 100, i = (id - IdMenuItem(0, 0)) % 100;
    if (id < IdMenuItem(0, 0) || m >= static_cast<int>(menus.size()) || i >= static_cast<int>(menus[m].items.size()))
        return nullptr;
    return &menus[m].items[i];
}

int ControlId(const std::string& name)
{
    static const std::pair<const char*, int> ids[] = {
        {"Panel1", IdPanel1}, {"Panel2", IdPanel2}, {"Panel3", IdPanel3}, {"Edit1", IdEdit1},
        {"Panel4", IdPanel4}, {"Panel5", IdPanel5}, {"Panel6", IdPanel6}, {"ProgressBar1", IdProgressBar1},
        {"Label1", IdLabel1}, {"Image1", IdImage1},
    };
    for (const auto& [n, id] : ids)
        if (name == n)
            return id;
    // No design control has this name, so the caller gets id 0.
    return 0;
}

ACCEL AccelFor(const ui::Shortcut& s, int id)
{
    ACCEL a{};
    a.fVirt = FVIRTKEY | (s.modifier == ui::Shortcut::Modifier::Ctrl ? FCONTROL : 0) |
              (s.modifier == ui::Shortcut::Modifier::Shift ? FSHIFT : 0);
    // With FVIRTKEY the key is a virtual-key code. Function keys count from 1, so 5 gives VK_F1 +
    // 4, which is VK_F5; a letter's code is its capital, so the table must hold capitals.
    a.key = static_cast<WORD>(s.functionKey ? VK_F1 + s.functionKey - 1 : s.letter);
    a.cmd = static_cast<WORD>(id);
    return a;
}

}  // namespace

// logic_ is the first member, built before the window handles get their null values, so its
// constructor must not call back into the view.
TForm1::TForm1() : logic_(*this)
{
}

TForm1::~TForm1()
{
    // An accelerator table belongs to no window and has to be freed here; the menu bar goes with
    // the window it is attached to.
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

void TForm1::Create(TForm3* form3)
{
    form3_ = form3;
    RegisterFormClass(Form1Class, FormProc<TForm1>);

    // The menu handle has to exist by now, because it is passed to CreateWindowExW below.
    BuildMenus();
    const ui::WindowDesign& design = ui::Form1Window();
    const int width = Scale()(design.clientWidth), height = Scale()(design.clientHeight);
    const RECT r = CentredWindowRect(width, height, Form1Style, LanguageExStyle(), true);
    handle_ = Made(CreateWindowExW(LanguageExStyle(), Wide(Form1Class).c_str(), Wide(ui::Shown(design.caption)).c_str(),
                                   Form1Style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, menu_,
                                   Instance(), this));
    FitClientArea(handle_, width, height);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
    BuildControls();
    // As the platform does for a creation handler: an error goes to the
    // error box and start-up goes on.
    Guarded([this] {
        FormCreate();
        return LRESULT{0};
    });
}

void TForm1::BuildMenus()
{
    menu_ = CreateMenu();
    std::vector<ACCEL> accels;
    const auto& menus = ui::MainMenu();
    const std::vector<std::string> titles = ui::MenuTitles();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        HMENU popup = CreatePopupMenu();
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(menus[m]);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const ui::MenuItemDesign& item = menus[m].items[i];
            const int id = IdMenuItem(static_cast<int>(m), static_cast<int>(i));
            std::string text = captions[i];
            // The text after the tab is only the shortcut's label in the menu; the key itself
            // works through the accelerator entry. Both carry the same id, so Handle treats a menu
            // choice and its shortcut alike.
            if (!item.shortcut.empty()) {
                text += '\t';
                text += ui::ShortcutText(item.shortcut);
                accels.push_back(AccelFor(item.shortcut, id));
            }
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(id), Wide(text).c_str());
            if (item.radio) {
                // Changes only the item's type, so that its check mark is drawn as a bullet.
                // ShowPracticeMark sets the mark itself.
                MENUITEMINFOW info{};
                info.cbSize = sizeof info;
                info.fMask = MIIM_FTYPE;
                info.fType = MFT_STRING | MFT_RADIOCHECK;
                SetMenuItemInfoW(popup, static_cast<UINT>(id), FALSE, &info);
            }
        }
        AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(titles[m]).c_str());
    }
    accelerators_ = CreateAcceleratorTableW(accels.data(), static_cast<int>(accels.size()));
}

void TForm1::BuildControls()
{
    const auto& controls = ui::Form1Controls();
    for (const ui::ControlDesign& c : controls) {
        // A control without a named parent sits on the window itself. GetDlgItem finds direct
        // children only, so a named parent must be one of the window's own children and come
        // earlier in the table than the controls inside it.
        Parent parent{handle_, ui::Form1Window().clientWidth};
        for (const ui::ControlDesign& p : controls)
            if (p.name == c.parent)
                parent = Parent{GetDlgItem(handle_, ControlId(p.name)), p.width};
        const int id = ControlId(c.name);
        switch (c.kind) {
        case ui::Kind::Panel:
        case ui::Kind::Label: CreatePanel(parent, c, id); break;
        case ui::Kind::Image:
            Image1 = CreateImage(parent, c, id);
            // A second way to the same handler: a mouse click arrives as STN_CLICKED in Handle,
            // while the accessible link calls this function.
            MakeAccessible(Image1, Role::Link, [this] { Image1Click(); });
            SetAccessibleName(Image1, ui::SponsorPictureName());
            break;
        case ui::Kind::Edit:
            answerBox_.OnKeyPress = [this](char16_t& key) { Edit1KeyPress(key); };
            Edit1 = answerBox_.Create(parent, c, id);
            MakeAccessible(Edit1, Role::Text);
            break;
        case ui::Kind::ProgressBar: {
            // Mirrored in a right-to-left language: it fills from the right.
            const RECT r = PlacedRect(c, parent);
            ProgressBar1 = Made(
                CreateWindowExW(ui::RightToLeft() ? WS_EX_LAYOUTRTL : 0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, parent.handle,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr));
            // An empty range until ShowScore sets the real maximum.
            SendMessageW(ProgressBar1, PBM_SETRANGE32, 0, 0);
            MakeAccessible(ProgressBar1, Role::ProgressBar);
            break;
        }
        case ui::Kind::Button: break;
        }
    }
    Panel1 = GetDlgItem(handle_, IdPanel1);
    Panel2 = GetDlgItem(handle_, IdPanel2);
    Panel6 = GetDlgItem(handle_, IdPanel6);
    Label1 = GetDlgItem(handle_, IdLabel1);
    const std::string caption = ui::SponsorCaption();
    SetText(Label1, caption);
    MakeAccessible(Label1, Role::Link, [this] { Label1Click(); });
    SetAccessibleName(Label1, caption);
}

void TForm1::Show()
{
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    SetForegroundWindow(handle_);
    FocusAnswerBox();
}

bool TForm1::OpenMenuFor(char32_t letter)
{
    // On false, the reference window passes its WM_SYSCHAR on to DefWindowProcW as usual.
    if (ui::MenuForAccessKey(letter) < 0)
        return false;
    // Once the keys that brought the letter are through: activate this
    // window, then open the menu in it.
    PostMessageW(handle_, OpenMenuMessage, static_cast<WPARAM>(letter), 0);
    return true;
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // The high word is not tested for menu items, as it is 0 from a menu and 1 from an
        // accelerator. Ids that match no item are ignored.
        const int id = LOWORD(wParam);
        if (id == IdLabel1 && HIWORD(wParam) == STN_CLICKED)
            Label1Click();
        else if (id == IdImage1 && HIWORD(wParam) == STN_CLICKED)
            Image1Click();
        else if (ItemFor(id))
            MenuItemClick(id);
        return 0;
    }
    case WM_CTLCOLOREDIT: {
        // The answer box sits on the button face, in the window-text colour.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // Windows paints the box's background with the returned brush. It is a system brush, so
        // nobody has to delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        // The answer box is the only control that takes the focus.
        if (LOWORD(wParam) != WA_INACTIVE && Edit1)
            SetFocus(Edit1);
        return 0;
    case WM_SETFOCUS:
        if (Edit1)
            SetFocus(Edit1);
        return 0;
    case OpenMenuMessage:
        SetForegroundWindow(handle_);
        SetActiveWindow(handle_);
        // SC_KEYMENU with a letter in lParam opens the menu that Alt and that letter would.
        return DefWindowProcW(handle_, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    // DestroyWindow sends WM_DESTROY, whose quit message ends the loop in RunProgram. The logic's
    // CloseWindow takes the same path.
    case WM_CLOSE: DestroyWindow(handle_); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TForm1::FormCreate()
{
    logic_.FormCreate(brand::OwnProgramFile());
}

void TForm1::Edit1KeyPress(char16_t& key)
{
    logic_.Edit1KeyPress(key);
}

void TForm1::MenuItemClick(int id)
{
    // ItemFor is not checked for null here, so call this only with an id that names an item, as
    // Handle does.
    logic_.MenuCommand(*ItemFor(id));
}

void TForm1::Label1Click()
{
    logic_.SponsorClick();
}

void TForm1::Image1Click()
{
    logic_.SponsorClick();
}

std::string TForm1::AnswerText() const
{
    return WindowText(Edit1);
}

void TForm1::ShowQuestion(const std::string& left, const std::string& right)
{
    SetWindowTextW(Edit1, L"");
    // Without this, undo could bring the previous answer back into the new question.
    SendMessageW(Edit1, EM_EMPTYUNDOBUFFER, 0, 0);
    SetText(Panel1, left);
    SetText(Panel2, right);
    // The box has the focus and the question does not: a screen reader reads
    // the question as the box's name, and again each time it changes.
    SetAccessibleName(Edit1, ui::QuestionName(left, right));
}

void TForm1::ShowScore(const quiz::Score& score)
{
    SetText(Panel6, score.Line);
    // The range goes first because the bar limits a position to its current range: under the
    // initial 0 to 0, a position of 7 would end up as 0.
    SendMessageW(ProgressBar1, PBM_SETRANGE32, 0, score.Maximum);
    SendMessageW(ProgressBar1, PBM_SETPOS, static_cast<WPARAM>(score.Position), 0);
    SetAccessibleName(ProgressBar1, score.Line);
    SetAccessibleValue(ProgressBar1, ui::ProgressValueText(score.Position, score.Maximum));
}

void TForm1::ShowPracticeMark(int table)
{
    // Menu 1 holds the items that carry a table number. Each one is set or cleared, so the old
    // mark goes without being remembered, and a number that matches no item leaves them all
    // unmarked. By command, CheckMenuItem also searches the submenus, so the menu bar's handle is
    // enough.
    const auto& items = ui::MainMenu()[1].items;
    for (std::size_t i = 0; i < items.size(); ++i)
        CheckMenuItem(menu_, static_cast<UINT>(IdMenuItem(1, static_cast<int>(i))),
                      MF_BYCOMMAND | (items[i].table == table ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::ShowVerdict(int product, int answer, const std::string& left, const std::string& right)
{
    // Returns only after the dialog has closed; until then its own loop handles the messages.
    ShowResult(product, answer, left, right);
}

void TForm1::FocusAnswerBox()
{
    // Activation already moves the focus through WM_ACTIVATE, but that message does not come when
    // the window is active already, hence the explicit SetFocus.
    SetActiveWindow(handle_);
    SetFocus(Edit1);
}

void TForm1::ShowReference(int table)
{
    if (form3_)
        form3_->ShowTable(table);
}

void TForm1::CloseWindow()
{
    DestroyWindow(handle_);
}

void TForm1::OpenLink(const std::string& address)
{
    brand::OpenLink(handle_, address);
}

int RunProgram()
{
    // The language that the command line names, else the user's UI
    // language, before any text is made.
    // The C runtime's own split of the command line (the wide entry point's):
    // shell32's would load it and a dozen libraries with it before the
    // first window.
    std::vector<std::string> arguments;
    // __wargv is null unless the program started through a wide entry point; the list then stays
    // empty.
    for (int i = 0; __wargv && i < __argc; ++i)
        arguments.push_back(text::Utf8FromWide(__wargv[i]));
    text::UseRequestedLanguage(text::RequestedLanguagesFor(arguments));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    // form3 keeps a callback that refers to form1, so form1 is declared first and destroyed last.
    TForm1 form1;
    TForm3 form3;
    // A window or control that Windows refuses: the error box says so, and
    // the program ends rather than show a window without its controls.
    if (Guarded(
            [&] {
                RegisterControlClasses();
                form1.Create(&form3);
                // Comes second because the main window's handle is needed as the owner.
                form3.Create(form1.Handle(), [&form1](char32_t letter) { return form1.OpenMenuFor(letter); });
                return LRESULT{0};
            },
            1) != 0)
        return 1;
    form1.Show();

    MSG msg;
    // A message that TranslateAcceleratorW handles has already been sent as WM_COMMAND and must
    // not be dispatched again.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The menu's shortcuts work from every window, while the main window
        // is enabled (no modal window open).
        if (IsWindow(form1.Handle()) && IsWindowEnabled(form1.Handle()) &&
            TranslateAcceleratorW(form1.Handle(), form1.Accelerators(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // msg is now WM_QUIT, whose wParam is the code given to PostQuitMessage, 0 after an ordinary
    // close. The verdict dialog's loop posts it again if it takes it first.
    return static_cast<int>(msg.wParam);
}

}  // namespace forms
