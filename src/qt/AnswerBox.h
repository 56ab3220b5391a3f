// The answer box: a line edit whose typed characters go through the
// window's key handler first, as character codes.
#pragma once

#include <functional>

#include <QLineEdit>

class QKeyEvent;

namespace forms {

// A line edit whose typed characters pass through OnKeyPress first, as the
// character codes a Windows edit box would receive. A handler sets the code
// to 0 to discard it. Keys that make no character go their usual way, and
// pasting bypasses the handler.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    std::function<void(char16_t& key)> OnKeyPress;

    // The character a key press types, or -1 when it types none.
    static int CharCode(const QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace forms
