// The application object: event loop, and the default error box for any
// error an event handler raises.
#pragma once

#include <exception>
#include <string>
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

// The error box's text for an error that says nothing of itself.
std::string UnknownErrorText();

// Shows the error box for an error one of our handlers raised, through the
// running application; outside one (no event loop yet) it is written to the
// standard error stream.
void ReportError(const std::string& message);

// Runs an event or signal handler of ours. An error it raises shows the error
// box, as the platform's default handler does, and ends here, in our own
// frame: no exception may unwind through Qt's code. False when it raised one.
template <class F> bool Guarded(F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError(UnknownErrorText());
    }
    return false;
}

// Before the application object: where the user has not chosen a platform,
// asks for X11 first, Wayland second, by adding "-platform" to args. With no
// display at all, or one that cannot be reached, prints one clear line and
// returns false: the program then ends with status 1.
bool ChooseDisplay(std::vector<char*>& args);

// Before anything is shown: the language that the command line names
// (--language), else that of the user's locale settings (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), English where the program has none.
void ChooseLanguage(const std::vector<std::string>& arguments);
// Makes the application's defaults, direction and face, those of the
// language in use; the windows made after it follow them.
void UseLanguageInEveryWindow();

// The running application, or nullptr outside one.
TApplication* App();

}  // namespace forms
