#include "qt/AnswerBox.h"

#include <QKeyEvent>

#include "qt/Application.h"
#include "ui/Rules.h"

namespace forms {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // Typed text must come through key presses, where the filter sees it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

int TEdit::CharCode(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const int key = event->key();
    if (mods.testFlag(Qt::MetaModifier))
        return -1;
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;  // Ctrl+H is backspace, Ctrl+M carriage return
        switch (key) {
        case Qt::Key_BracketLeft: return 27;
        case Qt::Key_Backslash: return 28;
        case Qt::Key_BracketRight: return 29;
        case Qt::Key_Backspace: return 127;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 10;
        default: return -1;
        }
    }
    if (alt && !ctrl)
        return -1;  // Alt with a key picks a menu; it types nothing
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return -1;  // X11 gives Delete the text DEL
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return -1;
    return text.at(0).unicode();
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const int code = CharCode(event);
    if (code < 0) {
        // Alt or Ctrl with a printable key types nothing; other keys edit as usual.
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    char16_t key = static_cast<char16_t>(code);
    // A key whose handler raised an error never reaches the box.
    if (OnKeyPress && !Guarded([&] { OnKeyPress(key); }))
        return;
    if (key == ui::BackspaceKey)
        backspace();
    else if (key >= 32 && key != 127)
        insert(QString(QChar(key)));  // within maxLength, replacing a selection
    // A carriage return has no effect of its own in a single-line box.
}

}  // namespace forms
