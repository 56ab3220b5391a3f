// The answer box: a text field whose typed characters go through the
// window's key handler first, as character codes. The handler sets a code to
// 0 to discard it. Typed text is seen where every input method passes (the
// field's beforeinput and input: a phone's keyboard sends no key codes);
// keys with Ctrl as the control characters a desktop's box receives (Ctrl+H
// is backspace, Ctrl+M carriage return; Ctrl+V pastes nothing); pasting
// through the field's menu bypasses the handler, as on the desktop.
#pragma once

#include <functional>
#include <string>

#include <emscripten/val.h>

#include "ui/Layout.h"

namespace forms {

using emscripten::val;

class TEdit {
public:
    TEdit() = default;
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    // The field as designed, inside parent.
    void Create(val parent, const ui::ControlDesign& design, int parentWidth);
    val Element() const { return input_; }
    std::string Text() const;
    void SetText(const std::string& text);
    void Focus();

    std::function<void(char16_t& key)> OnKeyPress;

    // A key of the number pad: through the handler as a typed key, then
    // into the field.
    void Press(char16_t key);
    // Whether the system's on-screen keyboard comes up for the field.
    void UseSystemKeyboard(bool use);

    // The character code a key press types where the browser's key event
    // carries one that the text does not (Enter, Backspace, Escape, Ctrl with
    // a key), or -1: printable characters come through the text.
    static int CharCode(val keyEvent);

private:
    void KeyDown(val event);
    void BeforeInput(val event);
    void Input(val event);
    // Passes a typed text through the handler: what it keeps.
    std::u16string Filtered(const std::u16string& typed);
    void Insert(const std::u16string& text);
    void Backspace();

    val input_ = val::undefined();
    bool filtered_ = false;  // the last beforeinput was handled here
};

// A number pad under the window for touch screens: the language's digits,
// Backspace and OK (Enter), each press through the answer box's handler as a
// typed key. It shows where the pointer is coarse; a physical keyboard works
// beside it. While it shows, the system's keyboard stays down (it would
// cover it); its switch gives the system's keyboard instead (a phone's
// Arabic or Persian one, say), and back.
class TNumberPad {
public:
    TNumberPad() = default;
    TNumberPad(const TNumberPad&) = delete;
    TNumberPad& operator=(const TNumberPad&) = delete;

    void Create(val parent, TEdit& edit);
    val Element() const { return root_; }

private:
    void Follow();  // the pointer's kind and the switch
    val root_ = val::undefined(), keys_ = val::undefined(), switch_ = val::undefined();
    val coarse_ = val::undefined();
    TEdit* edit_ = nullptr;
    bool system_ = false;  // the system's keyboard asked for
};

}  // namespace forms
