/*
 * Shows one verdict and calls the caller back once the dialog has closed. ShowResult builds the
 * dialog, fills it, makes the page inert and focuses OK. The OK click, the keys that press OK and
 * the close box all end in Close, which undoes this and then runs the callback. The file-level
 * pointer owns the dialog until Close takes it over.
 */
#include "web/UFrmResult.h"

#include "ui/Rules.h"
#include "web/Accessible.h"
#include "web/Application.h"
#include "web/Look.h"

namespace forms {

namespace {

// The one dialog open, owned here until it closes.
std::unique_ptr<TFrmResult> open;

}  // namespace

TFrmResult::TFrmResult() : window_(ui::FrmResultWindow(), WindowKind::Dialog)
{
    // Announced as it opens, its verdict as its text.
    SetRole(window_.Root(), "alertdialog");
    window_.Root().call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
    const int width = ui::FrmResultWindow().clientWidth;
    for (const ui::ControlDesign& c : ui::FrmResultControls()) {
        if (c.kind == ui::Kind::Button) {
            BitBtn1 = Place(window_.Client(), c, width, "button");
            BitBtn1.call<void>("setAttribute", std::string("class"), std::string("control push-button"));
            BitBtn1.set("type", std::string("button"));
            SetFont(BitBtn1, c.font);
            val caption = Element("span");
            caption.set("textContent", ui::Shown(c.text));
            // The tick after the caption, as the stock OK button has it;
            // mirrored in a right-to-left window.
            BitBtn1.call<void>("appendChild", TickGlyph());
            BitBtn1.call<void>("appendChild", caption);
            window_.Listen(BitBtn1, "click", [this](val) { Close(); });
        } else {
            // Whatever is not a button is taken as the verdict's panel, so a second such control
            // in the design would replace the first in Panel1.
            Panel1 = TPanel(window_.Client(), c, width);
            Panel1.Element().set("id", std::string("FrmResultText"));
        }
    }
    // Must name the id given to the panel above, where a screen reader finds the verdict.
    window_.Root().call<void>("setAttribute", std::string("aria-describedby"), std::string("FrmResultText"));
    window_.OnClose = [this] {
        if (ui::VerdictDialogAction(ui::VerdictInput::CloseBox, {}) == ui::VerdictAction::Close)
            Close();
    };
    window_.Listen(window_.Root(), "keydown", [this](val e) { FormKeyDown(e); });
}

void TFrmResult::FormKeyDown(val e)
{
    using ui::VerdictInput;
    const std::string key = e["key"].as<std::string>();
    const VerdictInput input = key == "Enter"    ? VerdictInput::Enter
                               : key == " "      ? VerdictInput::Space
                               : key == "Escape" ? VerdictInput::Escape
                                                 : VerdictInput::Other;
    const ui::HeldModifiers held{e["shiftKey"].as<bool>(), e["ctrlKey"].as<bool>(), e["altKey"].as<bool>()};
    switch (ui::VerdictDialogAction(input, held)) {
    case ui::VerdictAction::PressOk:
        // Stops the browser's own press of the focused button, which would be a second click.
        e.call<void>("preventDefault");
        // A key held down since before the dialog opened repeats here and must not dismiss it
        // unread. The click runs Close before it returns, so no member may be used after it.
        if (!e["repeat"].as<bool>())
            BitBtn1.call<void>("click");
        return;
    case ui::VerdictAction::Close:
    case ui::VerdictAction::Nothing:
        e.call<void>("preventDefault");
        e.call<void>("stopPropagation");
        return;
    case ui::VerdictAction::Toolkit: break;
    }
    if (key == "Tab")
        e.call<void>("preventDefault");  // OK is the dialog's one control
}

void TFrmResult::Close()
{
    // A second call finds the window closed and stops, so OnClosed runs once.
    if (!window_.Shown())
        return;
    window_.Close();
    // Before OnClosed: while a modal window counts as open, the main window refuses to focus its
    // answer box.
    ModalClosed(window_.Root());
    // Gone before the learner goes on; this runs to its end from the copy.
    const std::unique_ptr<TFrmResult> self = std::move(open);
    // The pointer is already empty and self keeps this object alive, so the callback may open the
    // next verdict.
    if (OnClosed)
        OnClosed();
}

void ShowResult(int product, int answer, const std::string& leftText, const std::string& rightText,
                std::function<void()> closed)
{
    // A dialog still held here is destroyed without its OnClosed being run.
    open = std::make_unique<TFrmResult>();
    TFrmResult& dialog = *open;
    dialog.OnClosed = std::move(closed);
    const ui::VerdictLook verdict = ui::VerdictFor(product, answer, leftText, rightText);
    dialog.window_.Show(true);
    dialog.Panel1.SetText(verdict.text);
    dialog.Panel1.SetTextColor(CssColour(verdict.colour));
    ModalOpened(dialog.window_.Root());
    // With the focus inside the dialog, key events bubble to the listener on its root.
    dialog.BitBtn1.call<void>("focus");
}

}  // namespace forms
