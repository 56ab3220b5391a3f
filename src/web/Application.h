// The page's application object: its event listeners, the default error
// box for any error a handler raises, the modal state, and the language.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include <emscripten/val.h>

namespace forms {

using emscripten::val;

// The page's document and a new element of it.
val Document();
val Element(const char* tag, const char* className = nullptr);

// A listener of ours on target for events of type: the handler runs Guarded.
// Listening ends with Unlisten (a window made for one use, as the verdict
// is) or with the page.
using Handler = std::function<void(val event)>;
int Listen(val target, const std::string& type, Handler handler, bool capture = false);
void Unlisten(int id);

// The application's title, which the error boxes carry: from the module's
// file name, as a desktop program's is from its executable's.
std::string Title();

// Shows the modal error box for message; the page then goes on as it was.
void ShowException(const std::string& message);
std::string UnknownErrorText();

// Runs a handler of ours. An error it raises shows the error box and ends
// here, in our own frame: none unwinds into the browser's code. False when
// it raised one.
template <class F> bool Guarded(F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException(UnknownErrorText());
    }
    return false;
}

// A modal window (the verdict, an error box) opens or closes: while one is
// open, the rest of the page is inert (neither clicks nor focus reach it)
// and the main window's shortcuts do nothing.
void ModalOpened(val window);
void ModalClosed(val window);
bool ModalOpen();
// The parts of the page that a modal window disables.
void AddDisabledByModal(val part);

// Before anything is shown: the language that the address names
// (?language=CODE, as --language CODE on the desktop), else the browser's
// languages in their order, English where the program has none.
void ChooseLanguage();
// The page's language and direction, those of the language in use.
void UseLanguageInEveryWindow();

}  // namespace forms
