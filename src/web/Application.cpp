#include "web/Application.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <emscripten/bind.h>

#include "text/Language.h"
#include "text/Translate.h"
#include "ui/Layout.h"
#include "ui/Rules.h"
#include "web/Look.h"
#include "web/WindowSetup.h"

namespace forms {

namespace {

struct Listener {
    val target = val::undefined();
    std::string type;
    val function = val::undefined();
    bool capture = false;
    Handler handler;
};
// By id; a slot freed by Unlisten is taken again, so the list does not grow
// with the verdicts.
std::vector<Listener> listeners;
std::vector<int> freeIds;

// Every listener of ours enters here, from the function that Listen bound to
// its id.
void Dispatch(int id, val event)
{
    if (id < 0 || id >= static_cast<int>(listeners.size()) || !listeners[id].handler)
        return;
    const Handler handler = listeners[id].handler;  // a handler may unlisten itself
    Guarded([&] { handler(event); });
}

std::vector<val> modals;
std::vector<val> disabledByModal;
// The error boxes open, owned here until they close: their handlers hold
// them by a plain pointer, so that a closed box and its listeners go.
std::vector<std::unique_ptr<TWindow>> errorBoxes;

void SetInert(bool inert)
{
    for (val& part : disabledByModal) {
        if (inert)
            part.call<void>("setAttribute", std::string("inert"), std::string(""));
        else
            part.call<void>("removeAttribute", std::string("inert"));
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(tablorin_application)
{
    emscripten::function("tablorinEvent", &Dispatch);
}

val Document()
{
    return val::global("document");
}

val Element(const char* tag, const char* className)
{
    val e = Document().call<val>("createElement", std::string(tag));
    if (className)
        e.set("className", std::string(className));
    return e;
}

int Listen(val target, const std::string& type, Handler handler, bool capture)
{
    int id;
    if (freeIds.empty()) {
        id = static_cast<int>(listeners.size());
        listeners.emplace_back();
    } else {
        id = freeIds.back();
        freeIds.pop_back();
    }
    // A function of the page made without evaluating any text: the exported
    // dispatcher bound to the id.
    val function = val::module_property("tablorinEvent").call<val>("bind", val::null(), id);
    listeners[id] = {target, type, function, capture, std::move(handler)};
    target.call<void>("addEventListener", type, function, capture);
    return id;
}

void Unlisten(int id)
{
    if (id < 0 || id >= static_cast<int>(listeners.size()) || !listeners[id].handler)
        return;
    Listener& l = listeners[id];
    l.target.call<void>("removeEventListener", l.type, l.function, l.capture);
    l = Listener{};
    freeIds.push_back(id);
}

std::string Title()
{
    // A page has no executable's name to take it from: the program's name,
    // as its main window's caption has it.
    return ui::Shown(ui::Form1Window().caption);
}

std::string UnknownErrorText()
{
    return text::Tr("Unknown error");
}

void ModalOpened(val window)
{
    // A press on the inert page behind, or on the modal window's face,
    // would take the focus from its button to nowhere: the focus stays, as
    // with a disabled window and a dialog's face on the desktop.
    static const int keepFocus = Listen(
        Document(), "mousedown",
        [](val e) {
            if (modals.empty())
                return;
            const val target = e["target"];
            const bool onButton = modals.back().call<bool>("contains", target) &&
                                  !target.call<val>("closest", std::string("button")).isNull();
            if (!onButton)
                e.call<void>("preventDefault");
        },
        true);
    (void)keepFocus;
    modals.push_back(window);
    SetInert(true);
    // A modal window over another: the one below is inert too.
    for (std::size_t i = 0; i + 1 < modals.size(); ++i)
        modals[i].call<void>("setAttribute", std::string("inert"), std::string(""));
}

void ModalClosed(val window)
{
    modals.erase(std::remove_if(modals.begin(), modals.end(), [&](const val& m) { return m.strictlyEquals(window); }),
                 modals.end());
    if (!modals.empty()) {
        modals.back().call<void>("removeAttribute", std::string("inert"));
        return;
    }
    SetInert(false);
}

bool ModalOpen()
{
    return !modals.empty();
}

void AddDisabledByModal(val part)
{
    disabledByModal.push_back(part);
}

void ShowException(const std::string& message)
{
    // Where the user was before the error, to go back to.
    const val previous = Document()["activeElement"];
    errorBoxes.push_back(
        std::make_unique<TWindow>(ui::WindowDesign{"ErrorBox", "", 0, 0, ui::Form1Window().font}, WindowKind::Dialog));
    TWindow* box = errorBoxes.back().get();
    box->Root().call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
    box->SetCaption(Title());
    val body = Element("div", "error-body");
    val sign = StopSign();
    val textNode = Element("p", "error-text");
    textNode.set("id", std::string("ErrorBoxText"));
    textNode.set("textContent", ui::ErrorBoxText(message));
    SetFont(textNode, ui::Form1Window().font);
    body.call<void>("appendChild", sign);
    body.call<void>("appendChild", textNode);
    box->Client().call<void>("appendChild", body);
    box->Root().call<void>("setAttribute", std::string("aria-describedby"), std::string("ErrorBoxText"));
    val ok = Element("button", "push-button");
    ok.set("type", std::string("button"));
    ok.set("id", std::string("ErrorBoxOk"));
    ok.set("textContent", ui::Shown("OK"));
    SetFont(ok, ui::Form1Window().font);
    val row = Element("div", "button-row");
    row.call<void>("appendChild", ok);
    box->Client().call<void>("appendChild", row);

    auto close = [box, previous] {
        if (!box->Shown())
            return;
        box->Close();
        ModalClosed(box->Root());
        // Gone with its listeners; the handler running now is a copy.
        errorBoxes.erase(std::find_if(errorBoxes.begin(), errorBoxes.end(),
                                      [box](const std::unique_ptr<TWindow>& b) { return b.get() == box; }));
        // Back to where the user was, as before the error.
        if (previous.isNull() || previous.isUndefined() || !previous["isConnected"].as<bool>())
            return;
        previous.call<void>("focus");
    };
    box->OnClose = close;
    box->Listen(ok, "click", [close](val) { close(); });
    box->Listen(box->Root(), "keydown", [close](val e) {
        const std::string key = e["key"].as<std::string>();
        if (key == "Enter" || key == "Escape" || key == " ") {
            e.call<void>("preventDefault");
            if (!e["repeat"].as<bool>())
                close();
        } else if (key == "Tab") {
            e.call<void>("preventDefault");  // OK is the box's one control
        }
    });
    box->Show(true);
    ModalOpened(box->Root());
    ok.call<void>("focus");
}

void ChooseLanguage()
{
    std::vector<std::string> requested;
    const val params = val::global("URLSearchParams").new_(val::global("location")["search"]);
    const val asked = params.call<val>("get", std::string("language"));
    if (asked.isString()) {
        const std::string option = text::LanguageOption({"tablorin", "--language", asked.as<std::string>()});
        if (!option.empty())
            requested.push_back(option);
    }
    // The browser's languages, "pt-BR" as the locale name "pt_BR".
    const val languages = val::global("navigator")["languages"];
    const int n = languages.isUndefined() ? 0 : languages["length"].as<int>();
    for (int i = 0; i < n; ++i) {
        std::string tag = languages[i].as<std::string>();
        std::replace(tag.begin(), tag.end(), '-', '_');
        requested.push_back(tag);
    }
    text::UseRequestedLanguage(requested);
}

void UseLanguageInEveryWindow()
{
    val html = Document()["documentElement"];
    std::string tag = text::CurrentLanguage();
    std::replace(tag.begin(), tag.end(), '_', '-');
    if (tag.find('-') == std::string::npos && !text::CurrentCountry().empty())
        tag += "-" + text::CurrentCountry();
    html.set("lang", tag);
    html.set("dir", std::string(ui::RightToLeft() ? "rtl" : "ltr"));
    Document().set("title", ui::Shown(ui::Form1Window().caption));
}

}  // namespace forms
