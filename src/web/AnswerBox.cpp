#include "web/AnswerBox.h"

#include "text/Text.h"
#include "text/Writing.h"
#include "ui/Rules.h"
#include "web/Application.h"
#include "web/Look.h"
#include "web/Widgets.h"

namespace forms {

namespace {

constexpr int MaxLength = 3;

void Attr(val e, const char* name, const char* value)
{
    e.call<void>("setAttribute", std::string(name), std::string(value));
}

}  // namespace

void TEdit::Create(val parent, const ui::ControlDesign& c, int parentWidth)
{
    input_ = Place(parent, c, parentWidth, "input");
    input_.call<void>("setAttribute", std::string("class"), std::string("control answer"));
    input_.set("type", std::string("text"));
    input_.set("maxLength", MaxLength);
    // A field for numbers, as the learner types them: no corrections, no
    // capitals, no spelling, no suggestions, no page translation.
    Attr(input_, "autocomplete", "off");
    Attr(input_, "autocorrect", "off");
    Attr(input_, "autocapitalize", "off");
    Attr(input_, "spellcheck", "false");
    Attr(input_, "enterkeyhint", "done");
    SetFont(input_, c.font);
    input_["style"].set("color", CssColour(c.colour));
    const ui::Align align = ui::ShownAlign(c);
    input_["style"].set(
        "textAlign", std::string(align == ui::Align::TopRight || align == ui::Align::RightMiddle ? "right" : "left"));
    Listen(input_, "keydown", [this](val e) { KeyDown(e); });
    Listen(input_, "beforeinput", [this](val e) { BeforeInput(e); });
    Listen(input_, "input", [this](val e) { Input(e); });
}

std::string TEdit::Text() const
{
    return input_["value"].as<std::string>();
}

void TEdit::SetText(const std::string& text)
{
    input_.set("value", text);
}

void TEdit::Focus()
{
    input_.call<void>("focus");
}

int TEdit::CharCode(val e)
{
    const std::string key = e["key"].as<std::string>();
    const bool ctrl = e["ctrlKey"].as<bool>(), alt = e["altKey"].as<bool>();
    if (e["metaKey"].as<bool>() || e["isComposing"].as<bool>())
        return -1;
    if (ctrl && !alt) {
        // The key's letter by its place, whatever the keyboard's layout.
        const std::string code = e["code"].as<std::string>();
        if (code.size() == 4 && code.compare(0, 3, "Key") == 0)
            return code[3] - 'A' + 1;  // Ctrl+H is backspace, Ctrl+M carriage return
        if (code == "BracketLeft")
            return 27;
        if (code == "Backslash")
            return 28;
        if (code == "BracketRight")
            return 29;
        if (key == "Backspace")
            return 127;
        if (key == "Enter")
            return 10;
        return -1;
    }
    if (alt && !ctrl)
        return -1;  // Alt with a key picks a menu; it types nothing
    if (key == "Backspace")
        return ui::BackspaceKey;
    if (key == "Enter")
        return ui::EnterKey;
    if (key == "Escape")
        return 27;
    return -1;
}

void TEdit::KeyDown(val e)
{
    const int code = CharCode(e);
    if (code < 0)
        return;
    char16_t key = static_cast<char16_t>(code);
    // Backspace without Ctrl is the field's own editing, once let through.
    const bool plainBackspace = e["key"].as<std::string>() == "Backspace" && !e["ctrlKey"].as<bool>();
    if (!plainBackspace)
        e.call<void>("preventDefault");
    if (e["repeat"].as<bool>() && key == ui::EnterKey)
        return;  // a held Enter judges once
    if (OnKeyPress)
        OnKeyPress(key);
    if (key == 0) {
        if (plainBackspace)
            e.call<void>("preventDefault");
        return;
    }
    if (key == ui::BackspaceKey && !plainBackspace)
        Backspace();  // Ctrl+H
    // A carriage return has no effect of its own in a single-line box.
}

std::u16string TEdit::Filtered(const std::u16string& typed)
{
    std::u16string kept;
    for (char16_t c : typed) {
        char16_t key = c;
        if (OnKeyPress)
            OnKeyPress(key);
        if (key != 0 && key != ui::EnterKey && key != ui::BackspaceKey)
            kept.push_back(key);
    }
    return kept;
}

void TEdit::BeforeInput(val e)
{
    filtered_ = false;
    const std::string type = e["inputType"].as<std::string>();
    // Typed text, however the keyboard made it; a paste or a drop bypasses
    // the handler.
    if (type != "insertText" && type != "insertReplacementText")
        return;
    const val data = e["data"];
    if (!data.isString() || !e["cancelable"].as<bool>())
        return;
    filtered_ = true;
    const std::u16string typed = text::Utf16FromUtf8(data.as<std::string>());
    const std::u16string kept = Filtered(typed);
    if (kept == typed)
        return;  // the field inserts it, within its length
    e.call<void>("preventDefault");
    Insert(kept);
}

void TEdit::Input(val e)
{
    const std::string type = e["inputType"].as<std::string>();
    if (filtered_ || type.rfind("insert", 0) != 0 || type == "insertFromPaste" || type == "insertFromDrop") {
        filtered_ = false;
        return;
    }
    // Text that an input method composed without a cancelable beforeinput:
    // its characters through the handler now.
    const std::u16string value = text::Utf16FromUtf8(Text());
    const std::u16string kept = Filtered(value);
    if (kept != value)
        SetText(text::Utf8FromUtf16(kept));
}

void TEdit::Press(char16_t key)
{
    if (OnKeyPress)
        OnKeyPress(key);
    if (key == 0 || key == ui::EnterKey)
        return;
    if (key == ui::BackspaceKey)
        Backspace();
    else
        Insert(std::u16string(1, key));
}

void TEdit::UseSystemKeyboard(bool use)
{
    if (use)
        input_.call<void>("removeAttribute", std::string("inputmode"));
    else
        Attr(input_, "inputmode", "none");
}

void TEdit::Insert(const std::u16string& text)
{
    if (text.empty())
        return;
    const std::u16string value = text::Utf16FromUtf8(Text());
    const int from = input_["selectionStart"].as<int>(), to = input_["selectionEnd"].as<int>();
    // Within the field's length, replacing a selection.
    const std::size_t room = MaxLength - (value.size() - static_cast<std::size_t>(to - from));
    const std::u16string fitted = text.substr(0, room);
    if (fitted.empty())
        return;
    input_.call<void>("setRangeText", text::Utf8FromUtf16(fitted), from, to, std::string("end"));
}

void TEdit::Backspace()
{
    const int from = input_["selectionStart"].as<int>(), to = input_["selectionEnd"].as<int>();
    if (from != to)
        input_.call<void>("setRangeText", std::string(), from, to, std::string("end"));
    else if (from > 0)
        input_.call<void>("setRangeText", std::string(), from - 1, to, std::string("end"));
}

namespace {

// A key of the pad: pressed, it keeps the focus in the answer box (and the
// system's keyboard down).
val PadKey(val parent, const std::string& caption, const char* className)
{
    val key = Element("button", className);
    key.set("type", std::string("button"));
    key.set("tabIndex", -1);
    key.set("textContent", caption);
    parent.call<void>("appendChild", key);
    Listen(key, "pointerdown", [](val e) { e.call<void>("preventDefault"); });
    Listen(key, "mousedown", [](val e) { e.call<void>("preventDefault"); });
    return key;
}

}  // namespace

void TNumberPad::Create(val parent, TEdit& edit)
{
    edit_ = &edit;
    root_ = forms::Element("div", "number-pad");
    root_.set("id", std::string("NumberPad"));
    root_.set("dir", std::string("ltr"));  // a pad's keys stand as a phone's do
    keys_ = forms::Element("div", "pad-keys");
    root_.call<void>("appendChild", keys_);
    const auto press = [this](char16_t key) { edit_->Press(key); };
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        const std::string digit = text::Number(d);
        val key = PadKey(keys_, digit, "pad-key");
        key.set("id", "Pad" + std::to_string(d));
        const char16_t code = text::Utf16FromUtf8(digit)[0];
        Listen(key, "click", [press, code](val) { press(code); });
    }
    val back = PadKey(keys_, "\xE2\x8C\xAB", "pad-key");  // ⌫, which screen readers name
    back.set("id", std::string("PadBackspace"));
    Listen(back, "click", [press](val) { press(ui::BackspaceKey); });
    val zero = PadKey(keys_, text::Number(0), "pad-key");
    zero.set("id", std::string("Pad0"));
    const char16_t zeroCode = text::Utf16FromUtf8(text::Number(0))[0];
    Listen(zero, "click", [press, zeroCode](val) { press(zeroCode); });
    val enter = PadKey(keys_, ui::Shown("OK"), "pad-key pad-enter");
    enter.set("id", std::string("PadEnter"));
    Listen(enter, "click", [press](val) { press(ui::EnterKey); });
    // The switch: the system's keyboard (⌨), or the pad again (its digits).
    switch_ = PadKey(root_, "", "pad-switch");
    switch_.set("id", std::string("PadSwitch"));
    Listen(switch_, "click", [this](val) {
        system_ = !system_;
        Follow();
        edit_->Element().call<void>("blur");  // the keyboard comes or goes as the field is focused again
        edit_->Focus();
    });
    parent.call<void>("appendChild", root_);
    coarse_ = val::global("window").call<val>("matchMedia", std::string("(pointer: coarse)"));
    Listen(coarse_, "change", [this](val) { Follow(); });
    Follow();
}

void TNumberPad::Follow()
{
    const bool touch = coarse_["matches"].as<bool>();
    root_["classList"].call<void>("toggle", std::string("shown"), touch);
    keys_["style"].set("display", std::string(system_ ? "none" : ""));
    switch_.set("textContent", system_ ? text::Number(123) : std::string("\xE2\x8C\xA8"));  // 123, or ⌨
    switch_.call<void>("setAttribute", std::string("aria-pressed"), std::string(system_ ? "true" : "false"));
    edit_->UseSystemKeyboard(!touch || system_);
}

}  // namespace forms
