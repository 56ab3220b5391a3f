// The application object: event loop, and the default error box for any
// error an event handler raises.
#pragma once

#include <vector>

#include <QApplication>
#include <QString>

namespace forms {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The title of the error boxes, from the executable's name.
    QString Title() const { return title_; }

    // Shows a modal error box for message; the program then goes on.
    void ShowException(const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title_;
};

// Before the application object: where the user has not chosen a platform,
// asks for X11 first, Wayland second, by adding "-platform" to args. With no
// display at all, or one that cannot be reached, prints one clear line and
// returns false: the program then ends with status 1.
bool ChooseDisplay(std::vector<char*>& args);

// Before anything is shown: the language of the user's locale settings
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), English where the program has none.
void ChooseLanguage();

// The running application, or nullptr outside one.
TApplication* App();

}  // namespace forms
