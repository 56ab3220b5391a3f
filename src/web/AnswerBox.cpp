#include "web/AnswerBox.h"

#include "text/Text.h"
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

}  // namespace forms
