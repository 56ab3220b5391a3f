#include "web/Unit1.h"

#include <fstream>

#include "text/Text.h"
#include "text/Translate.h"
#include "ui/Menus.h"
#include "web/Accessible.h"
#include "web/Application.h"
#include "web/Look.h"
#include "web/UFrmResult.h"
#include "web/UReference.h"

namespace forms {

namespace {

// The page keeps the sponsor picture beside the module.
constexpr char SponsorPicture[] = "sponsor.jpg";

// The margin the main window keeps from the viewport's edges, CSS pixels.
constexpr double Margin = 8;

// A caption with its access key underlined, where underlining cuts no word
// apart (the key works all the same).
val CaptionElement(const std::string& caption, char32_t& accessKey)
{
    val span = Element("span", "menu-caption");
    const int at = ui::AccessKeyIndex(caption);
    accessKey = 0;
    if (at < 0) {
        span.set("textContent", caption);
        return span;
    }
    const char32_t c = text::CodePointAt(caption, static_cast<std::size_t>(at));
    accessKey = text::LowerCase(c);
    std::size_t end = static_cast<std::size_t>(at) + 1;
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
        ++end;
    const std::string before = caption.substr(0, static_cast<std::size_t>(at) - 1);
    const std::string key = caption.substr(static_cast<std::size_t>(at), end - static_cast<std::size_t>(at));
    const std::string after = caption.substr(end);
    if (ui::AccessKeyCutsWord(caption)) {
        span.set("textContent", before + key + after);
        return span;
    }
    span.call<void>("append", before);
    val underlined = Element("u", "access-key");
    underlined.set("textContent", key);
    span.call<void>("append", underlined);
    span.call<void>("append", after);
    return span;
}

// The shortcut as ARIA names its keys ("Control+F1").
std::string AriaShortcut(const ui::Shortcut& s)
{
    std::string keys = s.modifier == ui::Shortcut::Modifier::Ctrl    ? "Control+"
                       : s.modifier == ui::Shortcut::Modifier::Shift ? "Shift+"
                                                                     : "";
    return keys + (s.functionKey ? "F" + std::to_string(s.functionKey) : std::string(1, s.letter));
}

// The key of a key event as a lower-case code point: its text, else the
// letter or digit of its place on the keyboard (Alt changes the text on
// some systems).
char32_t KeyOf(val e)
{
    const std::string key = e["key"].as<std::string>();
    const char32_t c = text::CodePointAt(key, 0);
    std::size_t length = 1;
    while (length < key.size() && (static_cast<unsigned char>(key[length]) & 0xC0) == 0x80)
        ++length;
    if (!key.empty() && length == key.size() && c > 32)
        return text::LowerCase(c);
    const std::string code = e["code"].as<std::string>();
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0)
        return static_cast<char32_t>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0)
        return static_cast<char32_t>(code[5]);
    return 0;
}

void Attr(val e, const char* name, const std::string& value)
{
    e.call<void>("setAttribute", std::string(name), value);
}

}  // namespace

TForm1::TForm1(const std::string& programFile)
    : logic_(*this), programFile_(programFile), window_(ui::Form1Window(), WindowKind::Main)
{
    val root = window_.Root();
    // On the page from the start: the controls are placed inside each other.
    Document()["body"].call<void>("appendChild", root);
    MainMenu1 = Element("div", "menubar");
    MainMenu1.set("id", std::string("MainMenu1"));
    root.call<void>("appendChild", MainMenu1);
    holder_ = Element("div", "client-holder");
    root.call<void>("appendChild", holder_);
    ClientArea = window_.Client();
    ClientArea.set("id", std::string("ClientArea"));
    holder_.call<void>("appendChild", ClientArea);
    AddDisabledByModal(root);
    BuildMenus(MainMenu1);
    BuildControls(ClientArea);
    NumberPad.Create(root, Edit1);
    // The version, where a page has no file to look it up in.
    val version = Element("p", "version");
    version.set("id", std::string("Version"));
    version.set("dir", std::string("ltr"));
    version.set("textContent", std::string("Tablorin " TABLORIN_VERSION));
    root.call<void>("appendChild", version);

    val window = val::global("window");
    window_.Listen(
        window, "keydown", [this](val e) { WindowKeyDown(e); }, true);
    window_.Listen(
        window, "keyup", [this](val e) { WindowKeyUp(e); }, true);
    window_.Listen(window, "resize", [this](val) { Rescale(); });
    // After the enter events of the same move (they come first).
    window_.Listen(
        window, "pointermove",
        [this](val e) {
            pointerX_ = e["clientX"].as<double>();
            pointerY_ = e["clientY"].as<double>();
        },
        false);
    // A press anywhere but in the menus closes them; a press on the
    // window's face keeps the focus where it is, as only the answer box
    // takes it.
    window_.Listen(Document(), "pointerdown", [this](val e) {
        if (InMenus() && !MainMenu1.call<bool>("contains", e["target"]))
            CloseMenus();
    });
    window_.Listen(ClientArea, "mousedown", [this](val e) {
        if (!e["target"].strictlyEquals(Edit1.Element()))
            e.call<void>("preventDefault");
    });

    // As the platform does for a creation handler: an error goes to the
    // error box and start-up goes on.
    Guarded([this] { FormCreate(); });
}

void TForm1::BuildMenus(val bar)
{
    SetRole(bar, "menubar");
    SetFont(bar, ui::Form1Window().font);
    // The menu bar is the page's, at the reader's own text size: the design's
    // is a desktop's, too small to read or touch on a tablet.
    bar["style"].set("fontSize", std::string(""));
    const std::vector<std::string> titles = ui::MenuTitles();
    const auto& design = ui::MainMenu();
    menus_.resize(design.size());
    for (std::size_t m = 0; m < design.size(); ++m) {
        Menu& menu = menus_[m];
        val wrap = Element("div", "menu-wrap");
        menu.title = Element("div", "menu-title");
        menu.title.set("id", design[m].name);
        SetRole(menu.title, "menuitem");
        Attr(menu.title, "aria-haspopup", "menu");
        Attr(menu.title, "aria-expanded", "false");
        menu.title.set("tabIndex", -1);
        menu.title.call<void>("appendChild", CaptionElement(titles[m], menu.accessKey));
        menu.popup = Element("div", "menu");
        menu.popup.set("id", design[m].name + "Menu");
        SetRole(menu.popup, "menu");
        Attr(menu.popup, "aria-labelledby", design[m].name);
        menu.popup["style"].set("display", std::string("none"));
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(design[m]);
        for (std::size_t i = 0; i < design[m].items.size(); ++i) {
            const ui::MenuItemDesign& item = design[m].items[i];
            MenuItem entry{&item, Element("div", "menu-item"), 0};
            entry.element.set("id", item.name);
            SetRole(entry.element, item.radio ? "menuitemradio" : "menuitem");
            if (item.radio)
                Attr(entry.element, "aria-checked", "false");
            entry.element.set("tabIndex", -1);
            val mark = Element("span", "menu-mark");
            HideFromReader(mark);
            entry.element.call<void>("appendChild", mark);
            entry.element.call<void>("appendChild", CaptionElement(captions[i], entry.accessKey));
            if (!item.shortcut.empty()) {
                val keys = Element("span", "menu-shortcut");
                keys.set("textContent", ui::ShortcutText(item.shortcut));
                keys.set("dir", std::string("ltr"));
                entry.element.call<void>("appendChild", keys);
                Attr(entry.element, "aria-keyshortcuts", AriaShortcut(item.shortcut));
            }
            const int index = static_cast<int>(i), menuIndex = static_cast<int>(m);
            window_.Listen(entry.element, "click", [this, &item](val) {
                CloseMenus();
                MenuItemClick(item);
            });
            window_.Listen(entry.element, "pointerenter", [this, menuIndex, index](val e) {
                if (menuOpen_ && activeMenu_ == menuIndex && PointerMoved(e))
                    menus_[menuIndex].items[index].element.call<void>("focus");
            });
            menu.popup.call<void>("appendChild", entry.element);
            menu.items.push_back(entry);
        }
        wrap.call<void>("appendChild", menu.title);
        wrap.call<void>("appendChild", menu.popup);
        bar.call<void>("appendChild", wrap);
        const int menuIndex = static_cast<int>(m);
        // Pressed: its menu opens, or closes where it was open.
        window_.Listen(menu.title, "pointerdown", [this, menuIndex](val e) {
            e.call<void>("preventDefault");
            if (menuOpen_ && activeMenu_ == menuIndex)
                CloseMenus();
            else
                OpenMenu(menuIndex, true, -1);
        });
        window_.Listen(menu.title, "pointerenter", [this, menuIndex](val e) {
            if (menuOpen_ && activeMenu_ != menuIndex && PointerMoved(e))
                OpenMenu(menuIndex, true, -1);
        });
    }
    window_.Listen(bar, "keydown", [this](val e) { MenuKeyDown(e); });
}

void TForm1::BuildControls(val client)
{
    const int width = ui::Form1Window().clientWidth;
    for (const ui::ControlDesign& c : ui::Form1Controls()) {
        val parent = c.parent.empty() ? client : Document().call<val>("getElementById", c.parent);
        const int parentWidth = c.parent.empty() ? width : parent["offsetWidth"].as<int>();
        switch (c.kind) {
        case ui::Kind::Panel: {
            TPanel panel(parent, c, parentWidth);
            if (c.name == "Panel1")
                Panel1 = panel;
            else if (c.name == "Panel2")
                Panel2 = panel;
            else if (c.name == "Panel6")
                Panel6 = panel;
            else
                panels_.push_back(panel);
            break;
        }
        case ui::Kind::Edit: {
            // Inside its frame, whose design width is its parent's.
            int frameWidth = width;
            for (const ui::ControlDesign& f : ui::Form1Controls())
                if (f.name == c.parent)
                    frameWidth = f.width;
            Edit1.Create(parent, c, frameWidth);
            Edit1.OnKeyPress = [this](char16_t& key) { Edit1KeyPress(key); };
            break;
        }
        case ui::Kind::ProgressBar: ProgressBar1 = TProgressBar(parent, c, width); break;
        case ui::Kind::Label:
            PlaceLabel(Label1, parent, c, width);
            Label1.OnClick = [this] { Label1Click(); };
            break;
        case ui::Kind::Image:
            PlaceImage(Image1, parent, c, width, SponsorPicture);
            Image1.OnClick = [this] { Image1Click(); };
            break;
        case ui::Kind::Button: break;
        }
    }
    // The question is the answer box's name; the factors and signs are read
    // there, in words.
    for (TPanel& p : panels_)
        HideFromReader(p.Element());
    HideFromReader(Panel1.Element());
    HideFromReader(Panel2.Element());
    MarkAsStatus(Panel6.Element());
}

void TForm1::SetReference(TForm3* form3)
{
    form3_ = form3;
    if (!form3_)
        return;
    AddDisabledByModal(form3_->Element());
    form3_->OnHiddenWhileActive = [this] { GiveAnswerFocus(); };
}

void TForm1::Show()
{
    window_.Show();
    Rescale();
    GiveAnswerFocus();
}

void TForm1::Rescale()
{
    // The client area as large as the viewport lets it be below the menu bar.
    // The number pad, where it shows, below it.
    const double menuHeight =
        MainMenu1["offsetHeight"].as<double>() + NumberPad.Element()["offsetHeight"].as<double>() +
        Document().call<val>("getElementById", std::string("Version"))["offsetHeight"].as<double>();
    const ui::WindowDesign& design = ui::Form1Window();
    const double scale = FitScale(design.clientWidth, design.clientHeight, ViewportWidth() - 2 * Margin,
                                  ViewportHeight() - menuHeight - 2 * Margin);
    ClientArea["style"].set("transform", "scale(" + std::to_string(scale) + ")");
    ClientArea["dataset"].set("scale", std::to_string(scale));
    holder_["style"].set("width", std::to_string(design.clientWidth * scale) + "px");
    holder_["style"].set("height", std::to_string(design.clientHeight * scale) + "px");
}

bool TForm1::PointerMoved(val e) const
{
    return e["clientX"].as<double>() != pointerX_ || e["clientY"].as<double>() != pointerY_;
}

void TForm1::OpenMenu(int m, bool open, int item)
{
    const int count = static_cast<int>(menus_.size());
    m = (m % count + count) % count;
    for (int i = 0; i < count; ++i) {
        const bool shown = open && i == m;
        menus_[i].popup["style"].set("display", std::string(shown ? "" : "none"));
        Attr(menus_[i].title, "aria-expanded", shown ? "true" : "false");
        menus_[i].title["classList"].call<void>("toggle", std::string("active"), i == m);
    }
    activeMenu_ = m;
    menuOpen_ = open;
    if (!open) {
        menus_[m].title.call<void>("focus");
        return;
    }
    const int n = static_cast<int>(menus_[m].items.size());
    if (item < 0) {
        menus_[m].popup.set("tabIndex", -1);
        menus_[m].popup.call<void>("focus");  // keys reach the menu; no item is chosen yet
        return;
    }
    menus_[m].items[(item % n + n) % n].element.call<void>("focus");
}

void TForm1::CloseMenus()
{
    if (!InMenus())
        return;
    for (Menu& menu : menus_) {
        menu.popup["style"].set("display", std::string("none"));
        Attr(menu.title, "aria-expanded", "false");
        menu.title["classList"].call<void>("remove", std::string("active"));
    }
    activeMenu_ = -1;
    menuOpen_ = false;
    GiveAnswerFocus();
}

void TForm1::MenuKeyDown(val e)
{
    if (!InMenus())
        return;
    const std::string key = e["key"].as<std::string>();
    Menu& menu = menus_[activeMenu_];
    // Which item has the focus, -1 for none.
    int item = -1;
    const val active = Document()["activeElement"];
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].element.strictlyEquals(active))
            item = static_cast<int>(i);
    // The bar reads from the right in a mirrored window.
    const int next = ui::RightToLeft() ? -1 : 1;
    bool handled = true;
    if (key == "ArrowRight" || key == "ArrowLeft") {
        OpenMenu(activeMenu_ + (key == "ArrowRight" ? next : -next), menuOpen_, 0);
    } else if (key == "ArrowDown" || key == "ArrowUp") {
        const int step = key == "ArrowDown" ? 1 : -1;
        if (!menuOpen_ || item < 0)
            OpenMenu(activeMenu_, true, step > 0 ? 0 : -1 + static_cast<int>(menu.items.size()));
        else
            OpenMenu(activeMenu_, true, item + step);
    } else if (key == "Home" || key == "End") {
        if (menuOpen_)
            OpenMenu(activeMenu_, true, key == "Home" ? 0 : static_cast<int>(menu.items.size()) - 1);
    } else if (key == "Enter" || key == " ") {
        if (menuOpen_ && item >= 0) {
            const ui::MenuItemDesign& chosen = *menu.items[item].design;
            CloseMenus();
            MenuItemClick(chosen);
        } else {
            OpenMenu(activeMenu_, true, 0);
        }
    } else if (key == "Escape") {
        if (menuOpen_)
            OpenMenu(activeMenu_, false);  // back to its title
        else
            CloseMenus();
    } else if (key == "Tab") {
        CloseMenus();
    } else if (const char32_t c = KeyOf(e); c && !e["ctrlKey"].as<bool>()) {
        // An access key: of an item in the open menu, else of a title.
        handled = false;
        if (menuOpen_) {
            for (const MenuItem& entry : menu.items) {
                if (entry.accessKey == c) {
                    const ui::MenuItemDesign& chosen = *entry.design;
                    CloseMenus();
                    MenuItemClick(chosen);
                    handled = true;
                    break;
                }
            }
        } else {
            for (std::size_t m = 0; m < menus_.size(); ++m) {
                if (menus_[m].accessKey == c) {
                    OpenMenu(static_cast<int>(m), true, 0);
                    handled = true;
                    break;
                }
            }
        }
        handled = handled || !e["altKey"].as<bool>();  // letters type nothing in a menu
    } else {
        handled = false;
    }
    if (handled) {
        e.call<void>("preventDefault");
        e.call<void>("stopPropagation");
    }
}

const ui::MenuItemDesign* TForm1::ShortcutItem(val e) const
{
    const bool ctrl = e["ctrlKey"].as<bool>(), shift = e["shiftKey"].as<bool>();
    if (e["altKey"].as<bool>() || e["metaKey"].as<bool>() || ctrl == shift)
        return nullptr;
    const std::string key = e["key"].as<std::string>();
    int functionKey = 0;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9')
        functionKey = std::stoi(key.substr(1));
    const char32_t letter = functionKey ? 0 : KeyOf(e);
    const auto modifier = ctrl ? ui::Shortcut::Modifier::Ctrl : ui::Shortcut::Modifier::Shift;
    for (const ui::MenuDesign& menu : ui::MainMenu()) {
        for (const ui::MenuItemDesign& item : menu.items) {
            const ui::Shortcut& s = item.shortcut;
            if (s.empty() || s.modifier != modifier)
                continue;
            if (functionKey
                    ? s.functionKey == functionKey
                    : s.letter && letter == static_cast<char32_t>(text::LowerCase(static_cast<char32_t>(s.letter))))
                return &item;
        }
    }
    return nullptr;
}

void TForm1::WindowKeyDown(val e)
{
    const std::string key = e["key"].as<std::string>();
    altAlone_ = key == "Alt" && !e["repeat"].as<bool>();
    // While a modal window is open the main window is disabled: its
    // shortcuts and menus do nothing.
    if (ModalOpen())
        return;
    if (const ui::MenuItemDesign* item = ShortcutItem(e)) {
        e.call<void>("preventDefault");
        e.call<void>("stopPropagation");
        if (!e["repeat"].as<bool>()) {
            CloseMenus();
            MenuItemClick(*item);
        }
        return;
    }
    const bool plain = !e["ctrlKey"].as<bool>() && !e["altKey"].as<bool>() && !e["shiftKey"].as<bool>();
    if (key == "F10" && plain) {
        e.call<void>("preventDefault");
        if (InMenus())
            CloseMenus();
        else
            OpenMenu(0, false);
        return;
    }
    // Alt with a menu's access key opens that menu, from anywhere on the page.
    if (e["altKey"].as<bool>() && !e["ctrlKey"].as<bool>()) {
        const char32_t c = KeyOf(e);
        const int m = c ? ui::MenuForAccessKey(c) : -1;
        if (m >= 0) {
            e.call<void>("preventDefault");
            e.call<void>("stopPropagation");
            OpenMenu(m, true, 0);
        }
    }
}

void TForm1::WindowKeyUp(val e)
{
    // Alt pressed and released alone: menu mode on, or off.
    if (e["key"].as<std::string>() != "Alt" || !altAlone_ || ModalOpen())
        return;
    altAlone_ = false;
    e.call<void>("preventDefault");
    if (InMenus())
        CloseMenus();
    else
        OpenMenu(0, false);
}

void TForm1::GiveAnswerFocus()
{
    if (!ModalOpen())
        Edit1.Focus();
}

void TForm1::FormCreate()
{
    logic_.FormCreate(programFile_);
}

void TForm1::Edit1KeyPress(char16_t& key)
{
    logic_.Edit1KeyPress(key);
}

void TForm1::MenuItemClick(const ui::MenuItemDesign& item)
{
    GiveAnswerFocus();
    logic_.MenuCommand(item);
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
    return Edit1.Text();
}

void TForm1::ShowQuestion(const std::string& left, const std::string& right)
{
    Edit1.SetText("");
    Panel1.SetText(left);
    Panel2.SetText(right);
    // The box has the focus and the question does not: a screen reader reads
    // the question as the box's name.
    SetName(Edit1.Element(), ui::QuestionName(left, right));
}

void TForm1::ShowScore(const quiz::Score& score)
{
    Panel6.SetText(score.Line);
    SetName(ProgressBar1.Element(), score.Line);
    ProgressBar1.SetRange(score.Maximum, score.Position);
}

void TForm1::ShowPracticeMark(int table)
{
    for (Menu& menu : menus_) {
        for (MenuItem& entry : menu.items) {
            if (!entry.design->radio)
                continue;
            const bool checked = entry.design->table == table;
            Attr(entry.element, "aria-checked", checked ? "true" : "false");
        }
    }
}

void TForm1::ShowVerdict(int product, int answer, const std::string& left, const std::string& right)
{
    ShowResult(product, answer, left, right, [this] { logic_.VerdictClosed(); });
}

void TForm1::FocusAnswerBox()
{
    GiveAnswerFocus();
}

void TForm1::ShowReference(int table)
{
    if (form3_)
        form3_->ShowTable(table);
}

void TForm1::CloseWindow()
{
    // A page cannot close a tab it did not open: it says goodbye in place.
    CloseMenus();
    if (form3_)
        form3_->Hide();
    window_.Root()["style"].set("display", std::string("none"));
    val::global("window").call<void>("close");
}

void TForm1::OpenLink(const std::string& address)
{
    // A new tab that knows nothing of this page: no opener, no referrer.
    val::global("window").call<val>("open", address, std::string("_blank"), std::string("noopener,noreferrer"));
}

namespace {

// The module the page started from, as the loader fetched it, in the page's
// memory files: the trailer is read from its bytes as from a program file.
std::string ModuleFile()
{
    const std::string name = "/tablorin.wasm";
    const val bytes = val::module_property("wasmBytes");
    std::string data;
    if (bytes.isUndefined() || bytes.isNull())
        return name;  // read as a file that cannot be opened: the error box says so
    data.resize(bytes["length"].as<std::size_t>());
    val view(emscripten::typed_memory_view(data.size(), reinterpret_cast<unsigned char*>(data.data())));
    view.call<void>("set", bytes);
    std::ofstream(name, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    return name;
}

}  // namespace

void RunProgram()
{
    ChooseLanguage();
    UseLanguageInEveryWindow();
    // Made once, for the page's life.
    static TForm1* form1 = nullptr;
    static TForm3* form3 = nullptr;
    Guarded([] {
        form1 = new TForm1(ModuleFile());
        form3 = new TForm3();
        form1->SetReference(form3);
        // Visible before the answer box can take the focus.
        Document()["body"]["classList"].call<void>("add", std::string("started"));
        form1->Show();
    });
}

}  // namespace forms
